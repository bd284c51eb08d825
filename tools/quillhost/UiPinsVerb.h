// quillhost ui KIND pins: the pins panel of the part on the simulated chain, opened from the
// hard device viewer as a person opens it, with live pin values (UiPinsVerb.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

struct TPinsPanelArguments {
  // Sampling periods (100 ms of the virtual clock each) to run with Live Update on.
  std::int32_t Periods = 10;
  bool HideUnassigned = false;
  // Refresh a table in the terminal in real time until Ctrl-C instead.
  bool Watch = false;
  // A design description file the host loads; the panel is linked to its FPGA project (the
  // one at ProjectPath, else the first) with Configuration (else the project's first).
  std::string DesignFile;
  std::string ProjectPath;
  std::string Configuration;
};

// The verb's own options on the ui command.
void AddPinsPanelOptions(CLI::App& cmd, TPinsPanelArguments& arguments);

void RunPinsPanel(std::int32_t kind, const TPinsPanelArguments& arguments, const std::string& svgFile);
