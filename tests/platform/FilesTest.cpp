/*
 * Exercises the platform file helpers: path splitting and extension changes on plain strings, the
 * temporary folder and unique-file creation, whole-file replacement, line reading and
 * case-insensitive file lookup. Each test that touches the disk works in its own TTempFolder,
 * whose Path ends in a separator, so names are appended to it directly. Two tests change
 * process-wide state, TMPDIR and the current folder. Each puts that state back before it ends, so
 * later tests see the usual environment.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempFolder.h"

// Folder parts keep their trailing separator, and ParentFolder gives the same answer with or
// without a separator at the end of its input.
TEST(Files, PathPieces) {
  EXPECT_EQ(platform::ExtractFilePath("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(platform::ExtractFilePath("c.txt"), "");
  EXPECT_EQ(platform::ExtractFileName("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(platform::IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(platform::IncludeTrailingPathDelimiter("/a/"), "/a/");
  EXPECT_EQ(platform::ParentFolder("/a/b/"), "/a/");
  EXPECT_EQ(platform::ParentFolder("/a/b"), "/a/");
}

// Only a dot inside the last path element starts an extension, so "/w.d/top" gets the suffix
// appended. The new text is used as given: "_MAP.MRP" yields top_MAP.MRP, and an empty one just
// strips the extension.
TEST(Files, ChangeFileExtReplacesOnlyTheFileNamesExtension) {
  EXPECT_EQ(platform::ChangeFileExt("/w/top.edf", ".BIT"), "/w/top.BIT");
  EXPECT_EQ(platform::ChangeFileExt("/w/top.v1.edf", ".BIT"), "/w/top.v1.BIT");
  EXPECT_EQ(platform::ChangeFileExt("/w.d/top", ".BIT"), "/w.d/top.BIT");
  EXPECT_EQ(platform::ChangeFileExt("top", "_MAP.MRP"), "top_MAP.MRP");
  EXPECT_EQ(platform::ChangeFileExt("/w/top.edf", ""), "/w/top");
}

TEST(Files, TempFolderFollowsTheEnvironment) {
  testing_support::TTempFolder folder;
  const char* previous = std::getenv("TMPDIR");
  // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("TMPDIR", folder.Path().c_str(), 1);
  // TMPDIR is taken as given, trailing separator included; the prefix check on the unique file
  // relies on that.
  EXPECT_EQ(platform::TempFolder(), folder.Path());
  const std::string file = platform::NewUniqueFile(platform::TempFolder(), "Pro");
  EXPECT_EQ(file.rfind(folder.Path() + "Pro", 0), 0u) << file;
  EXPECT_TRUE(platform::FileExists(file));
  EXPECT_NE(platform::NewUniqueFile(platform::TempFolder(), "Pro"), file);
  unsetenv("TMPDIR");
  // Without TMPDIR the answer is /tmp resolved through any symbolic link, plus a separator.
  EXPECT_EQ(platform::TempFolder(), std::filesystem::canonical("/tmp").string() + "/");
  // Put back only if it was set; otherwise it is already unset.
  if (previous != nullptr) setenv("TMPDIR", saved.c_str(), 1);
  // Creating a unique file in a folder that does not exist gives an empty string.
  EXPECT_EQ(platform::NewUniqueFile(folder.Path() + "missing/", "Pro"), "");
}

TEST(Files, ReplacingAFileLeavesNoHalfWrittenState) {
  testing_support::TTempFolder folder;
  const std::string target = folder.Write("out.cmd", "old\n");
  // A mode other than the default, so a replacement that wrote a fresh file with default
  // permissions would show up in the mode check.
  chmod(target.c_str(), 0640);
  ASSERT_TRUE(platform::WriteFileReplacing(target, "new line 1\nnew line 2\n"));
  EXPECT_EQ(*platform::ReadTextLines(target), (std::vector<std::string>{"new line 1", "new line 2"}));
  struct stat info{};
  stat(target.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // the replacement keeps the permissions
  // Nothing but the target is left in the folder.
  std::size_t entries = 0;
  // Counting entries proves no temporary file was left beside the target.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1u);
  // A folder that does not exist: failure, no file.
  EXPECT_FALSE(platform::WriteFileReplacing(folder.Path() + "missing/out.cmd", "x"));
}

TEST(Files, ReadsLinesOfEitherEnding) {
  testing_support::TTempFolder folder;
  // Mixed CRLF and LF endings, and a last line without a newline, all give plain lines.
  const std::string file = folder.Write("lines.txt", "a\r\nb\nc");
  EXPECT_EQ(*platform::ReadTextLines(file), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(*platform::ReadFirstLine(file), "a");
  // A missing file gives an empty result that tests false, not an empty list.
  EXPECT_FALSE(platform::ReadTextLines(folder.Path() + "none.txt"));
}

TEST(Files, FindsAFileWhateverTheCaseOfItsName) {
  testing_support::TTempFolder folder;
  folder.Write("design.bit", "");
  // Twin.ncd and TWIN.NCD are two separate files only on a case-sensitive file system, which the
  // two-match cases need.
  folder.Write("Twin.ncd", "");
  folder.Write("TWIN.NCD", "");
  folder.Write("sub/inner_map.mrp", "");
  // A folder whose name matches, to show that only regular files are found.
  std::filesystem::create_directory(folder.Path() + "folder.BIT");
  const struct {
    const char* Name;
    const char* Found;  // relative to the folder; "" for none
  } cases[] = {
      {"design.bit", "design.bit"},           // exact
      {"DESIGN.BIT", "design.bit"},           // other case
      {"Twin.ncd", "Twin.ncd"},               // two match: the exact one
      {"twin.ncd", "TWIN.NCD"},               // two match, neither exact: the first in sorted order
      {"other.bit", ""},                      // none
      {"folder.bit", ""},                     // a folder is no file
      {"sub/INNER_MAP.MRP", "sub/inner_map.mrp"},
      {"SUB/inner_map.mrp", ""},              // folders are matched exactly
      {"design.bit/", ""},                    // a trailing separator names no file
      {"missing/design.bit", ""},             // missing folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // An empty Found means no match is expected; otherwise the expected answer is the full path of
    // the file as it is stored on disk.
    const std::string expected = *c.Found != '\0' ? folder.Path() + c.Found : std::string();
    EXPECT_EQ(platform::FindFileIgnoringCase(folder.Path() + c.Name), expected);
  }
}

TEST(Files, FindsABareNameInTheCurrentFolder) {
  testing_support::TTempFolder folder;
  folder.Write("QuillConfig.ini", "");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const std::string found = platform::FindFileIgnoringCase("QUILLCONFIG.INI");
  // Restored before checking, so later tests run in the original folder. The expected answer is
  // the bare name as stored, not an absolute path.
  std::filesystem::current_path(previous);
  EXPECT_EQ(found, "QuillConfig.ini");
}
