#include "hostsim/vendortools/ToolText.h"

#include <ctime>

#include "platform/Files.h"
#include "platform/LocalTime.h"
#include "platform/Text.h"

namespace vendortools {

std::string Thousands(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Inserts commas every three digits from the right: 1234567 gives "1,234,567" and -1234 gives
  // "-1,234".
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

std::string Right(std::string_view value, std::size_t width) {
  return value.size() >= width ? std::string(value) : std::string(width - value.size(), ' ') + std::string(value);
}

std::string UsedOutOf(long long used, long long available) {
  // The percentage is truncated. Example: 1500 of 63400 gives 2, so the result is "  1,500 out of
  // 63,400    2%". Available 0 gives 0%.
  const long long percent = available > 0 ? used * 100 / available : 0;
  return Right(Thousands(used), 7) + " out of " + Right(Thousands(available), 7) + Right(std::to_string(percent), 5) + "%";
}

std::vector<std::string> EchoedCommandLine(const TToolRun& run) {
  std::string whole;
  for (const std::string& word : run.CommandLine()) whole += (whole.empty() ? "" : " ") + word;
  // Wrapped at 80 columns with no indent on continuation lines.
  return WrapText(whole, 80, "");
}

std::string NowText() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = platform::LocalCalendarTime(now);
  char buffer[64];
  // Weekday and month names, day of month, 24-hour time and year, in the time returned by
  // platform::LocalCalendarTime.
  std::strftime(buffer, sizeof buffer, "%a %b %d %H:%M:%S %Y", &local);
  return buffer;
}

std::string WithExtension(const std::string& path, std::string_view extension) {
  return platform::ChangeFileExt(path, extension);
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
  const std::string name = platform::ExtractFileName(path);
  // The dot is looked for only in the part returned by ExtractFileName. "top" with ".ngd" gives
  // "top.ngd"; "top.v1" is left unchanged.
  return name.find('.') == std::string::npos ? path + std::string(extension) : path;
}

std::string BaseName(const std::string& path) {
  const std::string name = platform::ExtractFileName(path);
  // Only the last extension goes: "top.map.ncd" gives "top.map".
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void CheckChoice(const TToolArguments& arguments, std::string_view name, std::initializer_list<std::string_view> allowed) {
  if (!arguments.Has(name)) return;
  const std::string value = arguments.Value(name);
  std::string list;
  for (const std::string_view choice : allowed) {
    // The last use's value is compared without regard to case. The error lists the choices in the
    // order given.
    if (text::EqualsNoCase(value, choice)) return;
    list += (list.empty() ? "" : ", ") + std::string(choice);
  }
  throw EToolError(EToolError::eBadValue, "Invalid value \"" + value + "\" for the switch -" + std::string(name) +
                                              ". Valid values are: " + list + ".");
}

void CheckNumber(const TToolArguments& arguments, std::string_view name, long long low, long long high) {
  if (!arguments.Has(name)) return;
  const std::string value = arguments.Value(name);
  const auto number = text::ParseInt(value);
  // The digit check rejects signs and blanks even when ParseInt accepts them, so "+5" fails a
  // range of 1 to 10.
  if (!number || *number < low || *number > high || value.find_first_not_of("0123456789") != std::string::npos)
    throw EToolError(EToolError::eBadValue, "Invalid value \"" + value + "\" for the switch -" + std::string(name) +
                                                ". It must be a whole number from " + std::to_string(low) + " to " +
                                                std::to_string(high) + ".");
}

void CheckFileCount(const TToolArguments& arguments, std::size_t low, std::size_t high, std::string_view usage) {
  const std::size_t count = arguments.Files().size();
  if (count == 0 && low > 0) throw EToolError(EToolError::eUsage, "No input design file was given. Usage: " + std::string(usage));
  if (count < low || count > high) {
    std::string extra;
    // Lists the names from index high on: with high 1 and files "a b c", extra is "b c".
    for (std::size_t i = high; i < count; ++i) extra += (extra.empty() ? "" : " ") + arguments.Files()[i];
    throw EToolError(EToolError::eUsage, "Too many file names on the command line (\"" + extra + "\"). Usage: " + std::string(usage));
  }
}

// intstyle accepts ise, xflow or silent in any letter case.
void CheckCommonSwitches(const TToolArguments& arguments) { CheckChoice(arguments, "intstyle", {"ise", "xflow", "silent"}); }

}  // namespace vendortools
