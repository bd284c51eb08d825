// TFPGAOptionsStage: the flow stage as the options dialog sees it — its name for the caption,
// the device and tool version the options are shown for, and the tool text its options make.
// The vendor stage implements it.
#pragma once

#include <string>
#include <vector>

class TFPGAOptionsStage {
 public:
  virtual ~TFPGAOptionsStage() = default;

  virtual std::string StageName() = 0;
  virtual std::string VendorToolVersion() = 0;
  // The device name of the stage's driver.
  virtual std::string DeviceName() = 0;
  // The command-file lines (cmd) and the command-line lines (scr), either may be none; true when
  // any text was produced. readOnly says whether the person may edit the text.
  virtual bool BuildCommandLines(std::vector<std::string>* cmd, std::vector<std::string>* scr, bool& readOnly,
                                 bool replaceMacros) = 0;
};
