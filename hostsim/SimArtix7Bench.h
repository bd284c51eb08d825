// TSimArtix7Bench: a simulated chain with one Artix-7 part among bypassing devices, its chain
// object and the host device object, attached to a driver the way the host attaches it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/ComPtr.h"
#include "hostsim/SimArtix7.h"
#include "hostsim/SimJTagChain.h"
#include "hostsim/SimJTagChannel.h"
#include "hostsim/SimQuillDevice.h"

class TSimArtix7Bench {
 public:
  static constexpr int kOtherIrLength = 8;  // the bypassing devices' instruction length

  // `driver`'s part (its IDCODE) at `position` of a chain of `length` devices. The host device
  // object records its calls in `deviceLog` (a host's event log), else in a log of its own.
  TSimArtix7Bench(TComPtr<IDispatch> driver, int length = 1, int position = 0,
                  std::shared_ptr<THostEventLog> deviceLog = nullptr);
  ~TSimArtix7Bench();
  TSimArtix7Bench(const TSimArtix7Bench&) = delete;
  TSimArtix7Bench& operator=(const TSimArtix7Bench&) = delete;

  // Hands the device object to the driver (SetQuillDevice); Detach hands it an empty one.
  void Attach();
  void Detach();
  // Attaches another driver to the same part (a host may serve one part through several
  // drivers); it is detached with the others.
  void AttachDriver(TComPtr<IDispatch> driver);

  // What drives the part's balls, and the virtual time they are read at; without a BSDL
  // description the balls are not modelled and neither has an effect.
  void SetStimulus(const TSimPinStimulus& stimulus);
  void SetClock(std::function<std::uint64_t()> clock);
  // A part made while its driver found no description takes its balls and cells from the
  // description the driver finds now (the stimulus and clock set so far apply); true when the
  // part's balls are modelled.
  bool DescribePins();

  IDispatch* Driver() const { return FDriver.Get(); }
  TSimJTagChain& Chain() const { return *FChain; }
  TSimArtix7& Part() const { return *FPart; }
  TSimJTagChannel& Channel() const { return *FChannel; }
  TSimQuillDevice& Device() const { return *FDevice; }
  int Position() const { return FPosition; }

 private:
  TComPtr<IDispatch> FDriver;
  std::shared_ptr<TSimJTagChain> FChain;
  TSimArtix7* FPart = nullptr;
  TComPtr<TSimJTagChannel> FChannel;
  TComPtr<TSimQuillDevice> FDevice;
  int FPosition;
  bool FAttached = false;
  std::vector<TComPtr<IDispatch>> FOtherDrivers;
  TSimPinStimulus FStimulus;
  std::function<std::uint64_t()> FClock;
};
