/*
 * Carries out the host's JTAG chain members against a shared simulated chain. Invoke journals each
 * call, applies any armed failure, then routes the call through a dispatch table. Most members
 * first check that the channel is open and that the TAP state is right. They then build a bit run
 * in shifting order, with the other devices given BYPASS, and hand it to ShiftChain, which shifts
 * all but the last bit as one run and clocks the last bit with TMS high. Walk moves between states
 * TCK by TCK. FIn and FOut are reused on every call, so results are read out before the next
 * shift.
 */
#include "hostsim/SimJTagChannel.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "host/Dispatch.h"
#include "host/QuillError.h"
#include "host/Variant.h"
#include "host/contract/JTag.h"
#include "hostsim/HostEventLog.h"
#include "hostsim/SimBitText.h"
#include "hostsim/SimJTagDevice.h"

namespace {

// Renders one argument for the journal. The type test ignores VT_BYREF, so a by-reference argument
// of these types is rendered like a direct one; any other type becomes a question mark.
std::string ArgumentText(const VARIANT& v) {
  switch (v.vt & ~VT_BYREF) {
    case VT_BOOL: return VariantToBool(v) ? "true" : "false";
    case VT_BSTR: return VariantToString(v);
    case VT_I4:
    case VT_UI4:
    // VT_I4, VT_UI4 and VT_I8 all go through the 64-bit conversion, so an unsigned 32-bit value
    // prints without a sign.
    case VT_I8: return std::to_string(VariantToInt64(v));
    case VT_EMPTY: return "";
    default: return "?";
  }
}

std::string ArgumentsText(const DISPPARAMS* params) {
  std::string text;
  if (params == nullptr) return text;
  // DISPPARAMS holds arguments last-first, so counting i down from cArgs-1 to 0 gives declaration
  // order; for example, cArgs 3 reads rgvarg[2], [1], [0]. The i-- > 0 test ends the loop at zero
  // without the unsigned index wrapping into the body.
  for (UINT i = params->cArgs; i-- > 0;) {
    if (!text.empty()) text += ' ';
    text += ArgumentText(params->rgvarg[i]);
  }
  return text;
}

void RequireCount(std::int32_t count) {
  // Rejects negative counts and counts above 1 << 26 (67,108,864) before any bit run is sized from
  // them.
  if (count < 0 || count > (1 << 26)) throw EQuillError("bit count out of range: " + std::to_string(count));
}

}  // namespace

TSimBitText dispatch::Arg<TSimBitText>::Read(const VARIANT& v) {
  // A plain BSTR is viewed in place, with its length taken from SysStringLen and nothing copied.
  // The view is only valid while the caller's VARIANT still holds that string.
  if (v.vt == VT_BSTR) return {std::u16string_view(OleCharsAsUtf16(v.bstrVal), SysStringLen(v.bstrVal)), {}};
  if (v.vt == (VT_BSTR | VT_BYREF) && v.pbstrVal != nullptr)
    return {std::u16string_view(OleCharsAsUtf16(*v.pbstrVal), SysStringLen(*v.pbstrVal)), {}};
  // Any other type, including a by-reference BSTR whose pointer is null, is converted to narrow
  // text. Wide stays default-constructed with a null data pointer, which is what ShiftBitText
  // tests.
  return {{}, VariantToString(v)};
}

TSimJTagChannel::TSimJTagChannel(std::shared_ptr<TSimJTagChain> chain)
    : FChain(std::move(chain)), FDeviceLog(std::make_shared<THostEventLog>()) {}

TSimJTagChannel::~TSimJTagChannel() = default;

void TSimJTagChannel::SetDriverAt(std::size_t position, TComPtr<IDispatch> driver) {
  // Grows the table so a driver can be set for any position, even one beyond the chain's current
  // size; the gaps stay null.
  if (position >= FDrivers.size()) FDrivers.resize(position + 1);
  FDrivers[position] = std::move(driver);
}

void TSimJTagChannel::SetDeviceLog(std::shared_ptr<THostEventLog> log) {
  // A null log is ignored, so FDeviceLog never becomes null.
  if (log) FDeviceLog = std::move(log);
}

TSimJTagDevice& TSimJTagChannel::DeviceAt(std::size_t position) {
  if (position >= FChain->Size()) throw EQuillError("no device at chain position " + std::to_string(position));
  // FDevices grows lazily to the chain's current size, so devices added to the chain later get
  // slots on the next call.
  if (FDevices.size() < FChain->Size()) FDevices.resize(FChain->Size());
  // A device object is made once per position and takes the driver set at that moment. A later
  // SetDriverAt does not reach an object that was already made.
  if (!FDevices[position])
    FDevices[position] = MakeObject<TSimJTagDevice>(FDeviceLog, FChain, position,
                                                    position < FDrivers.size() ? FDrivers[position] : TComPtr<IDispatch>());
  return *FDevices[position];
}

HRESULT STDMETHODCALLTYPE TSimJTagChannel::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                                  DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                                                  UINT* argErr) {
  static const TDispatchTable<TSimJTagChannel> table{
      {JTagChannelId::Open, Op<&TSimJTagChannel::Open>},
      {JTagChannelId::Close, Op<&TSimJTagChannel::Close>},
      {JTagChannelId::GetDevice, Op<&TSimJTagChannel::GetDevice>},
      {JTagChannelId::ResetChain, Op<&TSimJTagChannel::ResetChain>},
      {JTagChannelId::ShiftBits, Op<&TSimJTagChannel::ShiftBits>},
      {JTagChannelId::ShiftBitString, Op<&TSimJTagChannel::ShiftBitText>},
      {JTagChannelId::ShiftData, Op<&TSimJTagChannel::ShiftData>},
      {JTagChannelId::ShiftDataRead, Op<&TSimJTagChannel::ShiftDataRead>},
      {JTagChannelId::ShiftBitStringRead, Op<&TSimJTagChannel::ShiftBitStringRead>},
      {JTagChannelId::ShiftInstruction, Op<&TSimJTagChannel::ShiftInstruction>},
      {JTagChannelId::ScanData, Op<&TSimJTagChannel::ScanData>},
      {JTagChannelId::SetInstruction, Op<&TSimJTagChannel::SetInstruction>},
      {JTagChannelId::ScanInstruction, Op<&TSimJTagChannel::ScanInstruction>},
      {JTagChannelId::MoveState, Op<&TSimJTagChannel::MoveState>},
      {JTagChannelId::GotoState, Op<&TSimJTagChannel::GotoState>},
      {JTagChannelId::ClockTMS, Op<&TSimJTagChannel::ClockTMS>},
      {JTagChannelId::GetPort, Op<&TSimJTagChannel::GetPort>},
  };
  // The call is journalled before the failure check, so a call that is made to fail still appears
  // in the journal.
  if (FJournalling) FJournal.push_back({id, ArgumentsText(params)});
  // Each call of an armed id counts down by one, and the call that reaches zero fails with E_FAIL
  // and disarms it. For example, after FailCall(id, 2) the first call goes through (2 to 1) and
  // the second fails.
  if (auto failure = FFailures.find(id); failure != FFailures.end() && --failure->second == 0) {
    FFailures.erase(failure);
    return E_FAIL;
  }
  HRESULT status = E_NOTIMPL;
  // Ids missing from the table fall through to the base object's Invoke.
  if (table.Dispatch(*this, id, params, result, status)) return status;
  return TDispatchObject::Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
}

// Replaces any countdown already armed for the same id.
void TSimJTagChannel::FailCall(TDispId id, int occurrence) { FFailures[id] = occurrence; }

void TSimJTagChannel::RequireOpen() const {
  if (!FOpen) throw EQuillError("the chain is not open");
}

void TSimJTagChannel::RequireState(TapState state, const char* member) const {
  // Both states appear in the message as their numeric values.
  if (FChain->State() != state)
    throw EQuillError(std::string(member) + " called in TAP state " + std::to_string(FChain->State()) +
                      ", expected " + std::to_string(state));
}

std::size_t TSimJTagChannel::Position(std::int32_t index) const {
  // Unlike GetDevice, which answers none, an out-of-range index here throws.
  if (index < 0 || static_cast<std::size_t>(index) >= FChain->Size())
    throw EQuillError("no device at chain position " + std::to_string(index));
  return static_cast<std::size_t>(index);
}

bool TSimJTagChannel::Open() {
  // Open and Close only set the flag and count calls; neither touches the chain or its TAP state.
  FOpen = true;
  ++FOpenCount;
  return true;
}

void TSimJTagChannel::Close() {
  FOpen = false;
  ++FCloseCount;
}

// None for a position the chain does not have, as a host answers.
TComPtr<IDispatch> TSimJTagChannel::GetDevice(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= FChain->Size()) return {};
  return TComPtr<IDispatch>(DeviceAt(static_cast<std::size_t>(index)).AsDispatch());
}

void TSimJTagChannel::Walk(TapState to) {
  // PathTms yields one '1' or '0' per TCK on the path from the current state to `to`. TDI is held
  // low on every one of these edges.
  for (const char tms : TSimTap::PathTms(FChain->State(), to)) FChain->Clock(tms == '1', false);
}

void TSimJTagChannel::ResetChain() {
  RequireOpen();
  // Five TCKs with TMS high reach Test-Logic-Reset from any TAP state.
  for (int i = 0; i < 5; ++i) FChain->Clock(true, false);
}

void TSimJTagChannel::ShiftBits(std::int32_t value, std::int32_t count, bool exitShift) {
  RequireOpen();
  RequireCount(count);
  // Either shift state is accepted, and the bits go through the whole chain with no device index
  // and no BYPASS padding.
  if (!TSimTap::IsShift(FChain->State())) throw EQuillError("ShiftBits outside a shift state");
  FIn.Assign(static_cast<std::size_t>(count));
  // Only the low min(count, 32) bits come from value; any further bits stay zero. For example,
  // count 40 takes 32 bits of value followed by eight zeros.
  if (count > 0) FIn.OrBits(0, static_cast<std::uint32_t>(value), static_cast<std::size_t>(std::min(count, 32)));
  ShiftChain(FIn, exitShift, nullptr);
  // Counts every requested bit, including the last one when it is clocked out with TMS high.
  FStreamBits += static_cast<std::uint64_t>(count);
  if (FStreamListener) FStreamListener(FStreamBits);
}

template <class Char>
void TSimJTagChannel::ShiftText(std::basic_string_view<Char> bits, bool exitShift) {
  RequireOpen();
  if (!TSimTap::IsShift(FChain->State())) throw EQuillError("ShiftBitString outside a shift state");
  FIn.Assign(bits.size());
  // The text is checked and packed before any TCK, so a bad character throws with the chain
  // untouched.
  if (!PackBitText(bits, FIn, 0)) throw EQuillError("ShiftBitString: not a binary digit in the bit text");
  ShiftChain(FIn, exitShift, nullptr);
  FStreamBits += bits.size();
  if (FStreamListener) FStreamListener(FStreamBits);
}

void TSimJTagChannel::ShiftBitString(const std::string& bits, bool exitShift) {
  ShiftText(std::string_view(bits), exitShift);
}

void TSimJTagChannel::ShiftBitText(const TSimBitText& bits, bool exitShift) {
  // A non-null Wide data pointer marks a BSTR read in place; otherwise the argument arrived as
  // text in Narrow.
  if (bits.Wide.data() != nullptr) ShiftText(bits.Wide, exitShift);
  else ShiftText(std::string_view(bits.Narrow), exitShift);
}

void TSimJTagChannel::ShiftChain(const TSimBitRun& bits, bool exitShift, TSimBitRun* out) {
  const std::size_t count = bits.Size();
  if (out != nullptr) out->Assign(count);
  if (count == 0) return;
  // With exitShift, the last bit goes through Clock with TMS high, which leaves the shift state
  // for Exit1. The run therefore covers count - 1 bits: for 8 bits, ShiftRun takes 7 and Clock
  // takes the 8th.
  const std::size_t run = exitShift ? count - 1 : count;
  FChain->ShiftRun(bits.Words(), run, out != nullptr ? out->Words() : nullptr);
  if (exitShift) {
    // Clock returns TDO as it was before the edge, which is the output bit paired with this last
    // input bit.
    const bool last = FChain->Clock(true, bits.Bit(count - 1));
    // ShiftRun filled only count - 1 output bits, so the last slot is set here.
    if (out != nullptr) out->SetBit(count - 1, last);
  }
}

// The devices nearer TDO come first: the first bits shifted travel furthest.
void TSimJTagChannel::DataBitsFor(std::size_t position, std::uint32_t value, std::int32_t count,
                                  TSimBitRun& bits) const {
  // Each other device adds one BYPASS bit: DataOffsetOf(position) bits for the devices nearer TDO
  // come before the value, and `position` bits for the devices nearer TDI come after it. For
  // example, with three devices, target 1 and count 8, the offset is 1, the length is 1 + 8 + 1 =
  // 10, and the value sits at bits 1 to 8.
  bits.Assign(DataOffsetOf(position) + static_cast<std::size_t>(count) + position);
  if (count > 0) bits.OrBits(DataOffsetOf(position), value, static_cast<std::size_t>(std::min(count, 32)));
}

std::size_t TSimJTagChannel::InstructionOffsetOf(std::size_t position) const {
  std::size_t offset = 0;
  // Sums the IR lengths of the devices nearer TDO than `position`. With IR lengths 6, 8 and 4 at
  // positions 0, 1 and 2, the offsets are 12, 4 and 0.
  for (std::size_t p = position + 1; p < FChain->Size(); ++p) offset += static_cast<std::size_t>(FChain->Device(p).IrLength());
  return offset;
}

TSimBitRun TSimJTagChannel::InstructionBitsFor(std::size_t position, std::uint32_t instruction) const {
  TSimBitRun bits;
  // This sum is the whole chain's IR length (18 in that example). Device(0) goes through at(), so
  // an empty chain throws here.
  bits.Assign(InstructionOffsetOf(0) + static_cast<std::size_t>(FChain->Device(0).IrLength()));
  std::size_t at = 0;
  // Walks from the TDO end, so each device's bits land at its offset; every device other than the
  // target gets its BYPASS code.
  for (std::size_t p = FChain->Size(); p-- > 0;) {
    const TSimChainDevice& device = FChain->Device(p);
    const std::uint32_t value = p == position ? instruction & device.BypassInstruction() : device.BypassInstruction();
    bits.OrBits(at, value, static_cast<std::size_t>(device.IrLength()));
    at += static_cast<std::size_t>(device.IrLength());
  }
  return bits;
}

void TSimJTagChannel::ShiftData(std::int32_t value, std::int32_t count, std::int32_t index) {
  // Same scan as ShiftDataRead, with the captured value dropped.
  ShiftDataRead(value, count, index);
}

std::int32_t TSimJTagChannel::ShiftDataRead(std::int32_t value, std::int32_t count, std::int32_t index) {
  RequireOpen();
  RequireCount(count);
  // Shift-DR must already be reached (ScanData walks there itself). The scan always leaves through
  // Exit1-DR, because ShiftChain is called with exitShift.
  RequireState(eTap_ShiftDR, "ShiftData");
  const std::size_t position = Position(index);
  DataBitsFor(position, static_cast<std::uint32_t>(value), count, FIn);
  ShiftChain(FIn, true, &FOut);
  // With count 0 the target contributes no bits, so there is nothing to read back.
  if (count == 0) return 0;
  // Reads at most the first 32 of the target's captured bits, from the same offset the value was
  // written at.
  return static_cast<std::int32_t>(FOut.Bits(DataOffsetOf(position), static_cast<std::size_t>(std::min(count, 32))));
}

std::string TSimJTagChannel::ShiftBitStringRead(const std::string& bits, std::int32_t index) {
  RequireOpen();
  RequireState(eTap_ShiftDR, "ShiftBitStringRead");
  const std::size_t position = Position(index);
  // Same layout as DataBitsFor, with the text's bits at the target's offset and one BYPASS bit for
  // each other device.
  FIn.Assign(DataOffsetOf(position) + bits.size() + position);
  if (!PackBitText(std::string_view(bits), FIn, DataOffsetOf(position))) throw EQuillError("ShiftBitStringRead: not a binary digit");
  ShiftChain(FIn, true, &FOut);
  // Output bit i goes to character size-1-i, so the rightmost character holds the first bit
  // shifted out of the target.
  std::string text(bits.size(), '0');
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (FOut.Bit(DataOffsetOf(position) + i)) text[bits.size() - 1 - i] = '1';
  return text;
}

void TSimJTagChannel::ShiftInstruction(std::int32_t instruction, std::int32_t index) {
  RequireOpen();
  RequireState(eTap_ShiftIR, "ShiftInstruction");
  // Needs Shift-IR and leaves through Exit1-IR; unlike ScanInstruction, it returns nothing.
  ShiftChain(InstructionBitsFor(Position(index), static_cast<std::uint32_t>(instruction)), true, nullptr);
}

std::int32_t TSimJTagChannel::ScanData(std::int32_t value, std::int32_t count, std::int32_t index) {
  RequireOpen();
  // Starting from Run-Test/Idle means the path into Shift-DR always passes through Capture-DR,
  // even if the TAP was already in Shift-DR. The scan ends back in Run-Test/Idle.
  Walk(eTap_RunTestIdle);
  Walk(eTap_ShiftDR);
  const std::int32_t captured = ShiftDataRead(value, count, index);
  Walk(eTap_RunTestIdle);
  return captured;
}

void TSimJTagChannel::SetInstruction(std::int32_t instruction, std::int32_t index) {
  // Same scan as ScanInstruction, with the captured instruction bits dropped.
  ScanInstruction(instruction, index);
}

std::int32_t TSimJTagChannel::ScanInstruction(std::int32_t instruction, std::int32_t index) {
  RequireOpen();
  // The index is checked before any TCK, so a bad index leaves the TAP where it was.
  const std::size_t position = Position(index);
  Walk(eTap_RunTestIdle);
  Walk(eTap_ShiftIR);
  ShiftChain(InstructionBitsFor(position, static_cast<std::uint32_t>(instruction)), true, &FOut);
  Walk(eTap_RunTestIdle);
  // Reads the target's IR-length bits from its offset, which are the bits its instruction register
  // captured. With lengths 6, 8 and 4 and position 1, these are bits 4 to 11.
  return static_cast<std::int32_t>(
      FOut.Bits(InstructionOffsetOf(position), static_cast<std::size_t>(FChain->Device(position).IrLength())));
}

void TSimJTagChannel::MoveState(std::int32_t from, std::int32_t to) {
  RequireOpen();
  // Only `to` is range-checked. `from` is tested only by comparison with the current state in
  // RequireState.
  if (to < eTap_TestLogicReset || to > eTap_UpdateIR) throw EQuillError("MoveState: no TAP state " + std::to_string(to));
  RequireState(static_cast<TapState>(from), "MoveState");
  Walk(static_cast<TapState>(to));
}

void TSimJTagChannel::GotoState(std::int32_t state) {
  RequireOpen();
  if (state < eTap_TestLogicReset || state > eTap_UpdateIR) throw EQuillError("GotoState: no TAP state " + std::to_string(state));
  // Test-Logic-Reset is reached with five TMS-high TCKs, as in ResetChain, rather than along
  // Walk's path.
  if (state == eTap_TestLogicReset) {
    for (int i = 0; i < 5; ++i) FChain->Clock(true, false);
    return;
  }
  Walk(static_cast<TapState>(state));
}

void TSimJTagChannel::ClockTMS(std::int32_t level) {
  RequireOpen();
  // One TCK with TDI low and no state check.
  FChain->Clock(level != 0, false);
}
