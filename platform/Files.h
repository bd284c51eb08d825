// Files and folders: existence checks, path pieces, the temporary folder and whole-file text
// reading and writing. Folders returned by this layer end in the native separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

#ifdef _WIN32
constexpr char kPathDelimiter = '\\';
#else
constexpr char kPathDelimiter = '/';
#endif

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The existing file that `path` names without regard to the case of its last component: `path`
// itself when it is a file, else the file of its folder whose name equals that component
// ignoring case (the first in sorted order when several do); "" when there is none. The
// folder part is used as given; a path ending in a separator names no file. On Windows, whose
// file system finds a name whatever its case, this is `path` when it is a file.
std::string FindFileIgnoringCase(const std::string& path);

// The folder part of `path` including its final separator ("" when there is none).
std::string ExtractFilePath(std::string_view path);
// The file-name part of `path` (everything after the last separator).
std::string ExtractFileName(std::string_view path);
// `path` with the extension of its file name (from its last '.') replaced by `extension`, or
// with `extension` appended when the file name has none.
std::string ChangeFileExt(std::string_view path, std::string_view extension);
std::string IncludeTrailingPathDelimiter(std::string_view folder);
// The folder above `folder` (which may or may not end in a separator), with its separator.
std::string ParentFolder(std::string_view folder);

// A path or file name as it goes into a vendor tool's command line: lower-cased on Windows,
// where file names are found whatever their case; kept as it is elsewhere, where the case is
// part of the name.
std::string ToolPathText(std::string_view path);

// The process's current folder (with its final separator), and the change of it; false when
// the folder cannot be made current.
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& folder);

// The folder the environment names for temporary files (TMPDIR, else /tmp), resolved; on
// Windows the system's temporary folder (GetTempPath).
std::string TempFolder();
// Creates a new empty file with a unique name in `folder` whose name starts with `prefix` (on
// Windows with its first three characters, as GetTempFileName names it); "" when that fails.
std::string NewUniqueFile(const std::string& folder, std::string_view prefix);

// The lines of a text file (CR LF or LF endings, no final empty line); none when unreadable.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);
// The first line of a text file; none when unreadable.
std::optional<std::string> ReadFirstLine(const std::string& path);
// Replaces `path` with `content` without ever leaving a half-written file: the text goes to a
// temporary file in the same folder, which is then renamed over the target. False on failure
// (the target is then untouched).
bool WriteFileReplacing(const std::string& path, std::string_view content);

}  // namespace platform
