/*
 * Parses a tool's command-line words against its switch table into TToolArguments. ParseInto walks
 * the words in order. Plain words become file names. A switch takes its fixed number of values,
 * then an extra short number if one follows. "-f" reads a command file and parses its words in
 * place, up to 8 levels deep. Every use of a switch is kept in order, so Has, Value and Values can
 * see repeats.
 */
#include "hostsim/vendortools/ToolSwitches.h"

#include <cctype>

#include "hostsim/vendortools/ToolError.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {

const TSwitch* TSwitchTable::Find(std::string_view name) const {
  for (const TSwitch& candidate : FSwitches)
    if (candidate.Name == name) return &candidate;
  return nullptr;
}

bool TToolArguments::Has(std::string_view name) const {
  for (const TSwitchUse& use : FSwitches)
    if (use.Name == name) return true;
  return false;
}

// The last use wins: "-o a -o b" gives "b"; a use with no values gives "".
std::string TToolArguments::Value(std::string_view name) const {
  std::string value;
  for (const TSwitchUse& use : FSwitches)
    if (use.Name == name) value = use.Values.empty() ? std::string() : use.Values.front();
  return value;
}

// Uses without values are skipped.
std::vector<std::string> TToolArguments::Values(std::string_view name) const {
  std::vector<std::string> values;
  for (const TSwitchUse& use : FSwitches)
    if (use.Name == name && !use.Values.empty()) values.push_back(use.Values.front());
  return values;
}

namespace {

// Nesting beyond this depth raises the "includes itself" error; the depth is the only check made.
constexpr int kMaxCommandFileDepth = 8;

// The value of a switch whose value may be left out: a number of up to four (hexadecimal)
// digits, such as the "FF" of promgen's "-c FF" or the limit of trce's "-u 10".
bool IsShortNumber(std::string_view word) {
  // "FF" and "10" qualify; "12345" is too long. Any of 0-9 and a-f in either case counts.
  if (word.empty() || word.size() > 4) return false;
  for (const char c : word)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

void ParseInto(const TSwitchTable& table, const std::vector<std::string>& words, TToolArguments& arguments, int depth) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // "-" alone, and any word not starting with '-', is a file name.
    if (word.size() < 2 || word.front() != '-') {
      arguments.AddFile(word);
      continue;
    }
    const std::string name = word.substr(1);
    const TSwitch* known = table.Find(name);
    if (known == nullptr) throw EToolError(EToolError::eUsage, "Invalid switch \"" + word + "\".");
    TSwitchUse use{name, {}};
    // Required values are taken as they are, even when they start with '-': "-o -x" gives o the
    // value "-x".
    for (int v = 0; v < known->Values; ++v) {
      if (i + 1 >= words.size())
        throw EToolError(EToolError::eUsage, "The switch \"" + word + "\" needs a value, but none was given.");
      use.Values.push_back(words[++i]);
    }
    if (known->OptionalNumber && i + 1 < words.size() && IsShortNumber(words[i + 1])) use.Values.push_back(words[++i]);
    // The "-f" use itself is not recorded, so Has("f") stays false. The file's switches land at
    // this position, ahead of later command-line switches.
    if (name == "f") {
      if (depth >= kMaxCommandFileDepth)
        throw EToolError(EToolError::eUsage, "The command file \"" + use.Values.front() + "\" includes itself.");
      ParseInto(table, ReadCommandFile(use.Values.front()), arguments, depth + 1);
      continue;
    }
    arguments.AddSwitch(std::move(use));
  }
}

}  // namespace

TToolArguments ParseArguments(const TSwitchTable& table, const std::vector<std::string>& words) {
  TToolArguments arguments;
  ParseInto(table, words, arguments, 0);
  return arguments;
}

std::vector<std::string> ReadCommandFile(const std::string& path) {
  const auto lines = platform::ReadTextLines(path);
  if (!lines) throw EToolError(EToolError::eMissingFile, "Cannot open the command file \"" + path + "\".");
  std::vector<std::string> words;
  for (const std::string& line : *lines) {
    const std::string_view trimmed = text::Trim(line);
    // Blank lines and lines starting with '#' after trimming are skipped.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // The splitter treats its first word as the program name: give it one.
    std::vector<std::string> lineWords = platform::ParseCommandLine("x " + std::string(trimmed));
    words.insert(words.end(), lineWords.begin() + 1, lineWords.end());
  }
  return words;
}

}  // namespace vendortools
