#include "hostsim/SimJTagChain.h"

#include <algorithm>
#include <stdexcept>

#include "hostsim/SimBitRun.h"

void TSimChainObserver::OnShiftRun(TapState state, const std::uint64_t* tdi, const std::uint64_t* tdo,
                                   std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    OnClock(state, state, false, ((tdi[i / 64] >> (i % 64)) & 1u) != 0, ((tdo[i / 64] >> (i % 64)) & 1u) != 0);
}

bool TSimJTagChain::Clock(bool tms, bool tdi) {
  const std::size_t count = FDevices.size();
  if (count == 1 && FObserver == nullptr) {  // the common case, without the bookkeeping
    TSimChainDevice& device = *FDevices.front();
    const bool tdo = device.Tdo();
    device.Clock(tms, tdi);
    FTap.Clock(tms);
    ++FTckCount;
    return tdo;
  }
  FOutputs.resize(count);
  for (std::size_t i = 0; i < count; ++i) FOutputs[i] = FDevices[i]->Tdo();
  const bool tdo = count == 0 ? tdi : FOutputs[count - 1] != 0;
  for (std::size_t i = 0; i < count; ++i) FDevices[i]->Clock(tms, i == 0 ? tdi : FOutputs[i - 1] != 0);
  const TapState before = FTap.State();
  FTap.Clock(tms);
  ++FTckCount;
  if (FObserver != nullptr) FObserver->OnClock(before, FTap.State(), tms, tdi, tdo);
  return tdo;
}

void TSimJTagChain::TestReset() {
  for (auto& device : FDevices) device->TestReset();
  FTap.Force(eTap_TestLogicReset);
}

// Each device takes the run its neighbour nearer TDI drove out, as the edges one by one would
// give it: in a shift state with TMS low no device changes state, so the devices can be run
// one after the other over the whole run.
void TSimJTagChain::ShiftRun(const std::uint64_t* tdi, std::size_t count, std::uint64_t* tdo) {
  if (!TSimTap::IsShift(FTap.State())) throw std::logic_error("a shift run outside Shift-DR and Shift-IR");
  if (count == 0) return;
  const std::size_t words = TSimBitRun::WordsFor(count);
  for (auto& stage : FStages) stage.resize(std::max(stage.size(), words));
  const std::uint64_t* in = tdi;
  for (std::size_t i = 0; i < FDevices.size(); ++i) {
    std::uint64_t* out = FStages[i % 2].data();
    FDevices[i]->ShiftRun(in, count, out);
    in = out;
  }
  if (FDevices.empty()) {
    std::copy(tdi, tdi + words, FStages[0].data());
    in = FStages[0].data();
  }
  FTckCount += count;
  if (FObserver != nullptr) FObserver->OnShiftRun(FTap.State(), tdi, in, count);
  if (tdo != nullptr) std::copy(in, in + words, tdo);
}
