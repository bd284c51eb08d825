// The clock-core generators the plug-in hands to the host's clock wizard, and the wizard's
// objects they call: the request, its modifiers, the attribute template with its targets and
// actual outputs, the target core and the text file that receives the netlist.
#pragma once

#include "host/contract/DispId.h"

enum class ClockCoreGeneratorId : DISPID {
  IsValidClockCore = 509375,
};

enum class ClockCoreTemplateGeneratorId : DISPID {
  FillTemplate = 509426,
};

enum class TargetCoreGeneratorId : DISPID {
  GenerateTargetCore = 509469,
};

enum class ClockCoreId : DISPID {
  GetModifierData = 509438,
};

enum class ClockModifierDataId : DISPID {
  GetMultiply = 509430,
  GetDivide = 509431,
  GetInputFrequency = 509433,
};

enum class ClockCoreTemplateId : DISPID {
  SetAttribute = 509455,
  GetInputTarget = 509457,
  GetOutputTargetCount = 509458,
  GetOutputTarget = 509459,
  GetActualCount = 509460,
  GetActual = 509461,
  PrepareTemplate = 509462,
};

enum class ClockModifierTargetId : DISPID {
  GetName = 509439,
  GetFrequency = 509441,
};

enum class ClockOutputActualId : DISPID {
  GetName = 509449,
  GetMultiply = 509450,
  GetDivide = 509451,
  GetPhase = 509452,
  GetTargetIndex = 509454,
};

enum class TargetCoreId : DISPID {
  GetInputFrequency = 509938,
  GetOutputMode = 509940,
  GetOutputValue = 509941,
  IsOutputUsed = 509942,
  GetOutputName = 509943,
  GetCoreName = 509950,
  GetCommandLine = 509954,
  GetParameter = 509956,
  ReportError = 509960,
};

enum class TextFileId : DISPID {
  WriteLine = 509468,
};
