// TSimJTagChain: the devices of the simulated JTAG chain, clocked together TCK by TCK, or a
// run of TCKs at once inside Shift-DR or Shift-IR.
// Position 0 is the device nearest TDI; TDO is the output of the last device. Every device
// sees the same TMS, so all TAP controllers move in step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hostsim/SimChainDevice.h"

// Sees every TCK of the chain (an SVF recorder, a test).
class TSimChainObserver {
 public:
  virtual ~TSimChainObserver() = default;
  // `before` is the TAP state the edge started from, `after` the state it led to.
  virtual void OnClock(TapState before, TapState after, bool tms, bool tdi, bool tdo) = 0;
  // `count` edges with TMS low in `state` (Shift-DR or Shift-IR); by default one OnClock each.
  virtual void OnShiftRun(TapState state, const std::uint64_t* tdi, const std::uint64_t* tdo, std::size_t count);
};

class TSimJTagChain {
 public:
  TSimJTagChain() = default;
  TSimJTagChain(const TSimJTagChain&) = delete;
  TSimJTagChain& operator=(const TSimJTagChain&) = delete;

  // Adds a device at the TDO end and powers it on; returns it.
  template <class T>
  T& Add(std::unique_ptr<T> device) {
    T& added = *device;
    device->PowerOn();
    FDevices.push_back(std::move(device));
    return added;
  }

  std::size_t Size() const { return FDevices.size(); }
  TSimChainDevice& Device(std::size_t position) const { return *FDevices.at(position); }

  // One TCK; returns TDO as it was before the edge (the bit a JTAG master samples).
  bool Clock(bool tms, bool tdi);
  // `count` TCKs with TMS low in Shift-DR or Shift-IR, TDI from `tdi`; into `tdo` (when not
  // null; TSimBitRun::WordsFor(count) words) the TDO before each edge. The same as as many
  // Clock(false, bit) calls, a word at a time.
  void ShiftRun(const std::uint64_t* tdi, std::size_t count, std::uint64_t* tdo);
  bool Tdo() const { return FDevices.empty() ? false : FDevices.back()->Tdo(); }
  TapState State() const { return FTap.State(); }
  // TRST: every TAP to Test-Logic-Reset at once.
  void TestReset();

  std::uint64_t TckCount() const { return FTckCount; }
  void SetObserver(TSimChainObserver* observer) { FObserver = observer; }
  TSimChainObserver* Observer() const { return FObserver; }

 private:
  std::vector<std::unique_ptr<TSimChainDevice>> FDevices;
  std::vector<char> FOutputs;
  std::vector<std::uint64_t> FStages[2];  // the run between neighbouring devices
  TSimTap FTap;  // the state every device is in
  std::uint64_t FTckCount = 0;
  TSimChainObserver* FObserver = nullptr;
};
