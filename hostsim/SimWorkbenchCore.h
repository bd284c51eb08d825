// A core the simulated FPGA workbench reports for a device: the two texts the rack instrument
// shows as its core name ("NAME (DETAIL)").
#pragma once

#include <string>

#include "hostsim/SimObject.h"

class TSimWorkbenchCore : public TSimObject {
 public:
  TSimWorkbenchCore(std::shared_ptr<THostEventLog> log, std::string name, std::string detail)
      : TSimObject(std::move(log), "WorkbenchCore"), FName(std::move(name)), FDetail(std::move(detail)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::string Name() { return FName; }
  std::string Detail() { return FDetail; }

  std::string FName;
  std::string FDetail;
};
