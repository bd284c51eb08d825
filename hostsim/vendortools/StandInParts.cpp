/*
 * Recognises part names for two Artix-7 devices and fills in package, speed grade and bonded IOB
 * count from fixed tables. ParsePartName trims and lowercases the name, then matches the device
 * prefix. It strips a speed grade from the end or the start of what follows, and looks the
 * remainder up as a package of that device. With no remainder it uses the device's default
 * package. FullName and HeaderName rebuild names from the parsed fields.
 */
#include "hostsim/vendortools/StandInParts.h"

#include <array>
#include <cctype>

#include "hostsim/vendortools/ToolError.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

constexpr std::array<TStandInDevice, 2> kDevices = {{
    {"xc7a100t", 0x03631093u, {126800, 63400, 19000, 15850, 135, 240, 32, 6}},
    {"xc7a200t", 0x03636093u, {269200, 134600, 46200, 33650, 365, 740, 32, 10}},
}};

struct TPackage {
  std::string_view Base;
  std::string_view Name;
  int BondedIobs;
};

// Packages are grouped by device. ParsePartName takes index 0 as the default for the first device
// and index 4 for the second, so reordering this table changes the defaults.
constexpr std::array<TPackage, 8> kPackages = {{
    {"xc7a100t", "csg324", 210},
    {"xc7a100t", "ftg256", 170},
    {"xc7a100t", "fgg484", 285},
    {"xc7a100t", "fgg676", 300},
    {"xc7a200t", "sbg484", 285},
    {"xc7a200t", "fbg484", 285},
    {"xc7a200t", "fbg676", 400},
    {"xc7a200t", "ffg1156", 500},
}};

// In "-1lcsg324", "-1" matches at the start but is followed by 'l'. The start check rejects that
// match, leaving "-1l" to match later in this list.
constexpr std::array<std::string_view, 5> kSpeedGrades = {"-1", "-2", "-3", "-1l", "-2l"};

const TPackage* FindPackage(std::string_view base, std::string_view name) {
  for (const TPackage& package : kPackages)
    if (package.Base == base && package.Name == name) return &package;
  return nullptr;
}

[[noreturn]] void UnknownPart(std::string_view name) {
  throw EToolError(EToolError::eBadValue, "The part \"" + std::string(name) +
                                              "\" is not a valid part name or is not supported by this release.");
}

}  // namespace

std::string TPartName::FullName() const {
  std::string name(Device->Base);
  if (!Package.empty()) name += "-" + Package;
  if (!Speed.empty()) name += Speed;
  return name;
}

// Drops the first two characters of Base and appends the package: "xc7a100t" with "csg324" gives
// "7a100tcsg324".
std::string TPartName::HeaderName() const { return std::string(Device->Base.substr(2)) + Package; }

TPartName ParsePartName(std::string_view name) {
  const std::string lower = text::LowerAscii(text::Trim(name));
  TPartName part;
  // With these two bases, at most one matches.
  for (const TStandInDevice& device : kDevices)
    if (lower.starts_with(device.Base)) part.Device = &device;
  if (part.Device == nullptr) UnknownPart(name);
  // For "xc7a100t-1csg324", rest is "-1csg324".
  std::string rest = lower.substr(part.Device->Base.size());
  // The speed grade comes last ("-csg324-1") or right after the device ("-1csg324").
  for (const std::string_view grade : kSpeedGrades) {
    if (rest.ends_with(grade)) {
      part.Speed = std::string(grade);
      rest.erase(rest.size() - grade.size());
      break;
    }
    // A grade at the start counts only when more text follows and the next character is neither a
    // digit nor 'l'. This keeps "-1" from being cut out of "-1l..." or out of a longer number.
    if (rest.starts_with(grade) && rest.size() > grade.size() && !std::isdigit(static_cast<unsigned char>(rest[grade.size()])) &&
        rest[grade.size()] != 'l') {
      part.Speed = std::string(grade);
      rest = rest.substr(grade.size());
      break;
    }
  }
  // "-csg324" and "csg324" (from "xc7a100tcsg324-1") both leave "csg324".
  if (!rest.empty() && rest.front() == '-') rest.erase(0, 1);
  if (!rest.empty()) {
    const TPackage* package = FindPackage(part.Device->Base, rest);
    // Any leftover text that is not a package of this device fails, including a misplaced or
    // unknown grade such as "-9".
    if (package == nullptr) UnknownPart(name);
    part.Package = rest;
    part.BondedIobs = package->BondedIobs;
  } else {
    part.Package = std::string(kPackages[part.Device == &kDevices[0] ? 0 : 4].Name);
    part.BondedIobs = kPackages[part.Device == &kDevices[0] ? 0 : 4].BondedIobs;
  }
  // Upper-cases the grade only after matching, so "-2l" is stored as "-2L".
  for (char& c : part.Speed) c = text::ToUpperAscii(c);
  return part;
}

}  // namespace vendortools
