// What a stand-in tool prints: plain lines and messages in the vendor's form
// ("WARNING:Map:284 - text"), wrapped at 80 columns over continuation lines indented by three
// blanks, as the vendor's tools wrap them. Everything printed is also kept for the tool's log
// file. A quiet console keeps the lines without printing them (while a real log is replayed).
// The batch tool prints its messages in its own form instead: "ERROR: [Common 17-170] text", one
// line, never wrapped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vendortools {

class TToolConsole {
 public:
  enum TClass { eError, eCriticalWarning, eWarning, eInfo };
  enum TStyle { eClassic, eBracketed };

  explicit TToolConsole(std::string messageSource, TStyle style = eClassic)
      : FSource(std::move(messageSource)), FStyle(style) {}

  void SetQuiet(bool quiet) { FQuiet = quiet; }
  void Line(std::string_view text = "");
  // Keeps lines printed elsewhere in the transcript without printing them again.
  void Keep(const std::vector<std::string>& lines) { FTranscript.insert(FTranscript.end(), lines.begin(), lines.end()); }
  // A message of this tool ("<class>:<source>:<number> - <text>").
  void Message(TClass kind, int number, std::string_view text);
  // A message of another part of the tool chain, such as "PhysDesignRules" or "Timing".
  void Message(TClass kind, std::string_view source, int number, std::string_view text);

  int Errors() const { return FErrors; }
  int Warnings() const { return FWarnings; }
  const std::vector<std::string>& Transcript() const { return FTranscript; }
  std::string TranscriptText() const;

 private:
  std::string FSource;
  TStyle FStyle;
  bool FQuiet = false;
  int FErrors = 0;
  int FWarnings = 0;
  std::vector<std::string> FTranscript;
};

// `text` broken at blanks into lines of at most `width` characters; the second and later lines
// start with `indent`.
std::vector<std::string> WrapText(std::string_view text, std::size_t width, std::string_view indent);

}  // namespace vendortools
