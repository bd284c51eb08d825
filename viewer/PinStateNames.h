// The texts the pins panel shows for the values the boundary-scan objects answer: the names of
// their enumerations by ordinal (an ordinal outside a table shows as the empty text), the
// opcode of an instruction and the scan clock's speed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pin_state_names {

std::string_view PinDirectionName(std::int32_t ordinal);
std::string_view ScanPinKindName(std::int32_t ordinal);
std::string_view CellKindName(std::int32_t ordinal);
std::string_view ScanClockHaltModeName(std::int32_t ordinal);
// "False" or "True".
std::string_view BooleanName(bool value);

// An instruction of `width` bits with opcode `value`: "Undefined" when the entity has none
// (all bits set), otherwise the hexadecimal opcode with at least (width + 3) div 4 digits,
// "H  " and the opcode in `width` binary digits grouped in fours from the right with "-"
// between groups (width 6, value 38: "26H  10-0110").
std::string OpcodeText(std::uint32_t value, std::int32_t width);

// The scan clock's highest speed in Hz as megahertz with two decimals: "25.00 MHz".
std::string ClockSpeedText(double hertz);

}  // namespace pin_state_names
