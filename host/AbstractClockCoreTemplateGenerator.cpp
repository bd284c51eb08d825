/*
 * Maps the single FillTemplate DISPID to its operation, so the host's call reaches whichever
 * derived class overrides FillTemplate.
 */
#include "host/AbstractClockCoreTemplateGenerator.h"

#include "platform/Text.h"

const TDispatchTable<TAbstractClockCoreTemplateGenerator>& TAbstractClockCoreTemplateGenerator::DispatchTable() {
  static const TDispatchTable<TAbstractClockCoreTemplateGenerator> table{
      {ClockCoreTemplateGeneratorId::FillTemplate, Op<&TAbstractClockCoreTemplateGenerator::FillTemplate>},
  };
  return table;
}
