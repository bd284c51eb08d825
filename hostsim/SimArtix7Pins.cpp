/*
 * Reads the boundary-register layout of a BSDL entity through host calls and then answers captures
 * from it. FromEntity sizes the cell list from the boundary length and visits each listed cell. It
 * assigns each one a capture kind and a ball index, keeping one index per ball name regardless of
 * case. ResolveDrives then caches, per ball, the drive the stimulus gives it, and SetStimulus runs
 * it again. Capture loads a shift register at the clock's current time from balls, update values
 * or safe values.
 */
#include "hostsim/SimArtix7Pins.h"

#include <map>

#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/BSDL.h"

namespace {

// The cell functions and bit values by the numbers an entity answers them with.
enum TCellFunctionNumber {
  // The enumerators count from 0 in the same order as the numbers the entity answers with.
  eFunction_Undefined, eFunction_Input, eFunction_Clock, eFunction_Output2, eFunction_Output3,
  eFunction_Control, eFunction_ControlR, eFunction_Internal, eFunction_BiDir, eFunction_ObserveOnly
};
// A safe bit is true only when it equals this value; any other answer reads as false.
constexpr std::int32_t kBitValueOne = 2;

// A cell on a ball whose function the entity could not name is taken as observing the ball.
TSimArtix7Pins::TCapture CaptureOf(std::int32_t function, bool onBall) {
  switch (function) {
    // An undefined cell without a ball has nothing to observe, so it captures its safe value.
    case eFunction_Undefined: return onBall ? TSimArtix7Pins::eCapture_Ball : TSimArtix7Pins::eCapture_Safe;
    case eFunction_Input:
    case eFunction_Clock:
    case eFunction_BiDir:
    case eFunction_ObserveOnly: return TSimArtix7Pins::eCapture_Ball;
    case eFunction_Output2:
    case eFunction_Output3:
    case eFunction_Control:
    case eFunction_ControlR: return TSimArtix7Pins::eCapture_Update;
    // Internal cells and numbers outside the enumeration capture their safe value.
    default: return TSimArtix7Pins::eCapture_Safe;
  }
}

}  // namespace

TSimArtix7Pins TSimArtix7Pins::FromEntity(const TComPtr<IDispatch>& entity) {
  if (!entity) throw EQuillError("no BSDL entity to take the part's pins from");
  const THostObject described(entity);
  const auto length = described.Call<std::int32_t>(BSDLEntityId::GetBoundaryLength);
  // A zero or negative length is rejected before it is used as a vector size.
  if (length <= 0) throw EQuillError("the BSDL entity has no boundary register");
  TSimArtix7Pins pins;
  pins.FCells.resize(static_cast<std::size_t>(length));
  // Names are compared without regard to case, so "a1" and "A1" share one index.
  std::map<std::string, int, text::LessNoCase> balls;
  const auto count = described.Call<std::int32_t>(BSDLEntityId::GetBoundaryCellCount);
  for (std::int32_t i = 0; i < count; ++i) {
    const THostObject cell(described.Call<TComPtr<IDispatch>>(BSDLEntityId::GetBoundaryCell, i));
    const auto number = cell.Call<std::int32_t>(BoundaryCellId::GetCellNumber);
    // A cell number outside the register is skipped without an error.
    if (number < 0 || number >= length) continue;
    TCell& held = pins.FCells[static_cast<std::size_t>(number)];
    const auto pin = cell.Call<TComPtr<IDispatch>>(BoundaryCellId::GetPin);
    const TCapture capture = CaptureOf(cell.Call<std::int32_t>(BoundaryCellId::GetCellFunction), bool(pin));
    // A cell listed twice (an observing cell beside a driving one) captures its ball.
    if (held.Capture == eCapture_Ball && capture != eCapture_Ball) continue;
    held.Capture = capture;
    // A later listing that replaces the capture kind also replaces the safe value.
    held.Safe = cell.Call<std::int32_t>(BoundaryCellId::GetSafeBit) == kBitValueOne;
    if (!pin) continue;
    const auto ball = THostObject(pin).Call<std::string>(ScanPinId::GetPinNumber);
    // A ball seen before keeps its index; a new ball gets the next one, so FBalls stays in the
    // order balls first appear.
    const auto [at, added] = balls.emplace(ball, static_cast<int>(pins.FBalls.size()));
    if (added) pins.FBalls.push_back(ball);
    held.Ball = at->second;
  }
  // This sizes FDrives to the number of balls; BallValue uses `at`, which throws for an index
  // outside it.
  pins.ResolveDrives();
  return pins;
}

int TSimArtix7Pins::BallIndex(std::string_view ball) const {
  for (std::size_t i = 0; i < FBalls.size(); ++i)
    if (text::EqualsNoCase(FBalls[i], ball)) return static_cast<int>(i);
  return -1;
}

void TSimArtix7Pins::SetStimulus(const TSimPinStimulus& stimulus) {
  FStimulus = stimulus;
  ResolveDrives();
}

void TSimArtix7Pins::ResolveDrives() {
  // The drives are rebuilt from empty so that none from an earlier stimulus remain.
  FDrives.assign(FBalls.size(), std::nullopt);
  for (std::size_t i = 0; i < FBalls.size(); ++i)
    if (const TSimPinDrive* drive = FStimulus.Find(FBalls[i])) FDrives[i] = *drive;
}

bool TSimArtix7Pins::BallValue(int ball, bool configured, std::uint64_t ms) const {
  const auto& drive = FDrives.at(static_cast<std::size_t>(ball));
  // An undriven ball reads true (pulled up) while unconfigured and false (pulled down) once
  // configured.
  return drive ? drive->ValueAt(ms) : !configured;
}

void TSimArtix7Pins::Capture(std::deque<bool>& shift, const std::vector<bool>& update, bool configured) const {
  // The time is read once, so every cell captures the same instant.
  const std::uint64_t ms = Now();
  // The loop stops at the shorter of the two lengths; shift bits past the cells stay unchanged.
  for (std::size_t i = 0; i < FCells.size() && i < shift.size(); ++i) {
    const TCell& cell = FCells[i];
    switch (cell.Capture) {
      // A ball-capturing cell with no ball captures its safe value.
      case eCapture_Ball: shift[i] = cell.Ball >= 0 ? BallValue(cell.Ball, configured, ms) : cell.Safe; break;
      // A cell with no update value yet captures false.
      case eCapture_Update: shift[i] = i < update.size() && update[i]; break;
      case eCapture_Safe: shift[i] = cell.Safe; break;
    }
  }
}
