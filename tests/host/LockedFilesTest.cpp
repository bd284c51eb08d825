/*
 * Covers the lock file that marks a file as open elsewhere: named "~$" plus the file name plus
 * "_loc" in the same folder, it holds ComputerName, UserName and ProcessID lines. IsLockedByOther
 * compares these with this process's identity and hands back the owner's computer and user.
 * SaveTextFile refuses to overwrite a file locked by another and reports it once through the
 * host's messages; otherwise it wraps the write in the open document's BeginModify and EndModify.
 */
#include "host/LockedFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "host/HostIdentity.h"
#include "host/contract/Workspace.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

using testing_support::LoggedCall;
using testing_support::TTempFolder;

namespace {

// Builds lock text in the lock file's layout, one Name=value line each, ended by CRLF.
std::string LockText(const std::string& computer, const std::string& user, const std::string& process) {
  return "ComputerName=" + computer + "\r\nUserName=" + user + "\r\nProcessID=" + process + "\r\n";
}

}  // namespace

class LockedFiles : public testing_support::THostTest {
 protected:
  TTempFolder Folder;
  // Folder is declared first, so it exists when Target is written into it with the single line
  // "old".
  std::string Target = Folder.Write("design.ucf", "old\n");
  void Lock(const std::string& text) { Folder.Write("~$design.ucf_loc", text); }
};

TEST_F(LockedFiles, LockFileNameSitsBesideTheFile) {
  EXPECT_EQ(LockFileName("/p/q/design.ucf"), "/p/q/~$design.ucf_loc");
}

TEST_F(LockedFiles, WhoCountsAsAnotherOwner) {
  struct TCase {
    const char* Name;
    std::string Text;
    bool Locked;
  } cases[] = {
      {"this process", LockText(ThisComputerName(), ThisUserName(), ThisProcessID()), false},
      {"names in another case", LockText(text::UpperAscii(ThisComputerName()), text::UpperAscii(ThisUserName()),
                                         ThisProcessID()), false},
      {"another process", LockText(ThisComputerName(), ThisUserName(), "999999999"), true},
      {"another user", LockText(ThisComputerName(), "somebody", ThisProcessID()), true},
      {"another computer", LockText("FARAWAY", ThisUserName(), ThisProcessID()), true},
      {"missing process line", "ComputerName=FARAWAY\nUserName=somebody\n", false},
      {"empty lock file", "", false},
  };
  // Names are compared without regard to case; a lock with no ProcessID line, or an empty one,
  // does not count as locked even when the names differ.
  for (const TCase& c : cases) {
    Lock(c.Text);
    std::string computer, user;
    EXPECT_EQ(IsLockedByOther(Target, computer, user), c.Locked) << c.Name;
  }
}

TEST_F(LockedFiles, NoLockFileIsNotLocked) {
  std::string computer = "x", user = "y";
  EXPECT_FALSE(IsLockedByOther(Target, computer, user));
  // Without a lock file the out parameter is cleared, not left as it was.
  EXPECT_EQ(computer, "");
}

TEST_F(LockedFiles, AnUnreadableLockFileCountsAsLocked) {
  Lock("");
  const std::string lockFile = LockFileName(Target);
  // Mode 0 leaves no read right; a process that can still read the file, such as one run with full
  // rights, skips the test.
  ASSERT_EQ(chmod(lockFile.c_str(), 0), 0);
  if (platform::ReadTextLines(lockFile)) GTEST_SKIP() << "running with rights that read any file";
  std::string computer, user;
  EXPECT_TRUE(IsLockedByOther(Target, computer, user));
}

TEST_F(LockedFiles, SavingOntoAFileLockedByAnotherWritesNothingAndReportsOnce) {
  Lock(LockText("FARAWAY", "somebody", "42"));
  // The refused save returns false and leaves "old" in place.
  EXPECT_FALSE(SaveTextFile({"new"}, Target));
  EXPECT_EQ(*platform::ReadTextLines(Target), std::vector<std::string>{"old"});
  const auto& messages = Host.Messages().Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Class, "[Locked File]");
  // The text names the file without its folder, then the lock's user and computer.
  EXPECT_EQ(messages[0].Text, "design.ucf is used by somebody on FARAWAY. You will not be able to save your changes.");
  EXPECT_EQ(messages[0].Source, "Quill");
  EXPECT_EQ(messages[0].Document, Target);
  EXPECT_EQ(messages[0].CallBackProcess, "WorkspaceManager:OpenObject");
  EXPECT_EQ(messages[0].CallBackParameters, "FileName=" + Target);
  EXPECT_EQ(messages[0].ImageIndex, 73);
}

TEST_F(LockedFiles, TheHostCanAskNotToBeToldAboutLockedFiles) {
  Host.ClientAPI().SetSuppressLockedFileReports(true);
  ReportLockedFile(Target, "FARAWAY", "somebody");
  EXPECT_TRUE(Host.Messages().Messages().empty());
}

TEST_F(LockedFiles, SavingTellsTheOpenDocumentBeforeAndAfter) {
  const auto document = Host.Client().OpenDocumentFor(Target);
  EXPECT_TRUE(SaveTextFile({"line 1", "line 2"}, Target));
  EXPECT_EQ(*platform::ReadTextLines(Target), (std::vector<std::string>{"line 1", "line 2"}));
  EXPECT_EQ(Host.Log().Lines({"Document"}), (std::vector<std::string>{LoggedCall("Document", DocumentId::BeginModify),
                                                                      LoggedCall("Document", DocumentId::EndModify)}));
  // A depth of zero shows EndModify balanced BeginModify.
  EXPECT_EQ(document->ChangeDepth(), 0);
}

TEST_F(LockedFiles, AFailedWriteIsAnErrorAndStillClosesTheDocumentBracket) {
  // The folder "missing" is never created, so the write fails.
  const std::string target = Folder.Path() + "missing/out.cmd";
  Host.Client().OpenDocumentFor(target);
  EXPECT_THROW(SaveTextFile({"x"}, target), EQuillError);
  EXPECT_EQ(Host.Log().Lines({"Document"}), (std::vector<std::string>{LoggedCall("Document", DocumentId::BeginModify),
                                                                      LoggedCall("Document", DocumentId::EndModify)}));
}

// Without the fixture there is no host, so saving only writes the file.
TEST(LockedFilesWithoutHost, SaveWritesTheFile) {
  TTempFolder folder;
  const std::string target = folder.Sub("plain.txt");
  EXPECT_TRUE(SaveTextFile({"a"}, target));
  EXPECT_EQ(*platform::ReadTextLines(target), std::vector<std::string>{"a"});
}
