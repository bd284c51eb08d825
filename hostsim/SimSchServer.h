// The simulated schematic editor's server, as the client's module "SCH" hands it out once a
// test or quillhost sets it (Client().SetModule("SCH", ...)): it records whether live mode is on.
#pragma once

#include "hostsim/SimObject.h"

class TSimSchServer : public TSimObject {
 public:
  explicit TSimSchServer(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "SchServer") {}
  bool LiveMode() const { return FLiveMode; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void SetLiveMode(bool on) { FLiveMode = on; }
  bool FLiveMode = false;
};
