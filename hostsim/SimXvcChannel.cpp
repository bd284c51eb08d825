/*
 * Turns each host chain member into TMS and TDI bits gathered in FTms and FTdi, which SendGathered
 * ships to the connection at each send point. Members check the channel and TAP state, build their
 * bits in FIn, then move them into the buffers through Clock, Walk and ShiftRun, which keep FState
 * in step with the chain. Members that return TDO wrap their bits in BeginCapture and EndCapture,
 * then read FCapture at the CapturePosition taken before shifting. The constructor scans the chain
 * first, and that scan leaves every device in BYPASS, which the padding for data and instructions
 * assumes.
 */
#include "hostsim/SimXvcChannel.h"

#include <algorithm>

#include "host/Variant.h"
#include "host/contract/JTag.h"
#include "hostsim/SimBitText.h"
#include "hostsim/SimTap.h"

namespace {

// Masks off the top four bits, so two IDCODEs differing only there count as the same part.
constexpr std::uint32_t kIdCodeRevisionMask = 0x0FFFFFFFu;
constexpr std::size_t kIdCodeBits = 32;
// Room in a capture for the walks into and out of the shift state around the bits shifted.
constexpr std::size_t kWalkSlack = 64;
// Longer than every instruction register of the longest chain together.
constexpr std::size_t kInstructionFlush = static_cast<std::size_t>(TSimXvcChannel::kMaxDevices) * 32;

// Allows 0 through 2^26 bits; a negative count would otherwise become huge when cast to size_t.
void RequireCount(std::int32_t count) {
  if (count < 0 || count > (1 << 26)) throw EQuillError("bit count out of range: " + std::to_string(count));
}

// Eight upper-case hex digits after 0x make ten characters, plus the terminator, in 11 bytes.
std::string Hex(std::uint32_t value) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

}  // namespace

TSimXvcChannel::TSimXvcChannel(std::unique_ptr<TSimXvcConnection> connection, std::uint32_t partIdCode,
                               int partIrLength)
    : FConnection(std::move(connection)) {
  // Each buffer holds one server vector, and the gathering members fill it up to MaxBitsPerShift
  // before sending.
  FTms.Assign(FConnection->MaxBitsPerShift());
  FTdi.Assign(FConnection->MaxBitsPerShift());
  // Runs at once, so a constructed channel knows its chain; a throw here fails construction.
  ScanChain(partIdCode, partIrLength);
}

HRESULT STDMETHODCALLTYPE TSimXvcChannel::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                                 VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) {
  static const TDispatchTable<TSimXvcChannel> table{
      {JTagChannelId::Open, Op<&TSimXvcChannel::Open>},
      {JTagChannelId::Close, Op<&TSimXvcChannel::Close>},
      {JTagChannelId::GetDevice, Op<&TSimXvcChannel::GetDevice>},
      {JTagChannelId::ResetChain, Op<&TSimXvcChannel::ResetChain>},
      {JTagChannelId::ShiftBits, Op<&TSimXvcChannel::ShiftBits>},
      {JTagChannelId::ShiftBitString, Op<&TSimXvcChannel::ShiftBitText>},
      {JTagChannelId::ShiftData, Op<&TSimXvcChannel::ShiftData>},
      {JTagChannelId::ShiftDataRead, Op<&TSimXvcChannel::ShiftDataRead>},
      {JTagChannelId::ShiftBitStringRead, Op<&TSimXvcChannel::ShiftBitStringRead>},
      {JTagChannelId::ShiftInstruction, Op<&TSimXvcChannel::ShiftInstruction>},
      {JTagChannelId::ScanData, Op<&TSimXvcChannel::ScanData>},
      {JTagChannelId::SetInstruction, Op<&TSimXvcChannel::SetInstruction>},
      {JTagChannelId::ScanInstruction, Op<&TSimXvcChannel::ScanInstruction>},
      {JTagChannelId::MoveState, Op<&TSimXvcChannel::MoveState>},
      {JTagChannelId::GotoState, Op<&TSimXvcChannel::GotoState>},
      {JTagChannelId::ClockTMS, Op<&TSimXvcChannel::ClockTMS>},
      {JTagChannelId::GetPort, Op<&TSimXvcChannel::GetPort>},
  };
  // Ids not in the table fall through to TDispatchObject::Invoke.
  HRESULT status = E_NOTIMPL;
  if (table.Dispatch(*this, id, params, result, status)) return status;
  return TDispatchObject::Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
}

// ---- the chain as the cable sees it

void TSimXvcChannel::ScanChain(std::uint32_t partIdCode, int partIrLength) {
  FIdCodes = ScanIdCodes();
  const int total = ScanInstructionLength();
  int parts = 0;
  // FPartPosition keeps the first match, the lowest index and nearest TDI, while parts counts
  // every match.
  for (std::size_t p = 0; p < FIdCodes.size(); ++p) {
    if ((FIdCodes[p] & kIdCodeRevisionMask) != (partIdCode & kIdCodeRevisionMask)) continue;
    if (FPartPosition < 0) FPartPosition = static_cast<int>(p);
    ++parts;
  }
  if (FPartPosition < 0) {
    std::string found;
    for (const std::uint32_t id : FIdCodes) found += (found.empty() ? "" : ", ") + (id == 0 ? "no IDCODE" : Hex(id));
    throw EQuillError("the chain behind the XVC server " + FConnection->Server() + " has no part of IDCODE " +
                      Hex(partIdCode & kIdCodeRevisionMask) + " (found " + found + ")");
  }
  const int others = static_cast<int>(FIdCodes.size()) - parts;
  const int rest = total - parts * partIrLength;
  // The other devices must split the remainder evenly, at least 2 bits each. Take 3 devices, 2 of
  // them the part with 6-bit registers: a total of 20 leaves rest 8 for the third device, while a
  // total of 13 leaves rest 1 and throws.
  if (rest < 0 || (others == 0 && rest != 0) || (others > 0 && (rest % others != 0 || rest / others < 2)))
    throw EQuillError("cannot tell the instruction lengths of the chain behind the XVC server " +
                      FConnection->Server() + ": " + std::to_string(total) + " bits for " +
                      std::to_string(FIdCodes.size()) + " devices");
  FIrLengths.clear();
  for (const std::uint32_t id : FIdCodes)
    FIrLengths.push_back((id & kIdCodeRevisionMask) == (partIdCode & kIdCodeRevisionMask) ? partIrLength
                                                                                             : rest / others);
}

// Test-Logic-Reset selects IDCODE (or BYPASS, one 0 bit) in every device; ones shifted in behind
// them come out as the all-ones word that ends the list.
std::vector<std::uint32_t> TSimXvcChannel::ScanIdCodes() {
  // Room for 64 IDCODEs of 32 bits plus the all-ones word that ends the list: 65 × 32 = 2080 bits.
  const std::size_t count = (kMaxDevices + 1) * kIdCodeBits;
  ResetTap();
  Walk(eTap_ShiftDR);
  BeginCapture(count);
  const std::size_t at = CapturePosition();
  FIn.Assign(count);
  // Fills 64 bits at a time; 2080 bits are 32 full chunks and a last one of 32.
  for (std::size_t i = 0; i < count; i += 64) FIn.OrBits(i, ~std::uint64_t{0}, std::min<std::size_t>(64, count - i));
  ShiftRun(FIn, true);
  Walk(eTap_RunTestIdle);
  EndCapture();
  std::vector<std::uint32_t> fromTdo;
  for (std::size_t i = 0; i < count;) {
    // A 0 out of TDO is a one-bit BYPASS register, recorded as IDCODE 0; a 1 starts a 32-bit
    // IDCODE.
    if (!FCapture.Bit(at + i)) {
      fromTdo.push_back(0);
      ++i;
      continue;
    }
    // A word cut off by the end of the capture cannot be read.
    if (i + kIdCodeBits > count) break;
    const auto id = static_cast<std::uint32_t>(FCapture.Bits(at + i, kIdCodeBits));
    if (id == 0xFFFFFFFFu) {
      // All ones straight away means no device answered.
      if (fromTdo.empty()) break;
      // Bits arrive from the device nearest TDO first; reversing puts position 0 nearest TDI.
      return {fromTdo.rbegin(), fromTdo.rend()};
    }
    fromTdo.push_back(id);
    i += kIdCodeBits;
  }
  // Reached when the capture ends without the all-ones word; 2080 zero bits, for instance, give
  // 2080 zero entries and the "more than" message.
  throw EQuillError("no JTAG chain answers behind the XVC server " + FConnection->Server() +
                    (fromTdo.empty() ? std::string(" (TDO stays high)") : " (more than " + std::to_string(kMaxDevices) + " devices or TDO stuck low)"));
}

// Zeros, then ones: the first one out after the zeros went through every instruction register.
// The registers end up all ones, BYPASS, so nothing but BYPASS is ever loaded by the scan.
int TSimXvcChannel::ScanInstructionLength() {
  Walk(eTap_ShiftIR);
  // Twice the flush: the first half fills every register with zeros, and the second half, all
  // ones, pushes them out.
  BeginCapture(2 * kInstructionFlush);
  const std::size_t at = CapturePosition();
  FIn.Assign(2 * kInstructionFlush);
  // Only the second half is set; Assign leaves the first half 0.
  for (std::size_t i = 0; i < kInstructionFlush; i += 64) FIn.OrBits(kInstructionFlush + i, ~std::uint64_t{0}, 64);
  ShiftRun(FIn, true);
  Walk(eTap_RunTestIdle);
  EndCapture();
  // The zeros loaded by the first half come out first, so the first 1 in the second half is the
  // first one shifted in, after exactly the total length. A 10-bit chain shows it at index 2048 +
  // 10 and returns 10.
  for (std::size_t i = kInstructionFlush; i < 2 * kInstructionFlush; ++i)
    if (FCapture.Bit(at + i)) return static_cast<int>(i - kInstructionFlush);
  throw EQuillError("the instruction registers behind the XVC server " + FConnection->Server() +
                    " do not pass the bits through");
}

// ---- gathering and sending

void TSimXvcChannel::Lost(const EQuillError& failure) {
  // Keeps only the first reason, which RequireOpen and Open then throw for every later member.
  if (FFailure.empty()) FFailure = failure.what();
  // Drops the unsent bits and ends any capture, so the next send starts from an empty message.
  FGathered = 0;
  FCapturing = false;
  FTms.Assign(FConnection->MaxBitsPerShift());
  FTdi.Assign(FConnection->MaxBitsPerShift());
}

void TSimXvcChannel::SendGathered() {
  if (FGathered == 0) return;
  try {
    // This message's TDO lands in FCapture after the FCaptureSent bits of earlier messages in the
    // same capture.
    FConnection->Shift(FTms, FTdi, 0, FGathered, FCapturing ? &FCapture : nullptr, FCaptureSent);
  } catch (const EQuillError& failure) {
    Lost(failure);
    throw;
  }
  // Counted only while capturing, so CapturePosition stays the FCapture index of the next gathered
  // bit.
  if (FCapturing) FCaptureSent += FGathered;
  FGathered = 0;
  // Fresh zeroed buffers are needed because the gathering members only set or OR bits, so
  // leftovers would reach the next message.
  FTms.Assign(FConnection->MaxBitsPerShift());
  FTdi.Assign(FConnection->MaxBitsPerShift());
}

void TSimXvcChannel::WaitForReplies() {
  try {
    FConnection->Drain();
  } catch (const EQuillError& failure) {
    Lost(failure);
    throw;
  }
}

void TSimXvcChannel::BeginCapture(std::size_t bits) {
  // Sized for the bits gathered but not yet sent, which go out in the same message and are
  // captured too, plus the member's bits and 64 for TAP walks.
  FCapture.Assign(FGathered + bits + kWalkSlack);
  FCaptureSent = 0;
  FCapturing = true;
}

void TSimXvcChannel::EndCapture() {
  // Sends the rest, then waits, so the whole capture is in before the caller reads FCapture.
  SendGathered();
  WaitForReplies();
  FCapturing = false;
}

void TSimXvcChannel::Clock(bool tms, bool tdi) {
  // Sends before a full buffer would overflow, so this bit always has room.
  if (FGathered == FConnection->MaxBitsPerShift()) SendGathered();
  if (tms) FTms.SetBit(FGathered, true);
  if (tdi) FTdi.SetBit(FGathered, true);
  ++FGathered;
  // Walk, RequireState and ShiftRun all rely on FState matching the chain after every clock.
  FState = TSimTap::Next(FState, tms);
}

void TSimXvcChannel::ResetTap() {
  // Five clocks with TMS high reach Test-Logic-Reset from any state, including an unknown one.
  for (int i = 0; i < 5; ++i) Clock(true, false);
  FState = eTap_TestLogicReset;
}

void TSimXvcChannel::Walk(TapState to) {
  // With no known state there is no path to walk, so the TAP is reset first.
  if (FState == eTap_Undefined) ResetTap();
  // TDI is held low during walks; PathTms gives the TMS levels as '0' and '1' characters.
  for (const char tms : TSimTap::PathTms(FState, to)) Clock(tms == '1', false);
}

void TSimXvcChannel::ShiftRun(const TSimBitRun& bits, bool exitShift) {
  const std::size_t count = bits.Size();
  const std::size_t room = FConnection->MaxBitsPerShift();
  for (std::size_t done = 0; done < count;) {
    // The send comes before each chunk, never after, so the last bit stays in the buffer for the
    // exit below to set its TMS.
    if (FGathered == room) SendGathered();
    // Takes what fits in the current message: with room 1024, 1000 gathered and 100 to go, 24 go
    // now, then after a send 76.
    const std::size_t n = std::min(room - FGathered, count - done);
    for (std::size_t i = 0; i < n; i += 64) {
      const std::size_t k = std::min<std::size_t>(64, n - i);
      FTdi.OrBits(FGathered + i, bits.Bits(done + i, k), k);
    }
    FGathered += n;
    done += n;
  }
  // An empty run has no bit to carry the exit, so the state stays put.
  if (exitShift && count > 0) {
    FTms.SetBit(FGathered - 1, true);
    FState = TSimTap::Next(FState, true);
  }
}

// ---- the members

void TSimXvcChannel::RequireOpen() const {
  // A connection failure outranks the open flag, so after Lost every member reports the
  // connection's reason.
  if (!FFailure.empty()) throw EQuillError(FFailure);
  if (!FOpen) throw EQuillError("the chain is not open");
}

void TSimXvcChannel::RequireState(TapState state, const char* member) const {
  if (FState != state)
    throw EQuillError(std::string(member) + " called in TAP state " + std::to_string(FState) + ", expected " +
                      std::to_string(state));
}

std::size_t TSimXvcChannel::Position(std::int32_t index) const {
  // Valid indexes run from 0 to the device count minus one, nearest TDI first.
  if (index < 0 || static_cast<std::size_t>(index) >= FIrLengths.size())
    throw EQuillError("no device at chain position " + std::to_string(index));
  return static_cast<std::size_t>(index);
}

bool TSimXvcChannel::Open() {
  // Throws after a failure; otherwise it may be called again after Close.
  if (!FFailure.empty()) throw EQuillError(FFailure);
  FOpen = true;
  return true;
}

// Everything gathered reaches the cable before Close returns. After a failure there is nothing
// left to send: Close only ends the sequence.
void TSimXvcChannel::Close() {
  // Cleared first, so the channel ends up closed even if the send below throws.
  FOpen = false;
  if (!FFailure.empty()) return;
  SendGathered();
  WaitForReplies();
}

// The reset goes out at once: the plug-in waits for the chain to settle after it, and that
// wait is only worth anything once the cable has driven the reset.
void TSimXvcChannel::ResetChain() {
  RequireOpen();
  ResetTap();
  SendGathered();
}

void TSimXvcChannel::ShiftBits(std::int32_t value, std::int32_t count, bool exitShift) {
  RequireOpen();
  RequireCount(count);
  // Either shift state will do; the caller must have walked there.
  if (!TSimTap::IsShift(FState)) throw EQuillError("ShiftBits outside a shift state");
  FIn.Assign(static_cast<std::size_t>(count));
  // Only the low min(count, 32) bits come from value, so count 40 sends value's 32 bits, then 8
  // zeros.
  if (count > 0) FIn.OrBits(0, static_cast<std::uint32_t>(value), static_cast<std::size_t>(std::min(count, 32)));
  ShiftRun(FIn, exitShift);
}

// The configuration stream arrives as millions of short texts: one that fits in the message
// being gathered is packed straight into it.
template <class Char>
void TSimXvcChannel::ShiftText(std::basic_string_view<Char> bits, bool exitShift) {
  RequireOpen();
  if (!TSimTap::IsShift(FState)) throw EQuillError("ShiftBitString outside a shift state");
  // Empties a full message so the fit test below sees room.
  if (FGathered == FConnection->MaxBitsPerShift()) SendGathered();
  // A text that fits goes straight into FTdi; a longer or empty one takes the FIn path, which can
  // split it across messages.
  if (!bits.empty() && bits.size() <= FConnection->MaxBitsPerShift() - FGathered) {
    if (!PackBitText(bits, FTdi, FGathered)) {
      // PackBitText may have set bits before the bad digit; clearing them, with FGathered not
      // advanced, leaves the message as it was.
      for (std::size_t i = 0; i < bits.size(); ++i) FTdi.SetBit(FGathered + i, false);
      throw EQuillError("ShiftBitString: not a binary digit in the bit text");
    }
    FGathered += bits.size();
    if (exitShift) {
      FTms.SetBit(FGathered - 1, true);
      FState = TSimTap::Next(FState, true);
    }
    return;
  }
  FIn.Assign(bits.size());
  if (!PackBitText(bits, FIn, 0)) throw EQuillError("ShiftBitString: not a binary digit in the bit text");
  ShiftRun(FIn, exitShift);
}

void TSimXvcChannel::ShiftBitText(const TSimBitText& bits, bool exitShift) {
  // The wide text is used whenever its view has data, the narrow one otherwise.
  if (bits.Wide.data() != nullptr) ShiftText(bits.Wide, exitShift);
  else ShiftText(std::string_view(bits.Narrow), exitShift);
}

// The devices nearer TDO come first: the first bits shifted travel furthest.
void TSimXvcChannel::DataBitsFor(std::size_t position, std::uint32_t value, std::int32_t count,
                                 TSimBitRun& bits) const {
  // The other devices are taken as one-bit BYPASS registers, as InstructionBitsFor leaves them.
  // Devices nearer TDO take the first DataOffsetOf bits, and those nearer TDI take the last
  // position bits. With 3 devices, position 1 and count 8, that is 1 + 8 + 1 = 10 bits, with value
  // in bits 1 to 8.
  bits.Assign(DataOffsetOf(position) + static_cast<std::size_t>(count) + position);
  if (count > 0) bits.OrBits(DataOffsetOf(position), value, static_cast<std::size_t>(std::min(count, 32)));
}

std::size_t TSimXvcChannel::InstructionOffsetOf(std::size_t position) const {
  std::size_t offset = 0;
  // Sums the registers nearer TDO, whose bits are shifted before the target's; lengths 6, 8, 4 at
  // position 0 give 12.
  for (std::size_t p = position + 1; p < FIrLengths.size(); ++p) offset += static_cast<std::size_t>(FIrLengths[p]);
  return offset;
}

void TSimXvcChannel::InstructionBitsFor(std::size_t position, std::uint32_t instruction, TSimBitRun& bits) const {
  bits.Assign(TotalInstructionLength());
  std::size_t at = 0;
  // Runs from the device nearest TDO down to position 0, since the first bits shifted end up
  // nearest TDO.
  for (std::size_t p = FIrLengths.size(); p-- > 0;) {
    const auto length = static_cast<std::size_t>(FIrLengths[p]);
    // All ones, BYPASS, for every other device; the guard avoids a shift by 32 or more, which C++
    // leaves undefined.
    const std::uint32_t bypass = length >= 32 ? ~0u : (1u << length) - 1u;
    // With lengths 6, 8, 4, position 1 and instruction 0x09: bits 0-3 are 0xF, bits 4-11 hold
    // 0x09, bits 12-17 are 0x3F.
    bits.OrBits(at, p == position ? instruction & bypass : bypass, length);
    at += length;
  }
}

void TSimXvcChannel::ShiftData(std::int32_t value, std::int32_t count, std::int32_t index) {
  RequireOpen();
  RequireCount(count);
  // Requires Shift-DR already reached; the last bit leaves it.
  RequireState(eTap_ShiftDR, "ShiftData");
  DataBitsFor(Position(index), static_cast<std::uint32_t>(value), count, FIn);
  ShiftRun(FIn, true);
}

std::int32_t TSimXvcChannel::ShiftDataRead(std::int32_t value, std::int32_t count, std::int32_t index) {
  RequireOpen();
  RequireCount(count);
  RequireState(eTap_ShiftDR, "ShiftData");
  const std::size_t position = Position(index);
  DataBitsFor(position, static_cast<std::uint32_t>(value), count, FIn);
  BeginCapture(FIn.Size());
  // Taken before the shift, so it indexes the first bit out of TDO.
  const std::size_t at = CapturePosition();
  ShiftRun(FIn, true);
  EndCapture();
  // The bits are still shifted; only the read is skipped.
  if (count == 0) return 0;
  // The target's captured bits follow the DataOffsetOf bypass bits of the devices nearer TDO.
  return static_cast<std::int32_t>(
      FCapture.Bits(at + DataOffsetOf(position), static_cast<std::size_t>(std::min(count, 32))));
}

std::string TSimXvcChannel::ShiftBitStringRead(const std::string& bits, std::int32_t index) {
  RequireOpen();
  RequireState(eTap_ShiftDR, "ShiftBitStringRead");
  const std::size_t position = Position(index);
  FIn.Assign(DataOffsetOf(position) + bits.size() + position);
  if (!PackBitText(std::string_view(bits), FIn, DataOffsetOf(position)))
    throw EQuillError("ShiftBitStringRead: not a binary digit");
  BeginCapture(FIn.Size());
  const std::size_t at = CapturePosition();
  ShiftRun(FIn, true);
  EndCapture();
  // The first bit out goes to the last character: bits out 1, 1, 0 give "011".
  std::string text(bits.size(), '0');
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (FCapture.Bit(at + DataOffsetOf(position) + i)) text[bits.size() - 1 - i] = '1';
  return text;
}

void TSimXvcChannel::ShiftInstruction(std::int32_t instruction, std::int32_t index) {
  RequireOpen();
  // Requires Shift-IR; every other device gets BYPASS in the same shift.
  RequireState(eTap_ShiftIR, "ShiftInstruction");
  InstructionBitsFor(Position(index), static_cast<std::uint32_t>(instruction), FIn);
  ShiftRun(FIn, true);
}

std::int32_t TSimXvcChannel::ScanData(std::int32_t value, std::int32_t count, std::int32_t index) {
  RequireOpen();
  RequireCount(count);
  const std::size_t position = Position(index);
  DataBitsFor(position, static_cast<std::uint32_t>(value), count, FIn);
  BeginCapture(FIn.Size());
  // Passing through Run-Test/Idle lets ScanData start from any TAP state; these walk bits fall
  // inside the capture, which the 64-bit slack covers.
  Walk(eTap_RunTestIdle);
  Walk(eTap_ShiftDR);
  // Taken after the walk in, so the walk's TDO is not read as data.
  const std::size_t at = CapturePosition();
  ShiftRun(FIn, true);
  Walk(eTap_RunTestIdle);
  EndCapture();
  if (count == 0) return 0;
  return static_cast<std::int32_t>(
      FCapture.Bits(at + DataOffsetOf(position), static_cast<std::size_t>(std::min(count, 32))));
}

void TSimXvcChannel::SetInstruction(std::int32_t instruction, std::int32_t index) {
  RequireOpen();
  InstructionBitsFor(Position(index), static_cast<std::uint32_t>(instruction), FIn);
  // Nothing is sent here: the bits wait for the next send point.
  Walk(eTap_RunTestIdle);
  Walk(eTap_ShiftIR);
  ShiftRun(FIn, true);
  Walk(eTap_RunTestIdle);
}

std::int32_t TSimXvcChannel::ScanInstruction(std::int32_t instruction, std::int32_t index) {
  RequireOpen();
  const std::size_t position = Position(index);
  InstructionBitsFor(position, static_cast<std::uint32_t>(instruction), FIn);
  BeginCapture(FIn.Size());
  Walk(eTap_RunTestIdle);
  Walk(eTap_ShiftIR);
  const std::size_t at = CapturePosition();
  ShiftRun(FIn, true);
  Walk(eTap_RunTestIdle);
  EndCapture();
  // Reads the target's whole captured register, found after the instruction bits of the devices
  // nearer TDO.
  return static_cast<std::int32_t>(
      FCapture.Bits(at + InstructionOffsetOf(position), static_cast<std::size_t>(FIrLengths[position])));
}

void TSimXvcChannel::MoveState(std::int32_t from, std::int32_t to) {
  RequireOpen();
  // from is checked only by comparing it with the tracked state in RequireState.
  if (to < eTap_TestLogicReset || to > eTap_UpdateIR) throw EQuillError("MoveState: no TAP state " + std::to_string(to));
  RequireState(static_cast<TapState>(from), "MoveState");
  Walk(static_cast<TapState>(to));
}

void TSimXvcChannel::GotoState(std::int32_t state) {
  RequireOpen();
  if (state < eTap_TestLogicReset || state > eTap_UpdateIR)
    throw EQuillError("GotoState: no TAP state " + std::to_string(state));
  // Test-Logic-Reset comes from the five-clock reset, which works from any state.
  if (state == eTap_TestLogicReset) return ResetTap();
  Walk(static_cast<TapState>(state));
}

void TSimXvcChannel::ClockTMS(std::int32_t level) {
  RequireOpen();
  // TDI stays low and any nonzero level is high; the bit is only gathered, not sent.
  Clock(level != 0, false);
}
