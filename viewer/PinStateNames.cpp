/*
 * Turns ordinals and raw numbers from the boundary-scan objects into the texts the pins panel
 * shows. Enumerations are bounds-checked lookups in name tables. An instruction opcode becomes
 * hexadecimal plus grouped binary, and a clock speed becomes megahertz.
 */
#include "viewer/PinStateNames.h"

#include <algorithm>
#include <array>

#include "bsdl/BSDLTypes.h"
#include "platform/Text.h"

namespace pin_state_names {
namespace {

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, std::int32_t ordinal) {
  // A negative or too-large ordinal gives the empty view instead of reading outside the table.
  return ordinal >= 0 && static_cast<std::size_t>(ordinal) < N ? names[static_cast<std::size_t>(ordinal)]
                                                               : std::string_view();
}

// An opcode with every bit set, which OpcodeText shows as "Undefined".
constexpr std::uint32_t kUndefinedOpcode = 0xFFFFFFFFu;

std::string HexDigits(std::uint32_t value, int minimumDigits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // A do-while loop, so zero still yields the single digit "0". Digits are prepended from the
  // lowest nibble up.
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  // Left-pads with zeros: value 5 with minimum 2 gives "05".
  if (static_cast<int>(text.size()) < minimumDigits) text.insert(0, static_cast<std::size_t>(minimumDigits) - text.size(), '0');
  return text;
}

std::string GroupedBinary(std::uint32_t value, int width) {
  std::string text;
  for (int bit = 0; bit < width; ++bit) {
    // Bits go from bit 0 upward, each placed in front, with "-" inserted before every fourth. For
    // width 6 and value 38 (100110) this gives "10-0110".
    if (bit > 0 && bit % 4 == 0) text.insert(text.begin(), '-');
    text.insert(text.begin(), ((value >> bit) & 1u) != 0 ? '1' : '0');
  }
  return text;
}

}  // namespace

std::string_view PinDirectionName(std::int32_t ordinal) { return NameAt(kPinElectricalNames, ordinal); }
std::string_view ScanPinKindName(std::int32_t ordinal) { return NameAt(kScanPinKindNames, ordinal); }
std::string_view CellKindName(std::int32_t ordinal) { return NameAt(kCellKindNames, ordinal); }
std::string_view ScanClockHaltModeName(std::int32_t ordinal) { return NameAt(kScanClockHaltModeNames, ordinal); }
std::string_view BooleanName(bool value) { return value ? "True" : "False"; }

std::string OpcodeText(std::uint32_t value, std::int32_t width) {
  if (value == kUndefinedOpcode) return "Undefined";
  // Width is clamped to 0..32. Width 6 asks for (6+3)/4 = 2 hex digits, so 38 shows as "26H
  // 10-0110". Width 0 still gives one hex digit and no binary.
  const int bits = std::clamp(width, 0, 32);
  return HexDigits(value, (bits + 3) / 4) + "H  " + GroupedBinary(value, bits);
}

// 25000000 Hz gives "25.00 MHz".
std::string ClockSpeedText(double hertz) { return text::FormatFixed(hertz / 1000000.0, 2) + " MHz"; }

}  // namespace pin_state_names
