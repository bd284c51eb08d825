// TDevice_Artix7Driver: the driver class the plug-in exports, one object per request.
#pragma once

#include "devices/DeviceData.h"

class TDevice_Artix7Driver : public TDeviceData {
 public:
  explicit TDevice_Artix7Driver(TDeviceKind kind);

  // Clock-core generators: a new reference-counted object per call, released by the host.
  TComPtr<IDispatch> ClockCoreGenerator() override;
  TComPtr<IDispatch> ClockCoreTemplateGenerator() override;
  TComPtr<IDispatch> ClockGeneratorTargetCore() override;

  // Device control and configuration over the host's JTAG chain.
  bool ResetDevice() override;
  std::int32_t GetDeviceState() override;
  std::int32_t ProgramDevice(const std::string& FileName) override;
  std::uint32_t ReadUserCode() override;

 protected:
  // The build flow (kind 0) runs the Xilinx tools from the netlist to the bit file; the download
  // flow (kind 1) sends the design's ".BIT" file; the verify flow and any other kind yield none.
  TComPtr<IDispatch> CreateFlow(TFlowKind kind) override;
  // The hard device viewer's form and the rack instrument view the host holds it by.
  std::unique_ptr<TRackForm> NewRackForm(TComPtr<IDispatch> quillDevice, TComPtr<IDispatch> jtagDevice) override;
  TComPtr<IDispatch> CreateRackView(TRackForm& form) override;
};

// A new driver of `kind`. It ignores the host's reference counting and lives until the library
// is unloaded. Null for a kind outside 0..46.
TDevice_Artix7Driver* CreateArtix7Driver(std::int32_t kind);
