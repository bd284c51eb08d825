/*
 * Detects files that another computer, user or process has locked, and saves text files only when
 * no such lock exists. A lock file sits beside its file, named by LockFileName, and holds
 * ComputerName=, UserName= and ProcessID= lines that ReadFileOwnership parses. IsLockedByOther
 * compares that owner with this process. SaveTextFile asks it first and reports a foreign lock to
 * the messages panel; otherwise it writes between the host document's BeginModify and EndModify.
 */
#include "host/LockedFiles.h"

#include "host/HostClient.h"
#include "host/HostIdentity.h"
#include "host/HostManagers.h"
#include "host/QuillError.h"
#include "host/contract/Workspace.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

constexpr std::int32_t kLockedFileImageIndex = 73;

// The value of the first line that starts with `prefix`.
std::optional<std::string> ValueOf(const std::vector<std::string>& lines, std::string_view prefix) {
  // The first matching line wins, and its value is trimmed: "UserName=  x " gives "x".
  for (const std::string& line : lines)
    if (line.starts_with(prefix)) return std::string(text::Trim(std::string_view(line).substr(prefix.size())));
  return std::nullopt;
}

}  // namespace

std::string LockFileName(const std::string& fileName) {
  // For example, plan.txt becomes ~$plan.txt_loc in the same folder.
  return platform::ExtractFilePath(fileName) + "~$" + platform::ExtractFileName(fileName) + "_loc";
}

std::optional<TFileOwnershipDetails> ReadFileOwnership(const std::string& lockFileName) {
  const auto lines = platform::ReadTextLines(lockFileName);
  if (!lines) throw EQuillError("cannot read the lock file " + lockFileName);
  auto computer = ValueOf(*lines, "ComputerName=");
  auto user = ValueOf(*lines, "UserName=");
  auto process = ValueOf(*lines, "ProcessID=");
  // A lock file missing any of the three keys is not an error, only an answer of no owner.
  if (!computer || !user || !process) return std::nullopt;
  return TFileOwnershipDetails{std::move(*computer), std::move(*user), std::move(*process)};
}

bool IsLockedByOther(const std::string& fileName, std::string& computer, std::string& user) {
  // The outputs are cleared first, so they stay empty when there is no lock file, no complete
  // owner, or an unreadable one.
  computer.clear();
  user.clear();
  const std::string lockFile = LockFileName(fileName);
  if (!platform::FileExists(lockFile)) return false;
  try {
    const auto owner = ReadFileOwnership(lockFile);
    if (!owner) return false;
    computer = owner->ComputerName;
    user = owner->UserName;
    // The lock counts as this process's own only when computer and user match without regard to
    // case and the process id matches exactly.
    return !text::EqualsNoCase(owner->ComputerName, ThisComputerName()) ||
           !text::EqualsNoCase(owner->UserName, ThisUserName()) || owner->ProcessID != ThisProcessID();
  } catch (...) {
    // A lock file that cannot be read counts as locked by another, with empty names.
    return true;
  }
}

void ReportLockedFile(const std::string& fileName, const std::string& computer, const std::string& user) {
  const TClient client = HostClient();
  if (client.ClientAPI().SuppressLockedFileReports()) return;
  TMessage message;
  message.Class = "[Locked File]";
  message.Text = platform::ExtractFileName(fileName) + " is used by " + user + " on " + computer +
                 ". You will not be able to save your changes.";
  message.Source = client.SourceName();
  message.Document = fileName;
  message.CallBackProcess = "WorkspaceManager:OpenObject";
  message.CallBackParameters = "FileName=" + fileName;
  message.ImageIndex = kLockedFileImageIndex;
  HostMessagesManager().AddMessage(message);
}

bool SaveTextFile(const std::vector<std::string>& lines, const std::string& target) {
  std::string computer, user;
  if (IsLockedByOther(target, computer, user)) {
    ReportLockedFile(target, computer, user);
    return false;
  }
  std::string content;
  // Every line, the last included, ends with "\n"; an empty list writes an empty file.
  for (const std::string& line : lines) content += line + "\n";
  const THostObject document(HostClient().OpenDocument(target));
  document.CallIfAssigned(DocumentId::BeginModify);
  const bool written = platform::WriteFileReplacing(target, content);
  // EndModify runs before the failure is thrown, so the pair stays balanced. Without a document,
  // both calls are no-ops.
  document.CallIfAssigned(DocumentId::EndModify);
  if (!written) throw EQuillError("cannot write " + target);
  return true;
}
