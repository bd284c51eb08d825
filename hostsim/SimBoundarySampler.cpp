#include "hostsim/SimBoundarySampler.h"

#include "host/Artix7Instruction.h"
#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/BSDL.h"
#include "hostsim/SimJTagChain.h"
#include "platform/Text.h"

namespace {

// Cell functions by the numbers an entity answers them with: those whose cell reads the pin
// (a function the entity could not name, 0, is taken as observing), and those whose cell drives
// it.
bool ReadsPin(std::int32_t function) {
  return function == 0 || function == 1 || function == 2 || function == 8 || function == 9;
}
bool DrivesPin(std::int32_t function) { return function == 3 || function == 4; }

void Walk(TSimJTagChain& chain, TapState to) {
  for (const char tms : TSimTap::PathTms(chain.State(), to)) chain.Clock(tms == '1', false);
}

// Shifts `in` through the chain from Shift-xR, the last bit with TMS high (into Exit1-xR);
// what came out into `out`.
void ShiftAndExit(TSimJTagChain& chain, const TSimBitRun& in, TSimBitRun& out) {
  const std::size_t count = in.Size();
  out.Assign(count);
  chain.ShiftRun(in.Words(), count - 1, out.Words());
  out.SetBit(count - 1, chain.Clock(true, in.Bit(count - 1)));
}

// An opcode pattern such as "000001" (most significant bit first; X taken as 0).
std::uint32_t OpcodeOf(const std::string& pattern) {
  std::uint32_t value = 0;
  for (const char c : pattern) value = (value << 1) | (c == '1' ? 1u : 0u);
  return value;
}

}  // namespace

void TSimBoundarySampler::ReadLayout(const TComPtr<IDispatch>& entity) {
  const THostObject described(entity);
  FLength = described.Call<std::int32_t>(BSDLEntityId::GetBoundaryLength);
  if (FLength <= 0) throw EQuillError("Sample: the entity has no boundary register");
  FCells.clear();
  FPins.clear();
  const auto cellCount = described.Call<std::int32_t>(BSDLEntityId::GetBoundaryCellCount);
  for (std::int32_t i = 0; i < cellCount; ++i) {
    auto cell = described.Call<TComPtr<IDispatch>>(BSDLEntityId::GetBoundaryCell, i);
    const auto number = THostObject(cell).Call<std::int32_t>(BoundaryCellId::GetCellNumber);
    FCells.push_back({std::move(cell), number >= 0 && number < FLength ? number : -1});
  }
  const auto pinCount = described.Call<std::int32_t>(BSDLEntityId::GetPinCount);
  for (std::int32_t i = 0; i < pinCount; ++i) {
    const THostObject pin(described.Call<TComPtr<IDispatch>>(BSDLEntityId::GetPin, i));
    std::int32_t input = -1;
    std::int32_t output = -1;
    const auto count = pin.Call<std::int32_t>(ScanPinId::GetBoundaryCellCount);
    for (std::int32_t c = 0; c < count; ++c) {
      const THostObject cell(pin.Call<TComPtr<IDispatch>>(ScanPinId::GetBoundaryCell, c));
      const auto function = cell.Call<std::int32_t>(BoundaryCellId::GetCellFunction);
      const auto number = cell.Call<std::int32_t>(BoundaryCellId::GetCellNumber);
      if (number < 0 || number >= FLength) continue;
      if (ReadsPin(function) && input < 0) input = number;
      if (DrivesPin(function) && output < 0) output = number;
    }
    FPins.push_back({pin.DispatchPtr(), input >= 0 ? input : output});
  }
  FHasOpcode = false;
  const auto opcodeCount = described.Call<std::int32_t>(BSDLEntityId::GetInstructionOpcodeCount);
  for (std::int32_t i = 0; i < opcodeCount && !FHasOpcode; ++i) {
    const THostObject opcode(described.Call<TComPtr<IDispatch>>(BSDLEntityId::GetInstructionOpcode, i));
    if (!text::EqualsNoCase(opcode.Call<std::string>(InstructionOpCodeId::GetInstructionName), "SAMPLE")) continue;
    FSampleOpcode = OpcodeOf(opcode.Call<std::string>(InstructionOpCodeId::GetOpCodePattern));
    FHasOpcode = true;
  }
  FEntity = entity;
}

std::uint32_t TSimBoundarySampler::SampleOpcode() const {
  return FHasOpcode ? FSampleOpcode : InstructionCode(TArtix7Instruction::SAMPLE);
}

void TSimBoundarySampler::Sample(TSimJTagChain& chain, std::size_t position, const TComPtr<IDispatch>& entity) {
  if (!entity) throw EQuillError("Sample: no entity");
  if (position >= chain.Size()) throw EQuillError("Sample: no device at chain position " + std::to_string(position));
  if (entity != FEntity) ReadLayout(entity);
  ShiftInstructions(chain, position);
  ShiftBoundary(chain, position);
  WriteValues();
}

// SAMPLE into the part, BYPASS (all ones) into the others; the device nearest TDO first.
void TSimBoundarySampler::ShiftInstructions(TSimJTagChain& chain, std::size_t position) const {
  TSimBitRun bits;
  std::size_t length = 0;
  for (std::size_t p = 0; p < chain.Size(); ++p) length += static_cast<std::size_t>(chain.Device(p).IrLength());
  bits.Assign(length);
  std::size_t at = 0;
  for (std::size_t p = chain.Size(); p-- > 0;) {
    const TSimChainDevice& device = chain.Device(p);
    const std::uint32_t bypass = device.BypassInstruction();
    bits.OrBits(at, p == position ? SampleOpcode() & bypass : bypass, static_cast<std::size_t>(device.IrLength()));
    at += static_cast<std::size_t>(device.IrLength());
  }
  Walk(chain, eTap_RunTestIdle);
  Walk(chain, eTap_ShiftIR);
  TSimBitRun out;
  ShiftAndExit(chain, bits, out);
  Walk(chain, eTap_RunTestIdle);
}

// The data path is the part's register between one BYPASS bit per other device; the devices
// nearer TDO come out first. The path is shifted out, then what came out is shifted in behind
// it in the same scan, so that Update-DR puts back what the register held.
void TSimBoundarySampler::ShiftBoundary(TSimJTagChain& chain, std::size_t position) {
  const std::size_t before = chain.Size() - 1 - position;
  const std::size_t length = static_cast<std::size_t>(FLength);
  const std::size_t path = before + length + position;
  FIn.Assign(path);
  FOut.Assign(path);
  Walk(chain, eTap_ShiftDR);
  chain.ShiftRun(FIn.Words(), path, FOut.Words());
  ShiftAndExit(chain, FOut, FIn);
  Walk(chain, eTap_RunTestIdle);
  FCaptured.assign(length, false);
  for (std::size_t i = 0; i < length; ++i) FCaptured[i] = FOut.Bit(before + i);
}

// Called straight through Invoke with one argument block filled in place: a sample makes
// thousands of these calls ten times a second.
void TSimBoundarySampler::WriteValues() const {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  DISPPARAMS params{&value, nullptr, 1, 0};
  const DISPID id = DispIdOf(BSDLValueHolderId::SetCurrentValue);
  for (const std::vector<TValueHolder>* holders : {&FCells, &FPins})
    for (const TValueHolder& holder : *holders) {
      value.lVal = holder.Cell >= 0 && FCaptured[static_cast<std::size_t>(holder.Cell)] ? 1 : 0;
      VARIANT result;
      VariantInit(&result);
      const HRESULT status = holder.Object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
      VariantClear(&result);
      if (FAILED(status)) throw EQuillError("Sample: SetCurrentValue failed on the entity");
    }
}
