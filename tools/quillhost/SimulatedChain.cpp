#include "tools/quillhost/SimulatedChain.h"

#include <map>
#include <set>
#include <memory>

#include "host/QuillError.h"
#include "hostsim/PluginModule.h"
#include "hostsim/HostSim.h"
#include "hostsim/SimArtix7Bench.h"
#include "hostsim/SimJTagPort.h"
#include "hostsim/SimXvcChannel.h"
#include "host/HostObject.h"
#include "host/contract/DeviceInformation.h"
#include "platform/Text.h"
#include "tools/quillhost/Verbs.h"

namespace {

struct TProcessChain {
  TChainLayout Layout;
  std::map<std::int32_t, TComPtr<IDispatch>> Drivers;
  std::set<std::int32_t> Attached;
  std::unique_ptr<TSimArtix7Bench> Bench;
  std::string CableServer;  // HOST:PORT of the XVC server; empty: the simulated chain
  TComPtr<TSimXvcChannel> Cable;
  TSimPinStimulus Stimulus;
};

// Never destroyed: the plug-in frees its drivers when it unloads at exit, and the chain's
// device objects must still be there when the drivers let go of them.
TProcessChain& State() {
  static TProcessChain* state = new TProcessChain;
  return *state;
}

TComPtr<IDispatch> DriverOf(std::int32_t kind) {
  auto& drivers = State().Drivers;
  if (auto found = drivers.find(kind); found != drivers.end()) return found->second;
  TComPtr<IDispatch> driver = Plugin().Driver(kind);
  if (!driver) throw EQuillError("the plug-in has no driver of kind " + std::to_string(kind));
  drivers.emplace(kind, driver);
  return driver;
}

// The XVC cable's channel, connected for the part of `driver` on first use.
TSimXvcChannel& CableFor(const TComPtr<IDispatch>& driver) {
  TProcessChain& state = State();
  if (!state.Cable) {
    const THostObject part(driver);
    state.Cable = MakeObject<TSimXvcChannel>(std::make_unique<TSimXvcConnection>(state.CableServer),
                                             part.Call<std::uint32_t>(DeviceInformationId::GetIdCode),
                                             part.Call<std::int32_t>(DeviceInformationId::GetInstructionLength));
    const TComPtr<IDispatch> port = AsDispatchPtr(MakeObject<TSimJTagPort>(Host().LogPtr(), "xvc:" + state.CableServer));
    state.Cable->SetPort(port);
    Host().AddJTagPort(port);
  }
  return *state.Cable;
}

}  // namespace

void SetCable(const std::string& cable) {
  constexpr std::string_view kXvc = "xvc:";
  if (cable.size() <= kXvc.size() || !text::EqualsNoCase(cable.substr(0, kXvc.size()), kXvc))
    throw EQuillError("--cable takes xvc:HOST:PORT, not '" + cable + "'");
  State().CableServer = cable.substr(kXvc.size());
}

bool OnCable() { return !State().CableServer.empty(); }

std::string CableFailure() {
  const TProcessChain& state = State();
  return state.Cable ? state.Cable->Failure() : std::string();
}

TChainLayout ParseChainLayout(const std::string& text) {
  const auto parts = text::Split(text, ':');
  const auto length = parts.size() == 2 ? text::ParseInt(parts[0]) : std::nullopt;
  const auto position = parts.size() == 2 ? text::ParseInt(parts[1]) : std::nullopt;
  if (!length || !position || *length < 1 || *length > 64 || *position < 0 || *position >= *length)
    throw EQuillError("--chain takes N:POS, a position 0..N-1 in a chain of N (1..64) devices, not '" + text + "'");
  return {static_cast<int>(*length), static_cast<int>(*position)};
}

void SetChainLayout(TChainLayout layout) { State().Layout = layout; }

TSimPinStimulus ParseStimulus(const std::string& file, const std::vector<std::string>& assignments) {
  TSimPinStimulus stimulus;
  if (!file.empty()) stimulus.AddFile(file);
  for (const std::string& assignment : assignments) stimulus.AddAssignment(assignment);
  return stimulus;
}

void SetStimulus(const TSimPinStimulus& stimulus) {
  TProcessChain& state = State();
  state.Stimulus = stimulus;
  if (state.Bench) state.Bench->SetStimulus(stimulus);
}

const TSimPinStimulus& Stimulus() { return State().Stimulus; }

TSimArtix7Bench& ProcessChain(std::int32_t kind) {
  TProcessChain& state = State();
  if (!state.Bench) {
    state.Bench = std::make_unique<TSimArtix7Bench>(DriverOf(kind), state.Layout.Length, state.Layout.Position,
                                                    Host().LogPtr());
    state.Bench->SetStimulus(state.Stimulus);
    state.Bench->SetClock([] { return Host().Now(); });
    // The chain's connector is one of the host's JTAG ports.
    const TComPtr<IDispatch> port = AsDispatchPtr(MakeObject<TSimJTagPort>(Host().LogPtr(), "simulated chain"));
    state.Bench->Channel().SetPort(port);
    Host().AddJTagPort(port);
  }
  return *state.Bench;
}

IDispatch* ChainDriver(std::int32_t kind) {
  TComPtr<IDispatch> driver = DriverOf(kind);
  if (State().Attached.contains(kind)) return driver.Get();
  // The host's device object for the driver carries the chain.
  if (OnCable()) {
    TSimXvcChannel& cable = CableFor(driver);
    Host().AttachDevice(driver, cable.PartPosition())->SetJTagChannel(TComPtr<IDispatch>(&cable));
  } else {
    TSimArtix7Bench& bench = ProcessChain(kind);
    Host().AttachDevice(driver, bench.Position())->SetJTagChannel(TComPtr<IDispatch>(&bench.Channel()));
  }
  State().Attached.insert(kind);
  return driver.Get();
}
