/*
 * Finds BSDL files on disk and merges their pin and cell rows into a parameter record. The
 * settings live in function-local statics set through the Set* functions: the library device and
 * lookup, the vendor folders and the problem reporter. FindBSDLFile tries the library lookup, then
 * the folders of ARTIX7_BSDL_PATH, then the vendor folders, and returns the first hit.
 * RecordWithRowsFromFile reads a found file, checks it against the record and throws on the first
 * disagreement.
 */
#include "bsdl/BSDLFileSource.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bsdl/BSDLEntity.h"
#include "bsdl/BSDLReader.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

struct TLibraryDevice {
  std::string Vendor;
  std::string Family;
};
TLibraryDevice& LibraryDevice() {
  static TLibraryDevice device;
  return device;
}

// The plug-in's own library: BSDL/<vendor>/<family>/ below its library folder, or an archive
// there that holds the file.
std::string PluginLibraryLookup(const std::string& fileName) {
  const TLibraryDevice& device = LibraryDevice();
  // Without a device family there is no library path to build, so the search moves on to the other
  // folders.
  if (device.Family.empty()) return {};
  return TBSDLEntity::FindFullBSDLPath(TBSDLEntity::DetermineFullPath(fileName, device.Vendor, device.Family, ""));
}

TBSDLLibraryLookup& LibraryLookup() {
  static TBSDLLibraryLookup lookup = PluginLibraryLookup;
  return lookup;
}
TVendorBSDLFolders& VendorFolders() {
  static TVendorBSDLFolders folders;
  return folders;
}
TBSDLProblemReporter& Reporter() {
  static TBSDLProblemReporter reporter = [](const std::string& caption, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
  };
  return reporter;
}

std::optional<std::string> FileIn(const std::string& folder, const std::string& fileName) {
  if (folder.empty()) return std::nullopt;
  // Vendor installations write the names in lower case.
  std::string found = platform::FindFileIgnoringCase(platform::IncludeTrailingPathDelimiter(folder) + fileName);
  if (found.empty()) return std::nullopt;
  return found;
}

void Expect(bool agrees, const std::string& path, const std::string& what, const std::string& found,
            const std::string& expected) {
  if (!agrees)
    throw EBSDLMismatch(path + ": " + what + " is " + (found.empty() ? "missing" : found) + ", the part has " +
                        (expected.empty() ? "none" : expected));
}

}  // namespace

void SetBSDLLibraryLookup(TBSDLLibraryLookup lookup) {
  // Passing an empty function restores the plug-in lookup rather than disabling the library step.
  LibraryLookup() = lookup ? std::move(lookup) : TBSDLLibraryLookup(PluginLibraryLookup);
}
void SetBSDLLibraryDevice(const std::string& vendor, const std::string& family) {
  LibraryDevice() = {vendor, family};
}
void SetVendorBSDLFolders(TVendorBSDLFolders folders) { VendorFolders() = std::move(folders); }
void SetBSDLProblemReporter(TBSDLProblemReporter reporter) { Reporter() = std::move(reporter); }
void ReportBSDLProblem(const std::string& message) {
  // A reporter set to an empty function turns reports into a no-op.
  if (Reporter()) Reporter()("Boundary-Scan Description", message);
}

std::vector<std::string> BSDLSearchFolders() {
  std::vector<std::string> folders;
  const std::string path = platform::ReadEnvironmentVariable("ARTIX7_BSDL_PATH").value_or("");
  // Entries are trimmed and blanks dropped; with ';' as the separator, " a ;;b" gives "a" and "b".
  for (std::string_view folder : text::Split(path, platform::PathListSeparator()))
    if (!text::Trim(folder).empty()) folders.emplace_back(text::Trim(folder));
  return folders;
}

std::optional<std::string> FindBSDLFile(const std::string& fileName) {
  if (LibraryLookup()) {
    const std::string path = LibraryLookup()(fileName);
    std::error_code ec;
    // The error_code form keeps a bad path from throwing; a path that is not an existing regular
    // file falls through to the folders.
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
  }
  for (const std::string& folder : BSDLSearchFolders())
    if (auto found = FileIn(folder, fileName)) return found;
  if (VendorFolders())
    for (const std::string& folder : VendorFolders()())
      if (auto found = FileIn(folder, fileName)) return found;
  return std::nullopt;
}

TBSDLParameters RecordWithRowsFromFile(const TBSDLParameters& record, const std::string& path) {
  const TBSDLDescription file = ReadBSDLFile(path);
  const TBSDLParameters& f = file.Parameters;
  // The file must describe the same part: the entity name is compared ignoring case, then the
  // boundary length and each TAP pin number. The first mismatch throws EBSDLMismatch, for example
  // "x.bsd: the TRST pin is missing, the part has 7".
  Expect(text::EqualsNoCase(f.Name, record.Name), path, "the entity", f.Name, record.Name);
  Expect(f.BoundaryLength == record.BoundaryLength, path, "BOUNDARY_LENGTH", text::FormatInt(f.BoundaryLength),
         text::FormatInt(record.BoundaryLength));
  const std::pair<const char*, std::pair<const std::string*, const std::string*>> tap[] = {
      {"the TDI pin", {&f.PinNumber_TDI, &record.PinNumber_TDI}},
      {"the TDO pin", {&f.PinNumber_TDO, &record.PinNumber_TDO}},
      {"the TMS pin", {&f.PinNumber_TMS, &record.PinNumber_TMS}},
      {"the TCK pin", {&f.PinNumber_TCK, &record.PinNumber_TCK}},
      {"the TRST pin", {&f.PinNumber_TRST, &record.PinNumber_TRST}}};
  for (const auto& [what, pins] : tap)
    Expect(text::EqualsNoCase(*pins.first, *pins.second), path, what, *pins.first, *pins.second);
  // Only Pins and BoundaryCells come from the file; every other field is kept from the record.
  TBSDLParameters merged = record;
  merged.Pins = f.Pins;
  merged.BoundaryCells = f.BoundaryCells;
  return merged;
}
