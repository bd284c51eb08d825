// Small text pieces the stand-in tools share: numbers with thousands separators, the command
// line echoed as the tools echo it, dates, file-name changes and value checks of switches.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/vendortools/ToolSession.h"

namespace vendortools {

// 1781 -> "1,781".
std::string Thousands(long long value);
// `value` right-aligned in `width` columns.
std::string Right(std::string_view value, std::size_t width);
// "  1,781 out of 126,800    1%" as the utilization tables write it.
std::string UsedOutOf(long long used, long long available);
// The program name and its arguments, broken over lines of 80 columns.
std::vector<std::string> EchoedCommandLine(const TToolRun& run);
// "Sat Dec 12 18:15:31 2026", local time.
std::string NowText();
// `path` with its extension replaced by `extension` (which starts with ".").
std::string WithExtension(const std::string& path, std::string_view extension);
// `path` with `extension` added when its file name has none.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);
// The file name of `path` without folder and extension.
std::string BaseName(const std::string& path);

// eBadValue when the switch was given with a value outside `allowed` (compared without case).
void CheckChoice(const TToolArguments& arguments, std::string_view name, std::initializer_list<std::string_view> allowed);
// eBadValue when the switch was given with a value that is not a whole number in [low, high].
void CheckNumber(const TToolArguments& arguments, std::string_view name, long long low, long long high);
// eUsage unless the number of file names is within [low, high].
void CheckFileCount(const TToolArguments& arguments, std::size_t low, std::size_t high, std::string_view usage);
// The -intstyle check every tool makes.
void CheckCommonSwitches(const TToolArguments& arguments);

}  // namespace vendortools
