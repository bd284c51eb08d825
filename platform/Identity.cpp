/*
 * Reports the computer name, the user name and the process id, from the Windows API or from POSIX
 * calls. Names come back as UTF-8, and any failure gives an empty string.
 */
#include "platform/Identity.h"

#ifdef _WIN32
#include "platform/WindowsHeaders.h"

#include "platform/WideText.h"
#else
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace platform {

#ifdef _WIN32
std::string ComputerName() {
  wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return GetComputerNameW(buffer, &size) ? Narrow(std::wstring_view(buffer, size)) : std::string();
}

std::string UserName() {
  wchar_t buffer[257];
  DWORD size = 257;
  // Unlike the computer-name call, GetUserNameW's size counts the terminator, so one is taken off.
  return GetUserNameW(buffer, &size) && size > 0 ? Narrow(std::wstring_view(buffer, size - 1)) : std::string();
}

std::uint32_t ProcessId() { return GetCurrentProcessId(); }
#else
std::string ComputerName() {
  char buffer[256] = {};
  // One byte is held back, so the name stays terminated even when gethostname truncates it.
  if (gethostname(buffer, sizeof buffer - 1) != 0) return {};
  return buffer;
}

std::string UserName() {
  // The account of the effective user comes first; the USER variable is used only when no entry is
  // found.
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr) return entry->pw_name;
  const char* env = std::getenv("USER");
  return env != nullptr ? env : "";
}

std::uint32_t ProcessId() { return static_cast<std::uint32_t>(getpid()); }
#endif

}  // namespace platform
