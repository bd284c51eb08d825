/*
 * Reads and sets the process's environment variables. On Windows, UTF-8 names and values are
 * converted to wide text; elsewhere they pass straight through. An absent variable reads as none,
 * and writing none removes the variable.
 */
#include "platform/Environment.h"

#ifdef _WIN32
#include "platform/WindowsHeaders.h"

#include "platform/WideText.h"
#else
#include <cstdlib>
#endif

namespace platform {

#ifdef _WIN32
std::optional<std::string> ReadEnvironmentVariable(const std::string& name) {
  const std::wstring wideName = Wide(name);
  std::wstring value(256, L'\0');
  for (;;) {
    // The error is cleared first because a zero return also means an empty value; only
    // ERROR_ENVVAR_NOT_FOUND marks a missing variable.
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    if (n < value.size()) return Narrow(std::wstring_view(value.data(), n));
    // A too-small buffer makes n the size needed including the terminator, so one retry fits, e.g.
    // a 300-character value grows the buffer from 256 to 301.
    value.resize(n);
  }
}

void WriteEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
  SetEnvironmentVariableW(Wide(name).c_str(), value ? Wide(*value).c_str() : nullptr);
}
#else
std::optional<std::string> ReadEnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void WriteEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    setenv(name.c_str(), value->c_str(), 1);
  else
    unsetenv(name.c_str());
}
#endif

}  // namespace platform
