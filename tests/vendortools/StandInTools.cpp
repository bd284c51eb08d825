#include "StandInTools.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Environment.h"
#include "support/TestSupport.h"

const char* const kCounterEdif = R"edif((edif counter
  (edifVersion 2 0 0)
  (edifLevel 0)
  (keywordMap (keywordLevel 0))
  (external UNISIMS
    (edifLevel 0)
    (technology (numberDefinition))
    (cell FDRE (cellType GENERIC)
      (view view_1 (viewType NETLIST)
        (interface (port C (direction INPUT)) (port CE (direction INPUT)) (port R (direction INPUT))
                   (port D (direction INPUT)) (port Q (direction OUTPUT)))))
    (cell LUT4 (cellType GENERIC)
      (view view_1 (viewType NETLIST)
        (interface (port I0 (direction INPUT)) (port I1 (direction INPUT)) (port I2 (direction INPUT))
                   (port I3 (direction INPUT)) (port O (direction OUTPUT)))))
    (cell BUFGP (cellType GENERIC)
      (view view_1 (viewType NETLIST)
        (interface (port I (direction INPUT)) (port O (direction OUTPUT))))))
  (library counter_lib
    (edifLevel 0)
    (technology (numberDefinition))
    (cell counter (cellType GENERIC)
      (view view_1 (viewType NETLIST)
        (interface
          (port clk (direction INPUT))
          (port rst (direction INPUT))
          (port (array (rename led "led(3:0)") 4) (direction OUTPUT)))
        (contents
          (instance clk_BUFGP (viewRef view_1 (cellRef BUFGP (libraryRef UNISIMS))))
          (instance count_0 (viewRef view_1 (cellRef FDRE (libraryRef UNISIMS))))
          (instance count_1 (viewRef view_1 (cellRef FDRE (libraryRef UNISIMS))))
          (instance count_2 (viewRef view_1 (cellRef FDRE (libraryRef UNISIMS))))
          (instance count_3 (viewRef view_1 (cellRef FDRE (libraryRef UNISIMS))))
          (instance next_0 (viewRef view_1 (cellRef LUT4 (libraryRef UNISIMS))))
          (instance next_1 (viewRef view_1 (cellRef LUT4 (libraryRef UNISIMS))))
          (instance next_2 (viewRef view_1 (cellRef LUT4 (libraryRef UNISIMS))))
          (instance next_3 (viewRef view_1 (cellRef LUT4 (libraryRef UNISIMS))))
          (net clk (joined (portRef clk) (portRef I (instanceRef clk_BUFGP))))
          (net clk_g (joined (portRef O (instanceRef clk_BUFGP)) (portRef C (instanceRef count_0))))))))
  (design counter (cellRef counter (libraryRef counter_lib))))
)edif";

const char* const kCounterUcf = R"(# Nexys-style pin-out of the counter
NET "clk" LOC = E3 | IOSTANDARD = LVCMOS33;
NET "clk" TNM_NET = "clk";
TIMESPEC "TS_clk" = PERIOD "clk" 10 ns HIGH 50%;
NET "rst" LOC = C12 | IOSTANDARD = LVCMOS33;
NET "led<0>" LOC = H17 | IOSTANDARD = LVCMOS33;
NET "led<1>" LOC = K15 | IOSTANDARD = LVCMOS33;
NET "led<2>" LOC = J13 | IOSTANDARD = LVCMOS33;
NET "led<3>" LOC = N14 | IOSTANDARD = LVCMOS33;
)";

void TStandInTools::SetUp() {
  Write("counter.edf", kCounterEdif);
  Write("counter.ucf", kCounterUcf);
}

std::string TStandInTools::Program(const std::string& tool) {
  return testing_support::BinDir() + "/ISE_DS/ISE/bin/lin64/" + tool;
}

std::string TStandInTools::Run(const std::string& tool, std::vector<std::string> args, int* exitCode) const {
  std::string folder = FFolder.Path();
  folder.pop_back();
  for (std::string& arg : args)
    for (std::size_t at = arg.find("{}"); at != std::string::npos; at = arg.find("{}", at + folder.size()))
      arg.replace(at, 2, folder);
  args.insert(args.begin(), Program(tool));
  return testing_support::RunProgram(args, exitCode);
}

std::string TStandInTools::RunOk(const std::string& tool, std::vector<std::string> args) const {
  int exitCode = -1;
  const std::string out = Run(tool, std::move(args), &exitCode);
  EXPECT_EQ(exitCode, 0) << tool << ":\n" << out;
  return out;
}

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
