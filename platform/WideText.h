// UTF-8 text as the system's wide (UTF-16) strings and back, for the Windows calls of this
// layer.
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

#include "platform/Text.h"

namespace platform {

inline std::wstring Wide(std::string_view utf8) {
  const std::u16string utf16 = text::ToUtf16(utf8);
  return std::wstring(utf16.begin(), utf16.end());
}

inline std::string Narrow(std::wstring_view wide) {
  return text::ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace platform

#endif  // _WIN32
