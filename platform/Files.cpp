/*
 * Wraps file-system work for Windows and POSIX: existence checks through attributes or stat, path
 * splitting on the native separator, temporary names, line reading and whole-file replacement. The
 * path helpers are pure string work around the last separator. The folders they return, like
 * CurrentFolder and TempFolder, end in that separator, so a folder and a file name join by plain
 * concatenation. WriteFileReplacing writes a temporary sibling file, made by NewUniqueFile or
 * mkstemp, and renames it over the target.
 */
#include "platform/Files.h"

#ifdef _WIN32
#include "platform/WindowsHeaders.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Text.h"
#include "platform/WideText.h"

namespace platform {

#ifdef _WIN32
namespace {
DWORD Attributes(const std::string& path) {
  // An empty path is answered as missing without asking the system, so both existence checks give
  // false for it.
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(path).c_str());
}
}  // namespace

bool FileExists(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows finds a name whatever its case, so the plain existence check is enough here.
std::string FindFileIgnoringCase(const std::string& path) { return FileExists(path) ? path : std::string(); }
#else
bool FileExists(const std::string& path) {
  struct stat info{};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info{};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FindFileIgnoringCase(const std::string& path) {
  if (FileExists(path)) return path;
  const std::string name = ExtractFileName(path);
  if (name.empty()) return {};
  const std::string folder = ExtractFilePath(path);
  std::error_code error;
  // An empty folder part means the current folder. A folder that cannot be opened sets error, so
  // the loop never runs and the answer is "".
  std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error);
  std::string first;
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string candidate = entry->path().filename().string();
    // Among several matches such as README and readme, the smallest by byte order wins, so
    // directory order does not matter; folders that match are skipped by FileExists.
    if (text::EqualsNoCase(candidate, name) && (first.empty() || candidate < first) && FileExists(folder + candidate))
      first = candidate;
  }
  return first.empty() ? std::string() : folder + first;
}
#endif

std::string ExtractFilePath(std::string_view path) {
  const auto slash = path.rfind(kPathDelimiter);
  // The separator is kept: "a/b/c.txt" gives "a/b/", and a path with no separator gives "" rather
  // than ".".
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractFileName(std::string_view path) {
  const auto slash = path.rfind(kPathDelimiter);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  const auto slash = path.rfind(kPathDelimiter);
  const auto dot = path.rfind('.');
  // A dot counts only after the last separator, so "dir.v2/file" with ".bak" becomes
  // "dir.v2/file.bak" instead of "dir.bak".
  const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string out(hasExtension ? path.substr(0, dot) : path);
  return out.append(extension);
}

std::string ToolPathText(std::string_view path) {
#ifdef _WIN32
  return text::LowerAscii(path);
#else
  return std::string(path);
#endif
}

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  // Any failure to learn the current folder answers the empty string.
  return error ? std::string() : IncludeTrailingPathDelimiter(folder.string());
}

bool SetCurrentFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::current_path(folder, error);
  return !error;
}

std::string IncludeTrailingPathDelimiter(std::string_view folder) {
  std::string out(folder);
  // An empty input yields a lone separator.
  if (out.empty() || out.back() != kPathDelimiter) out += kPathDelimiter;
  return out;
}

std::string ParentFolder(std::string_view folder) {
  std::string_view trimmed = folder;
  while (trimmed.size() > 1 && trimmed.back() == kPathDelimiter) trimmed.remove_suffix(1);
  return ExtractFilePath(trimmed);
}

#ifdef _WIN32
std::string TempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  // n counts the characters written, without the terminator.
  const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  return IncludeTrailingPathDelimiter(Narrow(std::wstring_view(buffer, n)));
}

// The system's own unique names: the first three characters of the prefix, a number, ".tmp".
std::string NewUniqueFile(const std::string& folder, std::string_view prefix) {
  wchar_t buffer[MAX_PATH];
  // A unique number of 0 makes the system create the file as well as pick its name, so it exists
  // on return.
  if (GetTempFileNameW(Wide(folder).c_str(), Wide(prefix).c_str(), 0, buffer) == 0) return {};
  return Narrow(buffer);
}
#else
std::string TempFolder() {
  const char* env = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp.
  std::string folder = env != nullptr && *env != '\0' ? env : "/tmp";
  std::error_code error;
  const auto resolved = std::filesystem::canonical(folder, error);
  // Symbolic links and relative parts are resolved when possible; if resolution fails, the name is
  // kept as given.
  if (!error) folder = resolved.string();
  return IncludeTrailingPathDelimiter(folder);
}

std::string NewUniqueFile(const std::string& folder, std::string_view prefix) {
  std::string pattern = IncludeTrailingPathDelimiter(folder) + std::string(prefix) + "XXXXXX";
  // mkstemp fills in the six X characters in place and creates the file exclusively; only the name
  // is kept and the descriptor is closed.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  return pattern;
}

#endif

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  // Binary mode keeps each CR, so it is stripped below the same way on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  // A final newline adds no empty element, so "a\nb\n" gives two lines and an empty file gives
  // none.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<std::string> ReadFirstLine(const std::string& path) {
  auto lines = ReadTextLines(path);
  if (!lines) return std::nullopt;
  // A readable but empty file answers an empty line rather than none.
  return lines->empty() ? std::string() : lines->front();
}

#ifdef _WIN32
bool WriteFileReplacing(const std::string& path, std::string_view content) {
  // The temporary file sits beside the target so the final move stays on one volume; only the
  // first three characters of this prefix reach its name.
  const std::string temp = NewUniqueFile(ExtractFilePath(path).empty() ? "." : ExtractFilePath(path),
                                         "." + ExtractFileName(path) + ".");
  if (temp.empty()) return false;
  const std::wstring wideTemp = Wide(temp);
  // TRUNCATE_EXISTING works because NewUniqueFile has already created the file; empty content
  // still opens, flushes and moves it.
  const HANDLE file = CreateFileW(wideTemp.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  bool written = file != INVALID_HANDLE_VALUE;
  while (written && !content.empty()) {
    DWORD n = 0;
    // A write that reports zero bytes ends the loop as a failure, so the loop cannot spin without
    // progress.
    written = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &n, nullptr) && n > 0;
    content.remove_prefix(n);
  }
  written = written && FlushFileBuffers(file);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  // On any failure the temporary file is deleted and the target keeps its old content.
  if (!written || !MoveFileExW(wideTemp.c_str(), Wide(path).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(wideTemp.c_str());
    return false;
  }
  return true;
}
#else
namespace {

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = write(fd, content.data(), content.size());
    // A zero or negative result is a failure; a partial write continues from where it stopped.
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view content) {
  std::string folder = ExtractFilePath(path);
  // "./" names the current folder, where a bare target name also lives, so the rename stays in one
  // folder.
  if (folder.empty()) folder = "./";
  std::string temp = folder + "." + ExtractFileName(path) + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  struct stat existing{};
  // The new file keeps the permissions of the one it replaces.
  fchmod(fd, stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
  // fsync runs before the rename, so the data is on disk before the name switches, and a crash
  // leaves either the old file or the new one whole.
  const bool written = WriteAll(fd, content) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  // rename replaces the target in one step within a file system; on failure the temporary file is
  // unlinked.
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}
#endif

}  // namespace platform
