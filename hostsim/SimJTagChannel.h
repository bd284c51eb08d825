// TSimJTagChannel: the host's chain object (IJTagChannel) of the simulated host, carrying out
// every member by clocking the simulated chain: TCK by TCK between states, whole runs of bits
// at once inside Shift-DR and Shift-IR. `Index` is a device's position, 0 being the device
// nearest TDI; during a part's scan the other devices get BYPASS.
//
// For tests it can keep a journal of the calls it receives and fail a chosen call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Dispatch.h"
#include "host/ReferencedObject.h"
#include "hostsim/SimBitRun.h"
#include "hostsim/SimJTagChain.h"

class THostEventLog;
class TSimJTagDevice;

// The bit text of ShiftBitString as it arrives: the host's OLE string read in place, without
// conversion (the configuration stream is millions of them); any other argument as text.
struct TSimBitText {
  std::u16string_view Wide;
  std::string Narrow;
};

template <>
struct dispatch::Arg<TSimBitText> {
  static TSimBitText Read(const VARIANT& v);
};

class TSimJTagChannel : public TDispatchObject {
 public:
  explicit TSimJTagChannel(std::shared_ptr<TSimJTagChain> chain);
  ~TSimJTagChannel() override;

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

  TSimJTagChain& Chain() const { return *FChain; }
  const std::shared_ptr<TSimJTagChain>& ChainPtr() const { return FChain; }

  // The driver the host serves the device at `position` with: the chain device of that
  // position answers with its entity, information and name.
  void SetDriverAt(std::size_t position, TComPtr<IDispatch> driver);
  // The log the chain devices record their calls in (one of the channel's own until set).
  void SetDeviceLog(std::shared_ptr<THostEventLog> log);
  // The chain device of `position`, made on first use and kept.
  TSimJTagDevice& DeviceAt(std::size_t position);

  // The members, as the host carries them out.
  bool Open();
  void Close();
  TComPtr<IDispatch> GetDevice(std::int32_t index);
  void ResetChain();
  void ShiftBits(std::int32_t value, std::int32_t count, bool exitShift);
  void ShiftBitString(const std::string& bits, bool exitShift);
  void ShiftBitText(const TSimBitText& bits, bool exitShift);
  void ShiftData(std::int32_t value, std::int32_t count, std::int32_t index);
  std::int32_t ShiftDataRead(std::int32_t value, std::int32_t count, std::int32_t index);
  std::string ShiftBitStringRead(const std::string& bits, std::int32_t index);
  void ShiftInstruction(std::int32_t instruction, std::int32_t index);
  std::int32_t ScanData(std::int32_t value, std::int32_t count, std::int32_t index);
  void SetInstruction(std::int32_t instruction, std::int32_t index);
  std::int32_t ScanInstruction(std::int32_t instruction, std::int32_t index);
  void MoveState(std::int32_t from, std::int32_t to);
  void GotoState(std::int32_t state);
  void ClockTMS(std::int32_t level);
  // The host's port this chain runs on (none until the host gives it one).
  TComPtr<IDispatch> GetPort() { return FPort; }
  void SetPort(TComPtr<IDispatch> port) { FPort = std::move(port); }

  // What tests look at.
  struct TCall {
    DISPID Id;
    std::string Arguments;  // the arguments in declaration order, as text
  };
  void SetJournalling(bool on) { FJournalling = on; }
  const std::vector<TCall>& Journal() const { return FJournal; }
  void ClearJournal() { FJournal.clear(); }
  // Makes the `occurrence`-th call (1-based, counted from now) of `id` fail.
  void FailCall(TDispId id, int occurrence);
  bool IsOpen() const { return FOpen; }
  int OpenCount() const { return FOpenCount; }
  int CloseCount() const { return FCloseCount; }
  // Bits shifted by ShiftBits and ShiftBitString.
  std::uint64_t StreamBits() const { return FStreamBits; }
  // Called with StreamBits() after every ShiftBits and ShiftBitString (a progress display).
  void SetStreamListener(std::function<void(std::uint64_t)> listener) { FStreamListener = std::move(listener); }

 private:
  TComPtr<IDispatch> FPort;
  template <class Char>
  void ShiftText(std::basic_string_view<Char> bits, bool exitShift);
  void RequireOpen() const;
  void RequireState(TapState state, const char* member) const;
  std::size_t Position(std::int32_t index) const;
  void Walk(TapState to);
  // Shifts `bits` (in shifting order) through the chain, the last with TMS high when
  // `exitShift`; the bits out into `out` when not null.
  void ShiftChain(const TSimBitRun& bits, bool exitShift, TSimBitRun* out);
  // The run of a data scan of `count` bits of `value` at `position`, the others in BYPASS.
  void DataBitsFor(std::size_t position, std::uint32_t value, std::int32_t count, TSimBitRun& bits) const;
  TSimBitRun InstructionBitsFor(std::size_t position, std::uint32_t instruction) const;
  std::size_t DataOffsetOf(std::size_t position) const { return FChain->Size() - 1 - position; }
  std::size_t InstructionOffsetOf(std::size_t position) const;

  std::shared_ptr<TSimJTagChain> FChain;
  bool FOpen = false;
  int FOpenCount = 0;
  int FCloseCount = 0;
  std::uint64_t FStreamBits = 0;
  bool FJournalling = false;
  std::vector<TCall> FJournal;
  std::map<DISPID, int> FFailures;  // calls to go until the failure
  std::function<void(std::uint64_t)> FStreamListener;
  std::vector<TComPtr<IDispatch>> FDrivers;  // by position
  std::vector<TComPtr<TSimJTagDevice>> FDevices;  // by position, made on first use
  std::shared_ptr<THostEventLog> FDeviceLog;
  TSimBitRun FIn;  // reused by the stream members
  TSimBitRun FOut;
};
