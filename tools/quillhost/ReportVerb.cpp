// quillhost report map|timing FILE: the summary the map or timing stage hands the host's runner
// for a tool report, one item a line as GROUP<TAB>NAME<TAB>VALUE (the value with its leading
// blanks).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "flow/MapReport.h"
#include "flow/TimingReport.h"
#include "hostsim/HostSim.h"
#include "hostsim/SimProcessFlowRunner.h"
#include "hostsim/SimWorkspace.h"
#include "platform/Files.h"
#include "tools/quillhost/Verbs.h"

namespace {

struct TReportOptions {
  std::string Kind;
  std::string File;
};

void PrintItem(const TSimReportSummaryLine& line) {
  std::printf("%s\t%s\t%s\n", line.Group.c_str(), line.Item.c_str(), line.Value.c_str());
}

void RunReport(const TReportOptions& options) {
  if (!platform::FileExists(options.File)) throw std::runtime_error("no report file " + options.File);
  const auto runner = MakeObject<TSimProcessFlowRunner>(Host().Workspace().LogPtr());
  if (options.Kind == "map")
    ParseMapReport(options.File, AsDispatchPtr(runner));
  else
    ParseTimingReport(options.File, AsDispatchPtr(runner));
  for (const TSimReportSummaryLine& line : runner->SummaryLines()) PrintItem(line);
}

TVerbRegistration registration{
    "report", "the summary of a map or timing report as the flow posts it: report map|timing FILE",
    [](CLI::App& cmd) {
      auto options = std::make_shared<TReportOptions>();
      cmd.add_option("kind", options->Kind, "map (the map tool's report) or timing (the timing analyser's)")
          ->required()
          ->check(CLI::IsMember({"map", "timing"}));
      cmd.add_option("file", options->File, "the report file")->required();
      return [options] { RunReport(*options); };
    }};

}  // namespace
