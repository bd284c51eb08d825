/*
 * Parses pin stimulus text into drives kept per ball and evaluates them at a virtual time.
 * AddText, AddFile and AddAssignment all end in ParseDrive and Set, so a ball given twice keeps
 * its last drive. ValueAt looks the ball up and asks its drive.
 */
#include "hostsim/SimPinStimulus.h"

#include <vector>

#include "host/QuillError.h"
#include "platform/Files.h"

namespace {

// The words of `s` separated by blanks.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && text::IsSpace(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !text::IsSpace(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::optional<std::uint64_t> PositiveNumber(std::string_view word) {
  const auto value = text::ParseInt(word);
  // Zero, negatives and text that is not a number all give none.
  if (!value || *value <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(*value);
}

// The text without its comment and surrounding blanks.
std::string_view Content(std::string_view line) {
  // Everything from the first '#' is dropped before trimming, so "A1 1 # reset" becomes "A1 1".
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  return text::Trim(line);
}

}  // namespace

bool TSimPinDrive::ValueAt(std::uint64_t ms) const {
  switch (Kind) {
    case eLevel: return Level;
    // With PeriodMs 200, times 0..99 give false and 100..199 give true; a period of 3 is low only
    // at 0.
    case eClock: return ms % PeriodMs >= PeriodMs / 2;
    // The counter is the number of whole periods elapsed: with PeriodMs 100, Bit 2 and ms 450 it
    // is 4, binary 100, so the result is true.
    case eCounter: return ((ms / PeriodMs) >> Bit & 1u) != 0;
  }
  return false;
}

std::optional<TSimPinDrive> TSimPinStimulus::ParseDrive(std::string_view spec) {
  const auto words = Words(spec);
  if (words.size() == 1 && (words[0] == "0" || words[0] == "1"))
    return TSimPinDrive{TSimPinDrive::eLevel, words[0] == "1", 0, 0};
  if (words.size() == 2 && text::EqualsNoCase(words[0], "clock")) {
    const auto period = PositiveNumber(words[1]);
    // A period of 1 is refused, because its half would be 0 and the pin would never go low.
    if (period && *period >= 2) return TSimPinDrive{TSimPinDrive::eClock, false, *period, 0};
  }
  if (words.size() == 3 && text::EqualsNoCase(words[0], "counter")) {
    const auto period = PositiveNumber(words[1]);
    const auto bit = text::ParseInt(words[2]);
    if (period && bit && *bit >= 0 && *bit < 64)
      return TSimPinDrive{TSimPinDrive::eCounter, false, *period, static_cast<int>(*bit)};
  }
  return std::nullopt;
}

bool TSimPinStimulus::AddLine(std::string_view line) {
  const std::string_view content = Content(line);
  if (content.empty()) return true;
  std::size_t split = 0;
  while (split < content.size() && !text::IsSpace(content[split])) ++split;
  const auto drive = ParseDrive(content.substr(split));
  if (!drive) return false;
  Set(content.substr(0, split), *drive);
  return true;
}

void TSimPinStimulus::AddText(std::string_view text, const std::string& source) {
  int number = 0;
  for (std::string_view line : text::Split(text, '\n')) {
    ++number;
    // A trailing carriage return is cut so CRLF text parses. Lines before a bad one are already
    // set when it throws.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!AddLine(line))
      throw EQuillError(source + ":" + std::to_string(number) +
                        ": not a pin stimulus (BALL 0|1|clock MS|counter MS BIT): '" + std::string(line) + "'");
  }
}

void TSimPinStimulus::AddFile(const std::string& path) {
  const auto lines = platform::ReadTextLines(path);
  if (!lines) throw EQuillError("cannot read the pin stimulus file '" + path + "'");
  std::string text;
  // The lines are joined back with newlines so AddText can number them and name the file in its
  // errors.
  for (const std::string& line : *lines) text += line + '\n';
  AddText(text, path);
}

void TSimPinStimulus::AddAssignment(std::string_view assignment) {
  const auto equals = assignment.find('=');
  const bool split = equals != std::string_view::npos;
  const std::string_view ball = split ? text::Trim(assignment.substr(0, equals)) : std::string_view();
  const auto drive = split ? ParseDrive(assignment.substr(equals + 1)) : std::nullopt;
  // Splits at the first '='. The ball must be non-empty and free of blanks, tabs and '#', as in
  // "B2=clock 200".
  if (ball.empty() || ball.find_first_of(" \t#") != std::string_view::npos || !drive)
    throw EQuillError("--pin takes BALL=0|1|\"clock MS\"|\"counter MS BIT\", not '" + std::string(assignment) + "'");
  Set(ball, *drive);
}

const TSimPinDrive* TSimPinStimulus::Find(std::string_view ball) const {
  const auto found = FDrives.find(ball);
  return found != FDrives.end() ? &found->second : nullptr;
}

std::optional<bool> TSimPinStimulus::ValueAt(std::string_view ball, std::uint64_t ms) const {
  const TSimPinDrive* drive = Find(ball);
  if (drive == nullptr) return std::nullopt;
  return drive->ValueAt(ms);
}
