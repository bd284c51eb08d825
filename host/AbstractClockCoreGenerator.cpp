/*
 * Maps the single IsValidClockCore DISPID to its operation, so a host call reaches the derived
 * class's override.
 */
#include "host/AbstractClockCoreGenerator.h"

#include "platform/Text.h"

const TDispatchTable<TAbstractClockCoreGenerator>& TAbstractClockCoreGenerator::DispatchTable() {
  static const TDispatchTable<TAbstractClockCoreGenerator> table{
      {ClockCoreGeneratorId::IsValidClockCore, Op<&TAbstractClockCoreGenerator::IsValidClockCore>},
  };
  return table;
}
