// TSimArtix7Pins: the balls of the simulated part and the cells of its boundary register, as
// the part's BSDL entity lays them out (cell 0 next to TDO). It says what each cell captures:
// an input, clock, observe-only or bidirectional cell the value on its ball, an output or
// control cell what was last preloaded or updated, any other cell its safe value.
//
// A ball reads what the stimulus drives on it at the virtual time of the capture; a ball the
// stimulus leaves alone reads its pull state: pulled up while the part is unconfigured, pulled
// down once it is configured.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/ComPtr.h"
#include "hostsim/SimPinStimulus.h"

class TSimArtix7Pins {
 public:
  enum TCapture { eCapture_Ball, eCapture_Update, eCapture_Safe };
  struct TCell {
    TCapture Capture = eCapture_Safe;
    int Ball = -1;  // index into Balls(), -1 for a cell without a ball
    bool Safe = false;
  };

  TSimArtix7Pins() = default;
  // The cell map of `entity`, a BSDL entity object read through its host members. Throws
  // EQuillError when the entity does not answer them.
  static TSimArtix7Pins FromEntity(const TComPtr<IDispatch>& entity);

  int Length() const { return static_cast<int>(FCells.size()); }
  const std::vector<TCell>& Cells() const { return FCells; }
  const std::vector<std::string>& Balls() const { return FBalls; }
  // Index of `ball` (case not significant), -1 when the part has no such ball.
  int BallIndex(std::string_view ball) const;

  void SetStimulus(const TSimPinStimulus& stimulus);
  const TSimPinStimulus& Stimulus() const { return FStimulus; }
  // The virtual time in ms the balls are read at (0 until set).
  void SetClock(std::function<std::uint64_t()> clock) { FClock = std::move(clock); }
  std::uint64_t Now() const { return FClock ? FClock() : 0; }

  bool BallValue(int ball, bool configured, std::uint64_t ms) const;
  // Loads the shift register `shift` as a capture does at the clock's time; `update` holds what
  // was last preloaded or updated.
  void Capture(std::deque<bool>& shift, const std::vector<bool>& update, bool configured) const;

 private:
  void ResolveDrives();

  std::vector<TCell> FCells;
  std::vector<std::string> FBalls;
  TSimPinStimulus FStimulus;
  std::vector<std::optional<TSimPinDrive>> FDrives;  // by ball; none where the stimulus leaves it alone
  std::function<std::uint64_t()> FClock;
};
