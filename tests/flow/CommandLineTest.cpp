// Splitting the runner's command line into the program's argument vector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandLine.h"

namespace {

using TArgs = std::vector<std::string>;

// One command line and the argument vector that ParseCommandLine must return for it.
struct TParseCase {
  const char* Line;
  TArgs Expected;
};

// The program word keeps every backslash, so C:\dir\"x y" gives C:\dir\x y. In later words only
// backslashes before a quote are special: two of them give one backslash and the quote still
// opens, so a\\"b c" gives a\b c, while an odd count keeps a literal quote. A doubled quote inside
// quotes gives one quote, and an unterminated quote runs to the end of the line.
const TParseCase kParseCases[] = {
    {"", {}},
    {"prog", {"prog"}},
    {"prog a b", {"prog", "a", "b"}},
    {"prog   a\t\tb  ", {"prog", "a", "b"}},
    {"\"C:\\Program Files\\tool.exe\" -x", {"C:\\Program Files\\tool.exe", "-x"}},
    {"/opt/my tools/run", {"/opt/my", "tools/run"}},
    {"\"/opt/my tools/run\" a", {"/opt/my tools/run", "a"}},
    {"C:\\dir\\\"x y\" a", {"C:\\dir\\x y", "a"}},  // no escapes in the program word
    {"p \"a b\" c", {"p", "a b", "c"}},
    {"p \"\" x", {"p", "", "x"}},
    {"p \"\"", {"p", ""}},
    {"p a\"b c\"d", {"p", "ab cd"}},
    {"p \\\"a", {"p", "\"a"}},
    {"p a\\\\\"b c\"", {"p", "a\\b c"}},
    {"p a\\\\\\\"b", {"p", "a\\\"b"}},
    {"p a\\b\\\\c", {"p", "a\\b\\\\c"}},
    {"p \"a\"\"b\"", {"p", "a\"b"}},
    {"p \"unterminated quote", {"p", "unterminated quote"}},
    {"p trailing\\", {"p", "trailing\\"}},
};

TEST(ParseCommandLine, FollowsTheWindowsRuntimeRules) {
  // Each failure is streamed with its input line, so the failing case is named.
  for (const TParseCase& c : kParseCases) EXPECT_EQ(platform::ParseCommandLine(c.Line), c.Expected) << c.Line;
}

// Round trip: each argument is quoted, joined after a program word and parsed back. The list
// covers empty and blank-only arguments, quotes, and trailing backslashes that end up just before
// a closing quote.
TEST(QuoteCommandLineArgument, EveryArgumentComesBackUnchanged) {
  const TArgs arguments = {"plain", "", "with blank", "tab\there", "q\"uote", "\"", "back\\slash", "end\\",
                           "end blank\\", "\\\\\"", "a\\\\b c", " ", "\xC3\xA9t\xC3\xA9"};
  // Starting with "prog" keeps every tested argument out of the program-word rules, which treat
  // backslashes differently.
  std::string line = "prog";
  for (const std::string& a : arguments) line.append(" ").append(platform::QuoteCommandLineArgument(a));
  TArgs expected = {"prog"};
  expected.insert(expected.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(platform::ParseCommandLine(line), expected) << line;
}

TEST(QuoteCommandLineArgument, LeavesSimpleArgumentsAlone) {
  // A nonempty argument without blanks passes untouched, backslashes included; a blank or an empty
  // string gets wrapped in quotes.
  EXPECT_EQ(platform::QuoteCommandLineArgument("-intstyle"), "-intstyle");
  EXPECT_EQ(platform::QuoteCommandLineArgument("C:\\a\\b"), "C:\\a\\b");
  EXPECT_EQ(platform::QuoteCommandLineArgument("a b"), "\"a b\"");
  EXPECT_EQ(platform::QuoteCommandLineArgument(""), "\"\"");
}

}  // namespace
