// The simulated host's VHDL synthesizer, as its VHDL editor module hands it out: the name of the
// synthesizer a project uses and the netlist extension it writes for a device family. The host
// has none until a test or quillhost installs one (THostSim::SetVHDLSynthesizer).
#pragma once

#include <string>

#include "hostsim/SimObject.h"

class TSimVHDLSynthesizer : public TSimObject {
 public:
  TSimVHDLSynthesizer(std::shared_ptr<THostEventLog> log, std::string name, std::string netlistExtension)
      : TSimObject(std::move(log), "VHDLSynthesizer"), FName(std::move(name)), FExtension(std::move(netlistExtension)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::string SynthesizerName(TComPtr<IDispatch>) { return FName; }
  std::string NetlistExtension(TComPtr<IDispatch>, std::string) { return FExtension; }

  std::string FName;
  std::string FExtension;
};

// The device link a flow runner hands out: the family of the device the run is for.
class TSimDeviceLink : public TSimObject {
 public:
  TSimDeviceLink(std::shared_ptr<THostEventLog> log, std::string family)
      : TSimObject(std::move(log), "DeviceLink"), FFamily(std::move(family)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::string FamilyName() { return FFamily; }
  std::string FFamily;
};
