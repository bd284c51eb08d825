// Where a boundary-scan description file is found: the plug-in's BSDL library folder, a copy
// in the temporary folder, or an archive beside the file that the copy is extracted from.
#include <filesystem>

#include "bsdl/BSDLEntity.h"
#include "bsdl/ZipExtract.h"
#include "host/HostFolders.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

std::string TBSDLEntity::DetermineFullPath(const std::string& bsdlFileName, const std::string& deviceVendorName,
                                           const std::string& deviceFamilyName, const std::string& libraryFolder) {
  if (!IsRelativePath(bsdlFileName)) return bsdlFileName;
  const std::string base = platform::IncludeTrailingPathDelimiter(libraryFolder.empty() ? PluginLibraryFolder() : libraryFolder);
  return base + "BSDL/" + deviceVendorName + "/" + deviceFamilyName + "/" + bsdlFileName;
}

std::string TBSDLEntity::FindFullBSDLPath(const std::string& sourcePath) {
  const fs::path source = sourcePath;
  const std::string name = source.filename().string();
  if (name.empty()) return {};
  const std::string temporaryFolder = platform::IncludeTrailingPathDelimiter(TempFolder());
  const std::string temporaryCopy = temporaryFolder + name;
  // The host's file system ignores case: a name finds its file whatever the case of either.
  if (std::string found = platform::FindFileIgnoringCase(sourcePath); !found.empty()) return found;
  if (std::string found = platform::FindFileIgnoringCase(temporaryCopy); !found.empty()) return found;
  const std::string archive = platform::FindFileIgnoringCase(fs::path(source).replace_extension(".Zip").string());
  if (archive.empty()) return {};
  // Every file of the archive lands in the temporary folder; only the copy's presence counts.
  ExtractZipToFolder(archive, temporaryFolder);
  return platform::FindFileIgnoringCase(temporaryCopy);
}
