// Wrappers of the two host objects through which a driver reaches the JTAG chain: the host
// device object (IQuillDevice) and the chain object it hands out (IJTagChannel).
#pragma once

#include <cstdint>
#include <string>

#include "host/HostObject.h"
#include "host/contract/JTag.h"

// TAP states as the host's chain object numbers them.
enum TapState : std::int32_t {
  // The values must match the host's numbering, since MoveState and GotoState pass them as plain
  // integers.
  eTap_Undefined = 0,
  eTap_TestLogicReset = 1,
  eTap_RunTestIdle = 2,
  eTap_SelectDR = 3,
  eTap_CaptureDR = 4,
  eTap_ShiftDR = 5,
  eTap_Exit1DR = 6,
  eTap_PauseDR = 7,
  eTap_Exit2DR = 8,
  eTap_UpdateDR = 9,
  eTap_SelectIR = 10,
  eTap_CaptureIR = 11,
  eTap_ShiftIR = 12,
  eTap_Exit1IR = 13,
  eTap_PauseIR = 14,
  eTap_Exit2IR = 15,
  eTap_UpdateIR = 16,
};

class TJTagChannel : public THostObject {
 public:
  using THostObject::THostObject;

  // Unlike the manager wrappers, these members use Call (or, in one overload, their own check)
  // rather than CallIfAssigned, so a missing channel does not become a default answer. Check
  // Assigned first, since GetJTagChannel hands out an unassigned channel when there is no chain.
  bool Open() const { return Call<bool>(JTagChannelId::Open); }
  void Close() const { Call(JTagChannelId::Close); }
  TComPtr<IDispatch> GetDevice(std::int32_t index) const {
    return Call<TComPtr<IDispatch>>(JTagChannelId::GetDevice, index);
  }
  void ResetChain() const { Call(JTagChannelId::ResetChain); }
  void ShiftBits(std::int32_t value, std::int32_t count, bool exitShift) const {
    Call(JTagChannelId::ShiftBits, value, count, exitShift);
  }
  // The last character enters TDI first.
  void ShiftBitString(const std::string& bits, bool exitShift) const {
    Call(JTagChannelId::ShiftBitString, bits, exitShift);
  }
  // The same with a bit text the caller keeps (an OLE string it fills anew for every call): no
  // text is converted or allocated, for the long runs of the configuration stream.
  void ShiftBitString(BSTR bits, bool exitShift) const {
    // These are plain VARIANTs rather than TVariant, so nothing frees the caller's BSTR when they
    // go out of scope.
    VARIANT args[2];
    args[0].vt = VT_BOOL;  // arguments last-first
    args[0].boolVal = exitShift ? VARIANT_TRUE : VARIANT_FALSE;
    args[1].vt = VT_BSTR;
    args[1].bstrVal = bits;
    // Two positional arguments and no named ones.
    DISPPARAMS params{args, nullptr, 2, 0};
    constexpr DISPID id = DispIdOf(JTagChannelId::ShiftBitString);
    // A missing host object throws here, naming the DISPID, instead of calling through a null
    // pointer.
    if (Dispatch() == nullptr) throw EQuillError("host call " + std::to_string(id) + " on a missing host object");
    // No result, exception info or argument-error slot is asked for; only the status is checked.
    const HRESULT hr = Dispatch()->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    // Any failing HRESULT becomes EHostCallFailed, carrying the DISPID and the status.
    if (FAILED(hr)) throw EHostCallFailed(id, hr);
  }
  void ShiftData(std::int32_t value, std::int32_t count, std::int32_t index) const {
    Call(JTagChannelId::ShiftData, value, count, index);
  }
  std::int32_t ShiftDataRead(std::int32_t value, std::int32_t count, std::int32_t index) const {
    // Takes the same arguments as ShiftData but answers the host's 32-bit result.
    return Call<std::int32_t>(JTagChannelId::ShiftDataRead, value, count, index);
  }
  std::string ShiftBitStringRead(const std::string& bits, std::int32_t index) const {
    // The bit text goes out, and the text read back comes back as a new std::string.
    return Call<std::string>(JTagChannelId::ShiftBitStringRead, bits, index);
  }
  void ShiftInstruction(std::int32_t instruction, std::int32_t index) const {
    Call(JTagChannelId::ShiftInstruction, instruction, index);
  }
  std::int32_t ScanData(std::int32_t value, std::int32_t count, std::int32_t index) const {
    return Call<std::int32_t>(JTagChannelId::ScanData, value, count, index);
  }
  void SetInstruction(std::int32_t instruction, std::int32_t index) const {
    Call(JTagChannelId::SetInstruction, instruction, index);
  }
  std::int32_t ScanInstruction(std::int32_t instruction, std::int32_t index) const {
    return Call<std::int32_t>(JTagChannelId::ScanInstruction, instruction, index);
  }
  void MoveState(TapState from, TapState to) const {
    // The TAP states are cast so they pack as 32-bit integers, like the other arguments.
    Call(JTagChannelId::MoveState, static_cast<std::int32_t>(from), static_cast<std::int32_t>(to));
  }
  void GotoState(TapState state) const { Call(JTagChannelId::GotoState, static_cast<std::int32_t>(state)); }
  void ClockTMS(std::int32_t level) const { Call(JTagChannelId::ClockTMS, level); }
  TComPtr<IDispatch> GetPort() const { return Call<TComPtr<IDispatch>>(JTagChannelId::GetPort); }
};

class TQuillDevice : public THostObject {
 public:
  using THostObject::THostObject;

  std::int32_t GetJTagIndex() const { return Call<std::int32_t>(QuillDeviceId::GetJTagIndex); }
  // An unassigned channel means there is no chain.
  TJTagChannel GetJTagChannel() const { return TJTagChannel(Call<TComPtr<IDispatch>>(QuillDeviceId::GetJTagChannel)); }
  TComPtr<IDispatch> GetDriver() const { return Call<TComPtr<IDispatch>>(QuillDeviceId::GetDriver); }
  // Reset answers the host's bool. State and Program answer the host's 32-bit codes as they come,
  // with no interpretation here.
  bool Reset() const { return Call<bool>(QuillDeviceId::ResetDevice); }
  std::int32_t State() const { return Call<std::int32_t>(QuillDeviceId::DeviceState); }
  std::int32_t Program(const std::string& fileName) const {
    return Call<std::int32_t>(QuillDeviceId::ProgramDevice, fileName);
  }
  TComPtr<IDispatch> RegisterObject(std::int32_t index) const {
    return Call<TComPtr<IDispatch>>(QuillDeviceId::RegisterObject, index);
  }
  std::int32_t ReadRegister(std::int32_t reg, std::int32_t width) const {
    return Call<std::int32_t>(QuillDeviceId::ReadRegister, reg, width);
  }
  void WriteRegister(std::int32_t reg, std::int32_t width, std::int32_t value) const {
    Call(QuillDeviceId::WriteRegister, reg, width, value);
  }
  // Forwarded one to one with no count kept, so pairing BeginDeviceAccess with EndDeviceAccess is
  // the caller's job.
  void BeginDeviceAccess() const { Call(QuillDeviceId::BeginDeviceAccess); }
  void EndDeviceAccess() const { Call(QuillDeviceId::EndDeviceAccess); }
};
