// TSimXvcChannel: the host's chain object (IJTagChannel) on a real cable: every member is
// carried out as TMS/TDI vectors sent to an Xilinx Virtual Cable server (TSimXvcConnection),
// which drives whatever chain is behind it — a board behind any XVC cable server, or the
// simulated chain served by TSimXvcServer.
//
// The channel learns the chain when it connects: an IDCODE scan from Test-Logic-Reset counts
// the devices (a device without IDCODE shows as the one bit of its BYPASS register), a scan of
// the instruction registers gives their total length. The devices whose IDCODE is the part's
// (revision aside) get the part's instruction length, the others share the rest equally; the
// part's position is the first such device from TDI.
//
// Bits are gathered and sent as few "shift:" messages as the server's vector length allows:
// a message goes out when it is full, when a member needs TDO (its value is returned), at
// ResetChain (the caller waits for the chain after it), and at Close, which returns once the
// server has answered everything. A failing connection fails the
// member (and every later one) with the connection's reason; what was gathered is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Dispatch.h"
#include "host/QuillError.h"
#include "host/ReferencedObject.h"
#include "hostsim/SimBitRun.h"
#include "hostsim/SimJTagChannel.h"
#include "hostsim/SimXvcConnection.h"

class TSimXvcChannel : public TDispatchObject {
 public:
  static constexpr int kMaxDevices = 64;

  // Scans the chain behind `connection` for the part of `partIdCode` (its instruction register
  // `partIrLength` bits long). Throws EQuillError when the chain cannot be made out or the part
  // is not on it.
  TSimXvcChannel(std::unique_ptr<TSimXvcConnection> connection, std::uint32_t partIdCode, int partIrLength);

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

  // The chain as scanned, position 0 nearest TDI: IDCODEs (0 for a device without one) and
  // instruction lengths; the part's position.
  const std::vector<std::uint32_t>& IdCodes() const { return FIdCodes; }
  const std::vector<int>& IrLengths() const { return FIrLengths; }
  int PartPosition() const { return FPartPosition; }
  TSimXvcConnection& Connection() const { return *FConnection; }
  // Why the connection failed; "" while it works.
  const std::string& Failure() const { return FFailure; }

  // The members, as the host carries them out.
  bool Open();
  void Close();
  TComPtr<IDispatch> GetDevice(std::int32_t) { return {}; }
  void ResetChain();
  void ShiftBits(std::int32_t value, std::int32_t count, bool exitShift);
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

 private:
  TComPtr<IDispatch> FPort;
  void ScanChain(std::uint32_t partIdCode, int partIrLength);
  std::vector<std::uint32_t> ScanIdCodes();
  int ScanInstructionLength();
  void RequireOpen() const;
  void RequireState(TapState state, const char* member) const;
  std::size_t Position(std::int32_t index) const;

  // Gathering bits.
  void Clock(bool tms, bool tdi);
  void Walk(TapState to);
  void ResetTap();
  // `bits` in shifting order from a shift state, the last with TMS high when `exitShift`.
  void ShiftRun(const TSimBitRun& bits, bool exitShift);
  void SendGathered();
  void WaitForReplies();
  // Remembers why the connection failed and drops what was gathered.
  void Lost(const EQuillError& failure);
  // Captures the TDO of everything gathered from now until EndCapture, which sends it and
  // waits; `bits` is how many will be gathered at most.
  void BeginCapture(std::size_t bits);
  std::size_t CapturePosition() const { return FCaptureSent + FGathered; }
  void EndCapture();

  template <class Char>
  void ShiftText(std::basic_string_view<Char> bits, bool exitShift);
  void DataBitsFor(std::size_t position, std::uint32_t value, std::int32_t count, TSimBitRun& bits) const;
  void InstructionBitsFor(std::size_t position, std::uint32_t instruction, TSimBitRun& bits) const;
  std::size_t DataOffsetOf(std::size_t position) const { return FIrLengths.size() - 1 - position; }
  std::size_t InstructionOffsetOf(std::size_t position) const;
  std::size_t TotalInstructionLength() const { return InstructionOffsetOf(0) + static_cast<std::size_t>(FIrLengths[0]); }

  std::unique_ptr<TSimXvcConnection> FConnection;
  std::vector<std::uint32_t> FIdCodes;
  std::vector<int> FIrLengths;
  int FPartPosition = -1;
  TapState FState = eTap_Undefined;
  bool FOpen = false;
  std::string FFailure;
  TSimBitRun FTms;  // the message being gathered, FGathered bits of it
  TSimBitRun FTdi;
  std::size_t FGathered = 0;
  bool FCapturing = false;
  TSimBitRun FCapture;
  std::size_t FCaptureSent = 0;
  TSimBitRun FIn;
};
