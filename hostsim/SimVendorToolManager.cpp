#include "hostsim/SimVendorToolManager.h"

#include <fstream>
#include <sstream>

#include "host/HostWorkspace.h"
#include "platform/Files.h"
#include "platform/IniFile.h"

bool TSimVendorToolManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  // Built once on first call and shared by every instance; each row binds a host dispatch id to
  // the member that answers it.
  static const TDispatchTable<TSimVendorToolManager> table{
      {VendorToolManagerId::IsToolPresent, Op<&TSimVendorToolManager::IsToolPresent>},
      {VendorToolManagerId::IsToolUpToDate, Op<&TSimVendorToolManager::IsToolUpToDate>},
      {VendorToolManagerId::ToolDescriptor, Op<&TSimVendorToolManager::ToolDescriptor>},
      {VendorToolManagerId::ToolPath, Op<&TSimVendorToolManager::ToolPath>},
      {VendorToolManagerId::VersionText, Op<&TSimVendorToolManager::VersionText>},
      {VendorToolManagerId::VersionNumber, Op<&TSimVendorToolManager::VersionNumber>},
      {VendorToolManagerId::ToolBinaryFolder, Op<&TSimVendorToolManager::ToolBinaryFolder>},
      {VendorToolManagerId::ToolFolder, Op<&TSimVendorToolManager::ToolFolder>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

// Looks up without creating: unlike Vendor(), a query for an unknown name leaves FVendors
// unchanged, and the LessNoCase order lets "xilinx" find "Xilinx".
const TSimVendorTools* TSimVendorToolManager::Find(const std::string& vendor) const {
  const auto it = FVendors.find(vendor);
  return it != FVendors.end() ? &it->second : nullptr;
}

bool TSimVendorToolManager::IsToolPresent(std::string vendor) {
  const TSimVendorTools* tools = Find(vendor);
  return tools != nullptr && tools->Present;
}

bool TSimVendorToolManager::IsToolUpToDate(std::string vendor) {
  const TSimVendorTools* tools = Find(vendor);
  return tools != nullptr && tools->UpToDate;
}

std::string TSimVendorToolManager::ToolDescriptor(std::string vendor) {
  const TSimVendorTools* tools = Find(vendor);
  return tools != nullptr ? tools->Descriptor : std::string();
}

// Two case-insensitive lookups, vendor then tool; a miss in either gives an empty string.
std::string TSimVendorToolManager::ToolPath(std::string vendor, std::string tool) {
  const TSimVendorTools* tools = Find(vendor);
  if (tools == nullptr) return {};
  const auto it = tools->ToolPaths.find(tool);
  return it != tools->ToolPaths.end() ? it->second : std::string();
}

std::string TSimVendorToolManager::VersionText(std::string vendor) {
  const TSimVendorTools* tools = Find(vendor);
  return tools != nullptr ? tools->VersionText : std::string();
}

std::int32_t TSimVendorToolManager::VersionNumber(std::string vendor) {
  const TSimVendorTools* tools = Find(vendor);
  return tools != nullptr ? tools->VersionNumber : 0;
}

std::string TSimVendorToolManager::ToolBinaryFolder(std::string vendor) {
  const TSimVendorTools* tools = Find(vendor);
  return tools != nullptr ? tools->BinFolder : std::string();
}

std::string TSimVendorToolManager::ToolFolder(std::string vendor, std::int32_t index) {
  const TSimVendorTools* tools = Find(vendor);
  // Negative or past-the-end indexes give an empty string; with one folder, index 0 returns it and
  // index 1 does not.
  if (tools == nullptr || index < 0 || static_cast<std::size_t>(index) >= tools->Folders.size()) return {};
  return tools->Folders[static_cast<std::size_t>(index)];
}

// Parses the text once with TIniFile for values, then walks the raw lines for the section headers
// and Tool.* keys. Returns false only when the file cannot be opened; an empty file still returns
// true.
bool TSimVendorToolManager::LoadConfiguration(const std::string& iniPath) {
  std::ifstream in(iniPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  const std::string textContent = content.str();
  const platform::TIniFile ini = platform::TIniFile::FromText(textContent);
  // Section names and the Tool.* keys are not known up front: walk the text for them.
  std::string section;
  for (std::string_view raw : text::Split(textContent, '\n')) {
    const std::string_view line = text::Trim(raw);
    // A header is a line starting with '[' that has a ']'; the name is the trimmed text between
    // them, so "[ Xilinx ]" gives "Xilinx".
    if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
      section = std::string(text::Trim(line.substr(1, line.find(']') - 1)));
      // Every field but ToolPaths is overwritten from the INI at each header, so loading again
      // replaces earlier values, while earlier ToolPaths entries stay.
      TSimVendorTools& tools = Vendor(section);
      // A missing or non-numeric flag reads as 0, false; any other integer, such as 2 or -1, is
      // true.
      auto flag = [&](const char* key) { return text::ParseInt(ini.ReadString(section, key, "0")).value_or(0) != 0; };
      tools.Present = flag("Present");
      tools.UpToDate = flag("UpToDate");
      tools.Descriptor = ini.ReadString(section, "Descriptor");
      tools.VersionText = ini.ReadString(section, "VersionText");
      tools.VersionNumber = static_cast<std::int32_t>(text::ParseInt(ini.ReadString(section, "VersionNumber", "0")).value_or(0));
      tools.BinFolder = ini.ReadString(section, "BinFolder");
      tools.Folders.clear();
      // Reads Folder0 upward and stops at the first missing index, so Folder0 and Folder2 without
      // Folder1 yield only Folder0.
      for (int i = 0; ini.HasKey(section, "Folder" + std::to_string(i)); ++i)
        tools.Folders.push_back(ini.ReadString(section, "Folder" + std::to_string(i)));
      continue;
    }
    const auto equals = line.find('=');
    // Lines before the first header, and lines without '=', carry no tool.
    if (section.empty() || equals == std::string_view::npos) continue;
    const std::string_view key = text::Trim(line.substr(0, equals));
    if (text::StartsWithNoCase(key, "Tool.")) {
      // Drops the five-character prefix, so "Tool.NGDBuild" becomes tool "NGDBuild"; the prefix
      // itself matches without case.
      const std::string tool(key.substr(5));
      Vendor(section).ToolPaths.emplace(tool, ini.ReadString(section, key));
    }
  }
  return true;
}

bool TSimQuillWorkspace::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimQuillWorkspace> table{
      {QuillWorkspaceId::CoreOfDevice, Op<&TSimQuillWorkspace::CoreOfDevice>},
      {QuillWorkspaceId::VendorToolManager, Op<&TSimQuillWorkspace::VendorToolManager>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TComPtr<IDispatch> TSimQuillWorkspace::CoreOfDevice(TComPtr<IDispatch> device) {
  // Matched by pointer value, so the caller must pass the same IDispatch pointer given to
  // SetCoreOf; an unknown device gives an empty pointer.
  const auto found = FCores.find(device.Get());
  return found != FCores.end() ? found->second : TComPtr<IDispatch>();
}

namespace {

constexpr const char* kXilinxTools[] = {"NGDBuild", "MAP", "PAR", "trce", "Bitgen", "PromGen"};

// A present, up-to-date Xilinx installation with the given identity and folders, no tools yet.
TSimVendorTools StandInXilinx(std::string descriptor, std::string versionText, std::int32_t versionNumber,
                              std::string binFolder, std::string folder) {
  TSimVendorTools tools;
  tools.Present = true;
  tools.UpToDate = true;
  tools.Descriptor = std::move(descriptor);
  tools.VersionText = std::move(versionText);
  tools.VersionNumber = versionNumber;
  tools.BinFolder = std::move(binFolder);
  // Exactly one folder, so ToolFolder answers only index 0.
  tools.Folders = {std::move(folder)};
  return tools;
}

}  // namespace

void TSimVendorToolManager::UseStandInXilinxTools(const std::string& root) {
  const std::string base = platform::IncludeTrailingPathDelimiter(root) + "ISE_DS/";
  TSimVendorTools& tools = Vendor("Xilinx") =
      StandInXilinx("Xilinx ISE", "14.7", 140700000, base + "ISE/bin/lin64/", base + "common/bin/lin64/");
  // Each path is the bin folder plus the lowercased name, so "PromGen" ends in
  // ISE/bin/lin64/promgen.
  for (const char* tool : kXilinxTools) tools.ToolPaths[tool] = tools.BinFolder + text::LowerAscii(tool);
}

void TSimVendorToolManager::UseStandInVivado(const std::string& root) {
  const std::string bin = platform::IncludeTrailingPathDelimiter(root) + "Vivado/2019.1/bin/";
  TSimVendorTools& tools = Vendor("Xilinx") = StandInXilinx("Xilinx Vivado", "2019.1", 201910000, bin, bin);
  // All six names resolve to the one vivado program in that folder.
  for (const char* tool : kXilinxTools) tools.ToolPaths[tool] = tools.BinFolder + "vivado";
}
