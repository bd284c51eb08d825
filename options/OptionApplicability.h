// Which options apply to a device and a tool version. The device's family, base name,
// package and speed grade come from the host's device manager (looked up by device name);
// each applicability list of an option is held against one of them, the tool list against
// the tool version by a rule of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TFPGAOption_Abstract;

// The four names of a device the lists are held against. Unknown when the host has no device
// manager or the manager does not know the device: every device list then holds.
struct TDeviceIdentity {
  bool Known = false;
  std::string Family;
  std::string BaseName;
  std::string Package;
  std::string SpeedGrade;

  // Asks the host's device manager for the device information of `deviceName`.
  static TDeviceIdentity Lookup(const std::string& deviceName);
};

namespace option_rules {

// A device list holds for `value` when it is empty; or the first entry equal to the value
// (without case, a leading "!" set aside) is a plain entry; or no entry equals the value and
// every entry is an exclusion ("!name").
bool DeviceListHolds(const std::vector<std::string>& list, std::string_view value);

// A tool list holds when it is empty; otherwise it starts as true exactly when any entry
// contains a "!", an entry "!<tool>" makes it false and an entry "<tool>" makes it true.
bool ToolListHolds(const std::vector<std::string>& list, std::string_view tool);

bool DevicePartHolds(const TFPGAOption_Abstract& option, const TDeviceIdentity& device);

// The device part and the tool part both hold.
bool Applies(const TFPGAOption_Abstract& option, const TDeviceIdentity& device, std::string_view tool);

}  // namespace option_rules
