// TSimPinStimulus: what drives the balls of the simulated part, by ball name (pin number, case
// not significant). A ball is held at 0 or 1, runs as a clock (low for the first half of each
// period, starting at virtual time 0) or follows one bit of a counter that counts up every
// period. The text form, one ball a line in a file or an option on the command line:
//   A1 1
//   B2 clock 200          (period in ms of the virtual clock)
//   C3 counter 100 2      (bit 2 of a counter stepping every 100 ms)
// with '#' starting a comment and blank lines ignored; on the command line "A1=1".
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Text.h"

struct TSimPinDrive {
  enum TKind { eLevel, eClock, eCounter };
  TKind Kind = eLevel;
  bool Level = false;          // eLevel
  std::uint64_t PeriodMs = 0;  // eClock, eCounter
  int Bit = 0;                 // eCounter

  bool ValueAt(std::uint64_t ms) const;
  bool operator==(const TSimPinDrive&) const = default;
};

class TSimPinStimulus {
 public:
  // "0", "1", "clock PERIOD_MS", "counter PERIOD_MS BIT"; none when the text is none of them.
  static std::optional<TSimPinDrive> ParseDrive(std::string_view spec);

  // The lines of a stimulus text; a bad line throws EQuillError naming `source`, the line's
  // number and its text. Balls already driven are driven anew.
  void AddText(std::string_view text, const std::string& source);
  // The stimulus file at `path` (EQuillError when unreadable or on a bad line).
  void AddFile(const std::string& path);
  // "BALL=SPEC", as the command line gives it.
  void AddAssignment(std::string_view assignment);
  void Set(std::string_view ball, TSimPinDrive drive) { FDrives[std::string(ball)] = drive; }
  void Clear() { FDrives.clear(); }

  bool Empty() const { return FDrives.empty(); }
  std::size_t Size() const { return FDrives.size(); }
  const TSimPinDrive* Find(std::string_view ball) const;
  // The ball's value at `ms`; none when the stimulus does not drive it.
  std::optional<bool> ValueAt(std::string_view ball, std::uint64_t ms) const;

 private:
  // Adds one line; false when it is neither blank nor a comment nor "BALL SPEC".
  bool AddLine(std::string_view line);

  std::map<std::string, TSimPinDrive, text::LessNoCase> FDrives;
};
