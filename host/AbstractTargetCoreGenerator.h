// TAbstractTargetCoreGenerator: writes a finished clock core into a text file the host has
// created, service name "TargetCoreGenerator".
#pragma once

#include "host/SupportService.h"
#include "host/contract/ClockCore.h"

class TAbstractTargetCoreGenerator : public THostVisible<TAbstractTargetCoreGenerator, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"TargetCoreGenerator"};
  static const TDispatchTable<TAbstractTargetCoreGenerator>& DispatchTable();

  virtual void GenerateTargetCore(TComPtr<IDispatch> TextFile, TComPtr<IDispatch> TargetCore) = 0;
};
