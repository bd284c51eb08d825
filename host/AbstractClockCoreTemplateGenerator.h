// TAbstractClockCoreTemplateGenerator: fills the attribute template of the host's clock wizard,
// service name "ClockCoreTemplateGenerator".
#pragma once

#include "host/SupportService.h"
#include "host/contract/ClockCore.h"

class TAbstractClockCoreTemplateGenerator
    : public THostVisible<TAbstractClockCoreTemplateGenerator, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"ClockCoreTemplateGenerator"};
  static const TDispatchTable<TAbstractClockCoreTemplateGenerator>& DispatchTable();

  virtual bool FillTemplate(TComPtr<IDispatch> Template) = 0;
};
