/*
 * Splits and builds command lines by the Windows C runtime rules. ParseCommandLine reads the
 * program word with the simpler ParseProgramWord, then skips blanks and tabs and reads each later
 * argument with ParseArgument. QuoteCommandLineArgument produces text that ParseArgument reads
 * back unchanged.
 */
#include "platform/CommandLine.h"

#include "platform/Text.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// The program word: quotes toggle, nothing is escaped. Returns the position after the word.
std::size_t ParseProgramWord(std::string_view line, std::string& word) {
  bool quoted = false;
  std::size_t i = 0;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      // Quotes only switch whether blanks end the word; backslashes are never special here, so "a
      // b\c" gives a b\c.
      quoted = !quoted;
    } else if (IsSeparator(c) && !quoted) {
      break;
    } else {
      word += c;
    }
  }
  return i;
}

// One argument after the program word, starting at a character that is not a separator.
std::size_t ParseArgument(std::string_view line, std::size_t i, std::string& argument) {
  bool quoted = false;
  while (i < line.size()) {
    std::size_t backslashes = 0;
    while (i < line.size() && line[i] == '\\') {
      ++backslashes;
      ++i;
    }
    if (i < line.size() && line[i] == '"') {
      // Backslashes before a quote are halved. Three backslashes and a quote give one backslash
      // and a literal quote; two give one backslash and toggle quoting.
      argument.append(backslashes / 2, '\\');
      if (backslashes % 2 == 1) {
        argument += '"';
      } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        argument += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
      ++i;
      continue;
    }
    argument.append(backslashes, '\\');
    // Backslashes not followed by a quote are kept as counted. The argument ends at the end of the
    // text or at an unquoted blank, leaving i on that blank for the caller to skip.
    if (i >= line.size() || (IsSeparator(line[i]) && !quoted)) break;
    argument += line[i++];
  }
  return i;
}

}  // namespace

std::vector<std::string> ParseCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  // An empty line gives no arguments at all, not even an empty program word.
  if (commandLine.empty()) return arguments;
  std::string program;
  std::size_t i = ParseProgramWord(commandLine, program);
  arguments.push_back(std::move(program));
  for (;;) {
    while (i < commandLine.size() && IsSeparator(commandLine[i])) ++i;
    if (i >= commandLine.size()) break;
    std::string argument;
    i = ParseArgument(commandLine, i, argument);
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::string QuoteCommandLineArgument(std::string_view argument) {
  // An empty argument is quoted as "" so that parsing still yields an argument for it.
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) return std::string(argument);
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote itself is escaped.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');  // the closing quote must stay a quote
  quoted += '"';
  return quoted;
}

bool IsVivadoBatchProgram(std::string_view programPath) {
  // Both separators are searched for, so Windows and POSIX paths both yield the bare file name.
  const std::size_t separator = programPath.find_last_of("/\\");
  const std::string_view name = separator == std::string_view::npos ? programPath : programPath.substr(separator + 1);
  return text::EqualsNoCase(name, "vivado.bat") || text::EqualsNoCase(name, "vivado");
}

}  // namespace platform
