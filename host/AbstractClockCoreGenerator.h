// TAbstractClockCoreGenerator: the object through which the host's clock wizard asks whether
// a requested clock configuration is achievable, service name
// "ClockCoreGenerator".
#pragma once

#include "host/SupportService.h"
#include "host/contract/ClockCore.h"

class TAbstractClockCoreGenerator : public THostVisible<TAbstractClockCoreGenerator, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"ClockCoreGenerator"};
  static const TDispatchTable<TAbstractClockCoreGenerator>& DispatchTable();

  virtual bool IsValidClockCore(TComPtr<IDispatch> ClockCore) = 0;
};
