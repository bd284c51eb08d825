/*
 * Prints tool output and keeps every line in a transcript, even when quiet, for the log files.
 * Message counts errors, and counts warnings and critical warnings together. It then chooses a
 * form: the bracketed style prints one unwrapped line. The classic style goes through WrapText at
 * 80 columns with a three-blank continuation indent.
 */
#include "hostsim/vendortools/ToolConsole.h"

#include <cstdio>

namespace vendortools {

namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::string_view kContinuation = "   ";

const char* ClassText(TToolConsole::TClass kind) {
  switch (kind) {
    case TToolConsole::eError: return "ERROR";
    case TToolConsole::eCriticalWarning: return "CRITICAL WARNING";
    case TToolConsole::eWarning: return "WARNING";
    case TToolConsole::eInfo: return "INFO";
  }
  // Reached only for a value outside the four enumerators.
  return "INFO";
}

}  // namespace

// A word longer than width still goes whole onto its own line, since a break happens only when the
// line already holds a word. Blanks before the first word and after the last are dropped. Example:
// width 10 on "aa  bb cccccc" gives "aa  bb" and then "   cccccc". The indent counts toward the
// width.
std::vector<std::string> WrapText(std::string_view text, std::size_t width, std::string_view indent) {
  // Words keep the blanks written before them (two after a full stop stay two) unless they
  // start a line.
  std::vector<std::string> lines;
  std::string line;
  bool lineHasWord = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t wordStart = text.find_first_not_of(' ', at);
    if (wordStart == std::string_view::npos) break;
    std::size_t wordEnd = text.find(' ', wordStart);
    if (wordEnd == std::string_view::npos) wordEnd = text.size();
    const std::string_view blanks = text.substr(at, wordStart - at);
    const std::string_view word = text.substr(wordStart, wordEnd - wordStart);
    at = wordEnd;
    if (lineHasWord && line.size() + blanks.size() + word.size() > width) {
      lines.push_back(line);
      line = indent;
      lineHasWord = false;
    }
    if (lineHasWord) line += blanks;
    line += word;
    lineHasWord = true;
  }
  if (lineHasWord) lines.push_back(line);
  return lines;
}

void TToolConsole::Line(std::string_view text) {
  // Recorded before the quiet check, so a quiet run still fills the transcript.
  FTranscript.emplace_back(text);
  if (FQuiet) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void TToolConsole::Message(TClass kind, int number, std::string_view text) { Message(kind, FSource, number, text); }

void TToolConsole::Message(TClass kind, std::string_view source, int number, std::string_view text) {
  // Counts happen even when quiet; info messages are not counted.
  if (kind == eError) ++FErrors;
  if (kind == eWarning || kind == eCriticalWarning) ++FWarnings;
  if (FStyle == eBracketed) {
    Line(std::string(ClassText(kind)) + ": [" + std::string(source) + "-" + std::to_string(number) + "] " + std::string(text));
    return;
  }
  const std::string whole =
      std::string(ClassText(kind)) + ":" + std::string(source) + ":" + std::to_string(number) + " - " + std::string(text);
  // Example first line: "WARNING:Map:284 - text"; later lines start with three blanks.
  for (const std::string& line : WrapText(whole, kLineWidth, kContinuation)) Line(line);
}

std::string TToolConsole::TranscriptText() const {
  std::string all;
  for (const std::string& line : FTranscript) all += line + "\n";
  return all;
}

}  // namespace vendortools
