/*
 * Maps the single GenerateTargetCore DISPID to its operation, so the host's two-argument call
 * reaches the derived override.
 */
#include "host/AbstractTargetCoreGenerator.h"

#include "platform/Text.h"

const TDispatchTable<TAbstractTargetCoreGenerator>& TAbstractTargetCoreGenerator::DispatchTable() {
  static const TDispatchTable<TAbstractTargetCoreGenerator> table{
      {TargetCoreGeneratorId::GenerateTargetCore, Op<&TAbstractTargetCoreGenerator::GenerateTargetCore>},
  };
  return table;
}
