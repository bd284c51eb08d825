// TFlowStage_WithDriver: a flow stage that knows the driver object that made it.
#pragma once

#include <string>

#include "flow/ProcessFlowStage.h"

class TFlowStage_WithDriver : public TProcessFlowStage {
 public:
  TFlowStage_WithDriver(IDispatch* driver, std::string name, std::string caption, std::string description)
      : TProcessFlowStage(std::move(name), std::move(caption), std::move(description)), FDriver(driver) {}

  TComPtr<IDispatch> Driver() override { return TComPtr<IDispatch>(FDriver); }

 private:
  IDispatch* FDriver;  // the driver outlives its flows; not owned
};
