/*
 * Runs the build tools found under ISE_DS/ISE/bin/lin64 of the binary folder inside a fresh
 * temporary folder per test. SetUp writes the counter's EDIF netlist and UCF constraints there;
 * Run expands "{}" in each argument to that folder and starts the program, RunOk also expects exit
 * code 0, and TranslateMapRouteAndTime chains four tools whose outputs feed the next.
 * TScopedVariable sets an environment variable that started programs inherit and writes the
 * earlier value back when it is destroyed.
 */
#include "StandInTools.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Environment.h"
#include "support/TestSupport.h"

// Every test starts with both files present; tests that need other constraints overwrite
// counter.ucf after this.
void TStandInTools::SetUp() {
  Write("counter.edf", kCounterEdif);
  Write("counter.ucf", kCounterUcf);
}

std::string TStandInTools::Program(const std::string& tool) {
  return testing_support::BinDir() + "/ISE_DS/ISE/bin/lin64/" + tool;
}

std::string TStandInTools::Run(const std::string& tool, std::vector<std::string> args, int* exitCode) const {
  std::string folder = FFolder.Path();
  // The folder path ends in "/" (Path appends names directly), so it is dropped to make "{}/x"
  // yield a single slash.
  folder.pop_back();
  // The search resumes past the inserted text, so a "{}" inside the folder's own path is never
  // expanded again; e.g. folder "/tmp/a" turns "{}/counter.ngd" into "/tmp/a/counter.ngd".
  for (std::string& arg : args)
    for (std::size_t at = arg.find("{}"); at != std::string::npos; at = arg.find("{}", at + folder.size()))
      arg.replace(at, 2, folder);
  // args is a copy, so the caller's list keeps its "{}" placeholders.
  args.insert(args.begin(), Program(tool));
  return testing_support::RunProgram(args, exitCode);
}

std::string TStandInTools::RunOk(const std::string& tool, std::vector<std::string> args) const {
  int exitCode = -1;
  const std::string out = Run(tool, std::move(args), &exitCode);
  EXPECT_EQ(exitCode, 0) << tool << ":\n" << out;
  return out;
}

// The order is required: map reads ngdbuild's counter.ngd, par reads map's .ncd and .pcf, and trce
// reads the routed counter.ncd; a failing step is reported by RunOk but the chain goes on.
void TStandInTools::TranslateMapRouteAndTime() const {
  RunOk("ngdbuild", {"-intstyle", "ise", "-dd", "_ngo", "-nt", "timestamp", "-uc", "{}/counter.ucf", "-p", FPart,
                     "{}/counter.edf", "{}/counter.ngd"});
  RunOk("map", {"-intstyle", "ise", "-p", FPart, "-w", "-logic_opt", "off", "-ol", "high", "-t", "1", "-xt", "0",
                "-register_duplication", "off", "-r", "4", "-mt", "off", "-ir", "off", "-pr", "off", "-lc", "off", "-power",
                "off", "-o", "{}/counter_map.ncd", "{}/counter.ngd", "{}/counter_map.pcf"});
  RunOk("par", {"-w", "-intstyle", "ise", "-ol", "high", "-mt", "off", "{}/counter_map.ncd", "{}/counter.ncd",
                "{}/counter_map.pcf"});
  RunOk("trce", {"-intstyle", "ise", "-v", "3", "-s", "1", "-n", "3", "-fastpaths", "-xml", "{}/counter.twx",
                 "{}/counter.ncd", "-o", "{}/counter.twr", "{}/counter_map.pcf"});
}

bool TStandInTools::Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

std::string TStandInTools::ReadText(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TScopedVariable::TScopedVariable(std::string name, const std::string& value)
    : FName(std::move(name)), FFormer(platform::ReadEnvironmentVariable(FName)) {
  platform::WriteEnvironmentVariable(FName, value);
}

TScopedVariable::~TScopedVariable() { platform::WriteEnvironmentVariable(FName, FFormer); }
