/*
 * Decides whether an option applies to a device and a tool version. TDeviceIdentity::Lookup
 * fetches the four device names from the host's device manager. Applies then checks each of the
 * option's four device lists against one of those names with DeviceListHolds, and the tool list
 * against the tool version with ToolListHolds. An unknown device passes every device list, so only
 * the tool list can rule such an option out.
 */
#include "options/OptionApplicability.h"

#include <algorithm>

#include "host/HostWorkspace.h"
#include "host/contract/DeviceInformation.h"
#include "options/FPGAOption.h"
#include "platform/Text.h"

// If there is no manager, or no information for the name, the default identity is returned: Known
// is false and all four names are empty.
TDeviceIdentity TDeviceIdentity::Lookup(const std::string& deviceName) {
  TDeviceIdentity identity;
  const TDeviceManager manager = HostDeviceManager();
  if (!manager.Assigned()) return identity;
  const THostObject information(manager.DeviceInformation(deviceName));
  if (!information.Assigned()) return identity;
  identity.Known = true;
  identity.Family = information.Call<std::string>(DeviceInformationId::GetFamilyName);
  identity.BaseName = information.Call<std::string>(DeviceInformationId::GetBaseName);
  identity.Package = information.Call<std::string>(DeviceInformationId::GetPackageName);
  identity.SpeedGrade = information.Call<std::string>(DeviceInformationId::GetSpeedGradeName);
  return identity;
}

namespace option_rules {

namespace {

bool IsExclusion(std::string_view entry) { return !entry.empty() && entry.front() == '!'; }

std::string_view WithoutExclusion(std::string_view entry) { return IsExclusion(entry) ? entry.substr(1) : entry; }

}  // namespace

bool DeviceListHolds(const std::vector<std::string>& list, std::string_view value) {
  if (list.empty()) return true;
  // The first matching entry decides and later entries are not looked at, so {"!A7", "A7"} fails
  // for "A7".
  for (const std::string& entry : list)
    if (text::EqualsNoCase(WithoutExclusion(entry), value)) return !IsExclusion(entry);
  // This is reached only when no entry matches: {"!A7", "!K7"} holds for "Z7", while {"A7"} fails
  // for "K7".
  return std::all_of(list.begin(), list.end(), [](const std::string& entry) { return IsExclusion(entry); });
}

bool ToolListHolds(const std::vector<std::string>& list, std::string_view tool) {
  if (list.empty()) return true;
  // A list with any exclusion starts as holding and a list of plain entries starts as not holding.
  // Every matching entry overwrites the result, so the last match wins: for tool "2020", {"!2019"}
  // stays true and {"2019"} stays false.
  bool holds = std::any_of(list.begin(), list.end(),
                           [](const std::string& entry) { return entry.find('!') != std::string::npos; });
  for (const std::string& entry : list) {
    if (IsExclusion(entry) && text::EqualsNoCase(entry.substr(1), tool)) holds = false;
    else if (text::EqualsNoCase(entry, tool)) holds = true;
  }
  return holds;
}

bool DevicePartHolds(const TFPGAOption_Abstract& option, const TDeviceIdentity& device) {
  if (!device.Known) return true;
  return DeviceListHolds(option.ValidFamilies, device.Family) &&
         DeviceListHolds(option.ValidBaseDevices, device.BaseName) &&
         DeviceListHolds(option.ValidPackages, device.Package) &&
         DeviceListHolds(option.ValidSpeedGrades, device.SpeedGrade);
}

bool Applies(const TFPGAOption_Abstract& option, const TDeviceIdentity& device, std::string_view tool) {
  return DevicePartHolds(option, device) && ToolListHolds(option.ValidTools, tool);
}

}  // namespace option_rules
