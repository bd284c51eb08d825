/*
 * Keeps a map from device family name to vendor and EDIF name, built on first query. The 77
 * built-in rows go in first, then each plug-in folder's configuration file may add a family or
 * replace one. The GetValueFromExtensions functions do not use the map: on every call they reread
 * the configuration of the plug-in folder that declares the family. ResetDeviceFamilies empties
 * the map and clears the built flag, so the next query rebuilds from scratch.
 */
#include "devices/DeviceFamilies.h"

#include <array>
#include <optional>
#include <string_view>

#include "host/HostFolders.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/Text.h"

namespace {

// Views into string literals, copied into std::string when the registry is built.
struct TBuiltInFamily {
  std::string_view Family;
  std::string_view Vendor;
  std::string_view EDIF;
};

// Rows with an empty EDIF name are still registered here, whereas AddConfiguredFamily rejects a
// declaration with an empty field.
constexpr std::array<TBuiltInFamily, 77> kBuiltInFamilies{{
    {"ProASICPlus", "Actel", "PROASICPLUS"},
    {"ProASIC3", "Actel", "PROASIC3"},
    {"ProASIC3E", "Actel", "PROASIC3E"},
    {"IGLOO", "Actel", "IGLOO"},
    {"IGLOOE", "Actel", "IGLOOE"},
    {"IGLOOnano", "Actel", "IGLOOnano"},
    {"IGLOOPLUS", "Actel", "IGLOOPLUS"},
    {"Fusion", "Actel", "FUSION"},
    {"SmartFusion", "Actel", "SMARTFUSION"},
    {"MAX3000A", "Altera", "MAX3000A"},
    {"MAX7000AE", "Altera", "MAX7000AE"},
    {"MAX7000B", "Altera", "MAX7000B"},
    {"MAX7000S", "Altera", "MAX7000S"},
    {"MAX2", "Altera", "MAX2"},
    {"MAX5", "Altera", "MAX5"},
    {"Cyclone", "Altera", "CYCLONE"},
    {"Cyclone2", "Altera", "CYCLONE2"},
    {"Cyclone3", "Altera", "CYCLONE3"},
    {"Cyclone4E", "Altera", "CYCLONE4E"},
    {"Cyclone4GX", "Altera", "CYCLONE4GX"},
    {"Stratix", "Altera", "STRATIX"},
    {"StratixGX", "Altera", "STRATIXGX"},
    {"Stratix2", "Altera", "STRATIX2"},
    {"Stratix2GX", "Altera", "STRATIX2GX"},
    {"Stratix3", "Altera", "STRATIX3"},
    {"Stratix4", "Altera", "STRATIX4"},
    {"ArriaGX", "Altera", "ARRIAGX"},
    {"Arria2GX", "Altera", "ARRIA2GX"},
    {"Arria2GZ", "Altera", "ARRIA2GZ"},
    {"EC", "Lattice", "EC"},
    {"ECP", "Lattice", "ECP"},
    {"ECP2", "Lattice", "ECP2"},
    {"ECP2M", "Lattice", "ECP2M"},
    {"XP", "Lattice", "XP"},
    {"XP2", "Lattice", "XP2"},
    {"MachXO", "Lattice", "MACHXO"},
    {"MachXO2", "Lattice", "MACHXO2"},
    {"SC", "Lattice", "SC"},
    {"SCM", "Lattice", "SCM"},
    {"ispXPLD5000MX", "Lattice", "ISPXPLD5000MX"},
    {"ispMACH4000B", "Lattice", "ispMACH4000B"},
    {"ispMACH4000C", "Lattice", "ispMACH4000C"},
    {"ispMACH4000V", "Lattice", "ispMACH4000V"},
    {"ispMACH4000Z", "Lattice", "ispMACH4000Z"},
    {"XC9500", "Xilinx", "XC9500"},
    {"XC9500XL", "Xilinx", "XC9500XL"},
    {"XA9500XL", "Xilinx", "XA9500XL"},
    {"XC9500XV", "Xilinx", "XC9500XV"},
    {"CoolRunner2", "Xilinx", "COOLRUNNER2"},
    {"XACoolRunner2", "Xilinx", "XACOOLRUNNER2"},
    {"CoolRunnerXPLA3", "Xilinx", "COOLRUNNERXPLA3"},
    {"Spartan2", "Xilinx", "SPARTAN2"},
    {"Spartan2E", "Xilinx", "SPARTAN2E"},
    {"Spartan3", "Xilinx", "SPARTAN3"},
    {"Spartan3E", "Xilinx", "SPARTAN3E"},
    {"XASpartan3E", "Xilinx", "XASPARTAN3E"},
    {"Spartan3L", "Xilinx", "SPARTAN3L"},
    {"Spartan3A", "Xilinx", "SPARTAN3A"},
    {"XASpartan3A", "Xilinx", "XASPARTAN3A"},
    {"Spartan3ADSP", "Xilinx", "SPARTAN3ADSP"},
    {"XASpartan3ADSP", "Xilinx", "XASPARTAN3ADSP"},
    {"Spartan3AN", "Xilinx", "SPARTAN3AN"},
    {"Spartan6", "Xilinx", "SPARTAN6"},
    {"Virtex", "Xilinx", "VIRTEX"},
    {"VirtexE", "Xilinx", "VIRTEXE"},
    {"Virtex2", "Xilinx", "VIRTEX2"},
    {"Virtex2P", "Xilinx", "VIRTEX2P"},
    {"Virtex4", "Xilinx", "VIRTEX4"},
    {"Virtex5", "Xilinx", "VIRTEX5"},
    {"Virtex6", "Xilinx", "VIRTEX6"},
    {"XC17V00", "Xilinx", ""},
    {"XC18V00", "Xilinx", ""},
    {"XCF", "Xilinx", ""},
    {"BLUESTREAK", "Sharp", ""},
    {"PPC405", "AMCC", ""},
    {"Stellaris", "TexasInstruments", ""},
    {"STM32", "STMicroelectronics", ""},
}};

constexpr const char* kGeneralSection = "General";

// A function-local static, so the map exists on first use whatever the order of static
// initialisation.
std::map<std::string, TDeviceFamilyInfo>& Registry() {
  static std::map<std::string, TDeviceFamilyInfo> registry;
  return registry;
}
// Kept apart from the map, so being built is tracked separately from whether the map holds
// entries.
bool& RegistryBuilt() {
  static bool built = false;
  return built;
}

// The configuration file of a plug-in folder, when the folder has one.
std::optional<platform::TIniFile> ConfigurationOf(const std::string& folder) {
  // The configuration file is located inside the folder without regard to case.
  platform::TIniFile ini(platform::FindFileIgnoringCase(folder + kQuillConfigFile));
  if (!ini.Exists()) return std::nullopt;
  return ini;
}

// All three General keys must be non-empty. If DeviceFamily and DeviceVendor are set but EDIF is
// blank, nothing is added.
void AddConfiguredFamily(const platform::TIniFile& ini) {
  std::string values[3];
  const char* keys[3] = {"DeviceFamily", "DeviceVendor", "EDIF"};
  for (int i = 0; i < 3; ++i) {
    values[i] = ini.ReadString(kGeneralSection, keys[i]);
    if (values[i].empty()) return;  // an incomplete declaration contributes nothing
  }
  // Assignment overwrites. A plug-in naming a built-in family replaces its vendor and EDIF, and
  // among plug-ins the last folder listed wins. Keys compare with case, so "cyclone" would become
  // a separate entry from "Cyclone".
  Registry()[values[0]] = TDeviceFamilyInfo{values[1], values[2]};
}

}  // namespace

void InitDeviceFamilies() {
  if (RegistryBuilt()) return;
  // The flag is set before the map is filled.
  RegistryBuilt() = true;
  auto& registry = Registry();
  for (const TBuiltInFamily& row : kBuiltInFamilies)
    registry[std::string(row.Family)] = TDeviceFamilyInfo{std::string(row.Vendor), std::string(row.EDIF)};
  // Plug-ins are read after the built-in rows, which lets their declarations take precedence.
  for (const std::string& folder : RegisteredPluginFolders())
    if (const auto ini = ConfigurationOf(folder)) AddConfiguredFamily(*ini);
}

void ResetDeviceFamilies() {
  Registry().clear();
  RegistryBuilt() = false;
}

// Every query goes through here, so the first one builds the map.
const std::map<std::string, TDeviceFamilyInfo>& DeviceFamilies() {
  InitDeviceFamilies();
  return Registry();
}

// Exact, case-sensitive lookup. An unknown family yields an empty vendor.
std::string GetDeviceFamilyVendor(const std::string& family) {
  const auto& registry = DeviceFamilies();
  const auto it = registry.find(family);
  return it != registry.end() ? it->second.VendorName : std::string();
}

bool GetValueFromExtensions(const std::string& family, const std::string& param, const std::string& section,
                            std::string& value) {
  // Cleared first, so value is empty whenever the function returns false.
  value.clear();
  for (const std::string& folder : RegisteredPluginFolders()) {
    const auto ini = ConfigurationOf(folder);
    // Matches the family without regard to case. Folders are tried in RegisteredPluginFolders
    // order.
    if (!ini || !text::EqualsNoCase(ini->ReadString(kGeneralSection, "DeviceFamily"), family)) continue;
    std::string found = ini->ReadString(section, param);
    // A declaring folder with an empty value does not stop the search. The first non-empty value
    // in any later matching folder wins.
    if (found.empty()) continue;
    value = std::move(found);
    return true;
  }
  return false;
}

bool GetValueFromExtensions(const std::string& family, const std::string& param, const std::string& section,
                            std::int32_t& value) {
  std::string textValue;
  // -1 stays in place when the key is missing and also when the text does not parse as an int32.
  value = -1;
  if (!GetValueFromExtensions(family, param, section, textValue)) return false;
  const auto parsed = text::ParseInt(textValue);
  // For example, "12" gives 12, while "abc" or a number beyond the int32 range leaves -1, yet the
  // function still returns true.
  if (parsed && *parsed >= INT32_MIN && *parsed <= INT32_MAX) value = static_cast<std::int32_t>(*parsed);
  return true;
}

bool GetValueFromExtensionsAsFlag(const std::string& family, const std::string& param, const std::string& section) {
  std::int32_t value = 0;
  // True only when found and non-zero. "0" or a missing key gives false, while unparsable text
  // such as "yes" leaves -1 and so gives true.
  return GetValueFromExtensions(family, param, section, value) && value != 0;
}
