// The boundary-scan entity and its elements as the host sees them. An element answers
// the members of its own class and of BSDLObject; scan pins and boundary cells also carry the
// value-holder member.
#pragma once

#include "host/contract/DispId.h"

// Each enumerator's value is the number the host dispatches on, and DispIdOf turns it into that
// number. The values run without a gap from 503458 to 503489, so renumbering one of them breaks
// the calls that use it.
enum class BSDLEntityId : DISPID {
  GetName = 503458,
  GetInstructionLength = 503459,
  GetIdCode = 503460,
  GetBoundaryLength = 503461,
  GetPin = 503462,
  GetPinMapping = 503463,
  GetBoundaryCell = 503464,
  GetInstructionOpcode = 503465,
  GetRegisterAssociation = 503466,
  GetPinCount = 503467,
  GetPinMappingCount = 503468,
  GetBoundaryCellCount = 503469,
  GetInstructionOpcodeCount = 503470,
  GetRegisterAssociationCount = 503471,
  GetPin_TDI = 503472,
  GetPin_TDO = 503473,
  GetPin_TMS = 503474,
  GetPin_TCK = 503475,
  GetPin_TRST = 503476,
  GetInstruction_BYPASS = 503477,
  GetInstruction_EXTEST = 503478,
  GetInstruction_SAMPLE = 503479,
  GetInstruction_IDCODE = 503480,
  GetInstruction_USERCODE = 503481,
  GetInstruction_CLAMP = 503482,
  GetInstruction_HIGHZ = 503483,
  GetScanClockMaxSpeed = 503484,
  GetScanClockHaltMode = 503485,
  GetConformanceStatement = 503486,
  GetCompliancePattern = 503487,
  GetDesignWarning = 503488,
  GetFilename = 503489,
};

// These three numbers (503427–503429) sit below every other list in this file, so no element
// member can clash with them.
enum class BSDLObjectId : DISPID {
  GetDescription = 503427,
  GetShortDescription = 503428,
  GetEntity = 503429,
};

// GetCurrentValue reads the value that BSDLValueHolderId::SetCurrentValue writes on the same pin
// object.
enum class ScanPinId : DISPID {
  GetDirection = 503490,
  GetPinName = 503491,
  GetPinNumber = 503492,
  GetKind = 503493,
  GetPinMapping = 503494,
  GetBoundaryCellCount = 503495,
  GetBoundaryCell = 503496,
  GetCurrentValue = 503497,
};

enum class PinMappingId : DISPID {
  GetPinName = 503498,
  GetPinNumber = 503499,
  GetScanPin = 503500,
};

// A cell answers GetCurrentValue here and SetCurrentValue through BSDLValueHolderId. Its control
// and target getters answer other cells of the same entity.
enum class BoundaryCellId : DISPID {
  GetCellNumber = 503501,
  GetCellKind = 503502,
  GetPortId = 503503,
  GetCellFunction = 503504,
  GetSafeBit = 503505,
  GetControlCellNumber = 503506,
  GetDisableValue = 503507,
  GetDisableResult = 503508,
  GetPin = 503509,
  GetControlCell = 503510,
  GetTargetCell = 503511,
  GetCurrentValue = 503512,
};

enum class InstructionOpCodeId : DISPID {
  GetInstructionName = 503513,
  GetOpCodePattern = 503514,
};

enum class RegisterAssociationId : DISPID {
  GetRegisterName = 503515,
  GetRegisterLength = 503516,
  GetInstructionOpcodeCount = 503517,
  GetInstructionOpcode = 503518,
};

// Its value 509024 lies outside the 5034xx–5035xx range of the element lists, so a dispatcher that
// tests for this member cannot check a range.
enum class BSDLValueHolderId : DISPID {
  SetCurrentValue = 509024,
};
