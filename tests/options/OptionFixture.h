// Option sets loaded from small default-option files written for one test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "options/FPGAOptions.h"
#include "support/TempFolder.h"

namespace options_testing {

// A default-option document around `body` (the children of the document element).
inline std::string Document(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<DefaultOptions>\n" + body + "\n</DefaultOptions>\n";
}

class TOptionFiles {
 public:
  // Writes `xml` as a file of the fixture's folder and returns its path.
  std::string Write(const std::string& xml, const std::string& name = "DefaultOptions_Test.xml") const {
    return FFolder.Write(name, xml);
  }
  // A new set for the device and tool, loaded from a file holding `body`.
  std::unique_ptr<TFPGAOptions> Load(const std::string& body, const std::string& device = "",
                                     const std::string& tool = "") const {
    auto options = std::make_unique<TFPGAOptions>(device, tool);
    options->LoadOptions(Write(Document(body)));
    return options;
  }

 private:
  testing_support::TTempFolder FFolder;
};

// The lines of one side, for the set's own device and tool.
inline std::vector<std::string> Lines(const TFPGAOptions& options, bool isCmd) {
  std::vector<std::string> lines;
  options.GetLines(isCmd, lines, options.Device(), options.Tool());
  return lines;
}

}  // namespace options_testing
