// Text in the system's ANSI code page, as tools write files without a byte-order mark. On
// Windows that is the user's code page; here it is Windows-1252, the code page the vendor tools
// run under on western systems.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `ansi` (bytes in the ANSI code page) as UTF-8. Bytes the code page leaves undefined map to
// the control characters of the same number, as Windows maps them.
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace platform
