/*
 * Implements a chain device's TAP behaviour. Clock does the current state's capture or shift
 * action, advances the TAP and, only on a state change, lets Enter apply Update-IR, Update-DR or
 * Test-Logic-Reset. ShiftRun covers many Shift-xR edges in one call with the same bit order as
 * single Clock edges, sending DR runs to the overridable ShiftDRRun. ShiftThroughOneBit is the
 * word-wide one-bit delay that bypass runs use. FIrShift and FInstruction are shared by the
 * edge-by-edge path and the run path.
 */
#include "hostsim/SimChainDevice.h"

#include <algorithm>
#include <stdexcept>

#include "hostsim/SimBitRun.h"

namespace {

// Bit 0 of a run is the lowest bit of word 0; for example i = 70 reads bit 6 of word 1.
bool BitOf(const std::uint64_t* words, std::size_t i) { return ((words[i / 64] >> (i % 64)) & 1u) != 0; }

}  // namespace

TSimChainDevice::TSimChainDevice(int irLength) : FIrLength(irLength) {
  // Capping the length at 31 keeps `1u << FIrLength` in BypassInstruction inside 32 bits, and a
  // minimum of 2 leaves room for the captured 01.
  if (irLength < 2 || irLength > 31) throw std::invalid_argument("instruction length out of range");
  FInstruction = BypassInstruction();
}

bool TSimChainDevice::Tdo() const {
  switch (FTap.State()) {
    // In Shift-IR, the lowest IR bit is on TDO; states that do not shift drive 0.
    case eTap_ShiftIR: return (FIrShift & 1u) != 0;
    case eTap_ShiftDR: return DrTdo();
    default: return false;
  }
}

void TSimChainDevice::Clock(bool tms, bool tdi) {
  // The state is taken before the TAP moves, so the action and OnTck both see the state the edge
  // happened in.
  const TapState state = FTap.State();
  OnTck(state);
  switch (state) {
    // Masking to the IR length keeps bits of a wider CaptureIR value out of the register.
    case eTap_CaptureIR: FIrShift = CaptureIR() & BypassInstruction(); break;
    // The lowest bit leaves toward TDO and tdi enters at the top bit, so after FIrLength edges the
    // first bit shifted in sits at bit 0.
    case eTap_ShiftIR: FIrShift = (FIrShift >> 1) | (static_cast<std::uint32_t>(tdi) << (FIrLength - 1)); break;
    case eTap_CaptureDR: CaptureDR(); break;
    case eTap_ShiftDR: ShiftDR(tdi); break;
    default: break;
  }
  FTap.Clock(tms);
  // Because this fires only on a change, holding TMS high in Test-Logic-Reset does not reload the
  // reset instruction on every edge.
  if (FTap.State() != state) Enter(FTap.State());
}

void TSimChainDevice::ShiftRun(const std::uint64_t* tdi, std::size_t count, std::uint64_t* tdo) {
  const TapState state = FTap.State();
  if (!TSimTap::IsShift(state)) throw std::logic_error("a shift run outside Shift-DR and Shift-IR");
  // Data-register runs use the virtual ShiftDRRun so a subclass can shift a word at a time.
  if (state == eTap_ShiftDR) return ShiftDRRun(tdi, count, tdo);
  // Output bits are ORed in below, so the words must start at zero.
  std::fill(tdo, tdo + TSimBitRun::WordsFor(count), 0);
  for (std::size_t i = 0; i < count; ++i) {
    // Each bit is read before its edge, as Tdo() followed by Clock would give it.
    tdo[i / 64] |= static_cast<std::uint64_t>(FIrShift & 1u) << (i % 64);
    OnTck(eTap_ShiftIR);
    FIrShift = (FIrShift >> 1) | (static_cast<std::uint32_t>(BitOf(tdi, i)) << (FIrLength - 1));
  }
}

void TSimChainDevice::ShiftDRRun(const std::uint64_t* tdi, std::size_t count, std::uint64_t* tdo) {
  std::fill(tdo, tdo + TSimBitRun::WordsFor(count), 0);
  for (std::size_t i = 0; i < count; ++i) {
    tdo[i / 64] |= static_cast<std::uint64_t>(DrTdo()) << (i % 64);
    OnTck(eTap_ShiftDR);
    ShiftDR(BitOf(tdi, i));
  }
}

// For example, held = 1 and tdi = 0b0110 with count 4 give tdo = 0b1101, and held becomes tdi bit
// 3, which is 0.
void TSimChainDevice::ShiftThroughOneBit(bool& held, const std::uint64_t* tdi, std::size_t count, std::uint64_t* tdo) {
  if (count == 0) return;
  const std::size_t words = TSimBitRun::WordsFor(count);
  std::uint64_t carry = held ? 1u : 0u;
  for (std::size_t w = 0; w < words; ++w) {
    const std::uint64_t in = tdi[w];
    tdo[w] = (in << 1) | carry;
    // The top bit of each input word becomes bit 0 of the next output word.
    carry = in >> 63;
  }
  const std::size_t tail = count % 64;
  // Clears the bits past count in the last word; a tail of 0 means that word is full.
  if (tail != 0) tdo[words - 1] &= (std::uint64_t{1} << tail) - 1;
  // The last bit shifted in stays in the register for the next run.
  held = BitOf(tdi, count - 1);
}

void TSimChainDevice::PowerOn() {
  FTap.Force(eTap_TestLogicReset);
  // The forced state does not go through Clock's change check, so the reset is applied here.
  Enter(eTap_TestLogicReset);
}

void TSimChainDevice::Enter(TapState state) {
  switch (state) {
    case eTap_TestLogicReset:
      FInstruction = ResetInstruction();
      OnTestLogicReset();
      OnInstruction(FInstruction);
      break;
    case eTap_UpdateIR:
      // The bits shifted in through Shift-IR become the instruction.
      FInstruction = FIrShift;
      OnInstruction(FInstruction);
      break;
    case eTap_UpdateDR: UpdateDR(); break;
    default: break;
  }
}
