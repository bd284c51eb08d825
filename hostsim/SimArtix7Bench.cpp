/*
 * Builds a simulated JTAG chain of `length` devices, with the Artix-7 model at `position` and
 * bypass devices everywhere else, and wraps it in a channel object and a host device object that a
 * driver can be handed. The constructor reads the driver's IDCODE and, if it can, its BSDL
 * description, so the part checks streams against that IDCODE and models balls only when a
 * description was found. Attach and Detach hand the device to the driver or take it back, and the
 * destructor detaches. The bench keeps the stimulus and clock itself so that DescribePins can
 * apply them to balls described later.
 */
#include "hostsim/SimArtix7Bench.h"

#include <optional>

#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/BSDL.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/QuillDriver.h"

namespace {

// The balls and boundary cells of the part's BSDL description as the driver hands it to a host
// (GetBSDLEntity); none when the driver finds no description.
std::optional<TSimArtix7Pins> PinsOf(const TComPtr<IDispatch>& driver) {
  // An EQuillError from the host call or from FromEntity, such as a boundary length of 0, gives
  // nullopt instead of failing the bench, so the part is still built, just without modelled balls.
  try {
    const auto entity = THostObject(driver).Call<TComPtr<IDispatch>>(DeviceInformationId::GetBSDLEntity);
    if (entity) return TSimArtix7Pins::FromEntity(entity);
  } catch (const EQuillError&) {
  }
  return std::nullopt;
}

}  // namespace

TSimArtix7Bench::TSimArtix7Bench(TComPtr<IDispatch> driver, int length, int position,
                                 std::shared_ptr<THostEventLog> deviceLog)
    : FDriver(std::move(driver)), FChain(std::make_shared<TSimJTagChain>()), FPosition(position) {
  if (!FDriver) throw EQuillError("no driver to attach the simulated chain to");
  // Example: length 3 with position 3 is rejected, because positions run from 0 to 2.
  if (length < 1 || length > 64 || position < 0 || position >= length)
    throw EQuillError("chain position " + std::to_string(position) + " of " + std::to_string(length) +
                      " devices is not possible");
  const auto idCode = THostObject(FDriver).Call<std::uint32_t>(DeviceInformationId::GetIdCode);
  for (int p = 0; p < length; ++p) {
    if (p == position) {
      // FPart points at the part the chain holds, so it stays usable for as long as FChain lives.
      FPart = &FChain->Add(std::make_unique<TSimArtix7>(idCode));
      if (auto pins = PinsOf(FDriver)) FPart->SetPins(std::move(*pins));
    } else FChain->Add(std::make_unique<TSimBypassDevice>(kOtherIrLength));
  }
  FChannel = MakeObject<TSimJTagChannel>(FChain);
  FChannel->SetDriverAt(static_cast<std::size_t>(position), FDriver);
  // One log is shared by the channel and the device, so their calls land in a single record.
  if (!deviceLog) deviceLog = std::make_shared<THostEventLog>();
  FChannel->SetDeviceLog(deviceLog);
  FDevice = MakeObject<TSimQuillDevice>(std::move(deviceLog), FDriver, position);
  FDevice->SetJTagChannel(TComPtr<IDispatch>(FChannel.Get()));
}

TSimArtix7Bench::~TSimArtix7Bench() {
  try {
    // Detach makes host calls that may throw, and a destructor must not let an exception escape.
    Detach();
  } catch (...) {
  }
}

void TSimArtix7Bench::Attach() {
  THostObject(FDriver).Call<bool>(QuillDriverId::SetQuillDevice, AsDispatchPtr(FDevice));
  FAttached = true;
}

void TSimArtix7Bench::AttachDriver(TComPtr<IDispatch> driver) {
  // For the bench's own driver no second device object is made; Attach sets FAttached so that
  // Detach later clears it.
  if (driver == FDriver) return Attach();
  // The extra device shares the log and the channel, so every driver reaches the same chain and
  // part.
  auto device = MakeObject<TSimQuillDevice>(FDevice->LogPtr(), driver, FPosition);
  device->SetJTagChannel(TComPtr<IDispatch>(FChannel.Get()));
  THostObject(driver).Call<bool>(QuillDriverId::SetQuillDevice, AsDispatchPtr(device));
  FOtherDrivers.push_back(std::move(driver));
}

void TSimArtix7Bench::Detach() {
  // Extra drivers are emptied whether or not the main driver is attached, and the list is cleared
  // so a second Detach does not repeat this.
  for (const auto& driver : FOtherDrivers)
    THostObject(driver).Call<bool>(QuillDriverId::SetQuillDevice, TComPtr<IDispatch>());
  FOtherDrivers.clear();
  if (!FAttached) return;
  // The flag is cleared before the host call, so a call that throws is not tried again from the
  // destructor.
  FAttached = false;
  THostObject(FDriver).Call<bool>(QuillDriverId::SetQuillDevice, TComPtr<IDispatch>());
}

void TSimArtix7Bench::SetStimulus(const TSimPinStimulus& stimulus) {
  // The stimulus is kept even when there are no balls yet, so DescribePins can apply it later.
  FStimulus = stimulus;
  if (TSimArtix7Pins* pins = FPart->Pins()) pins->SetStimulus(stimulus);
}

void TSimArtix7Bench::SetClock(std::function<std::uint64_t()> clock) {
  FClock = std::move(clock);
  if (TSimArtix7Pins* pins = FPart->Pins()) pins->SetClock(FClock);
}

bool TSimArtix7Bench::DescribePins() {
  // Balls that are already modelled are not read from the description a second time.
  if (FPart->Pins() != nullptr) return true;
  auto pins = PinsOf(FDriver);
  if (!pins) return false;
  pins->SetStimulus(FStimulus);
  if (FClock) pins->SetClock(FClock);
  FPart->SetPins(std::move(*pins));
  return true;
}
