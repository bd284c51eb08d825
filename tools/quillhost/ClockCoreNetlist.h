// The clock-core netlist the plug-in writes, as the clockcore verb (and the demo) asks for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the EDIF netlist of a clock core for the part of `kind` to `file`: input clock
// `inputMHz`, outputs as "L:MODE:VALUE" (L = A..D; MODE divide, multiply or phase).
void WriteClockCoreNetlist(std::int32_t kind, const std::string& inputMHz, const std::vector<std::string>& outputs,
                           const std::string& coreName, const std::string& file);
