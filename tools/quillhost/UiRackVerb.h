// quillhost ui KIND rack: the hard device viewer, the rack instrument of the part on the
// simulated chain (UiRackVerb.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The person's actions and the rack verb's own words; "rack" accepts:
//   click NAME            clicks the control NAME of the instrument (Button_ResetHardDevice, ...)
//   program [FILE]        configures the part over the chain, from FILE or a stream made here
//   wait MS               lets MS milliseconds of the host's clock pass (its timers run)
//   project PATH TARGET   the host links the instrument to a project configuration
extern const char* const kRackActionsHelp;

void RunRackViewer(std::int32_t kind, const std::vector<std::string>& actions, const std::string& svgFile);
