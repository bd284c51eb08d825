/*
 * Builds the dispatch tables of the six abstract boundary-scan element classes, one function per
 * class. Each table pairs that class's own id enumeration with pointers to its pure virtual
 * getters, wrapped in Op. Each table is a function-local static, filled on the first call and
 * returned by reference after that. Only a class's own ids appear in its table:
 * TAbstractBSDLObject's three getters are listed once, in its table, and are not repeated in the
 * five derived tables, although those classes inherit them.
 */
#include "host/AbstractBSDLObject.h"

#include "platform/Text.h"

const TDispatchTable<TAbstractBSDLObject>& TAbstractBSDLObject::DispatchTable() {
  // These three getters are shared by every element class below, since each of them derives from
  // TAbstractBSDLObject.
  static const TDispatchTable<TAbstractBSDLObject> table{
      {BSDLObjectId::GetDescription, Op<&TAbstractBSDLObject::GetDescription>},
      {BSDLObjectId::GetShortDescription, Op<&TAbstractBSDLObject::GetShortDescription>},
      {BSDLObjectId::GetEntity, Op<&TAbstractBSDLObject::GetEntity>},
  };
  return table;
}

// ScanPinId and BoundaryCellId both have a GetCurrentValue, and PinMappingId shares GetPinName and
// GetPinNumber with ScanPinId. Each table keys only on its own enumeration, so same-named ids
// never collide.
const TDispatchTable<TAbstractScanPin>& TAbstractScanPin::DispatchTable() {
  static const TDispatchTable<TAbstractScanPin> table{
      {ScanPinId::GetDirection, Op<&TAbstractScanPin::GetDirection>},
      {ScanPinId::GetPinName, Op<&TAbstractScanPin::GetPinName>},
      {ScanPinId::GetPinNumber, Op<&TAbstractScanPin::GetPinNumber>},
      {ScanPinId::GetKind, Op<&TAbstractScanPin::GetKind>},
      {ScanPinId::GetPinMapping, Op<&TAbstractScanPin::GetPinMapping>},
      {ScanPinId::GetBoundaryCellCount, Op<&TAbstractScanPin::GetBoundaryCellCount>},
      {ScanPinId::GetBoundaryCell, Op<&TAbstractScanPin::GetBoundaryCell>},
      {ScanPinId::GetCurrentValue, Op<&TAbstractScanPin::GetCurrentValue>},
  };
  return table;
}

// GetScanPin here and TAbstractScanPin::GetPinMapping each lead from one side of the pin/mapping
// pair to the other.
const TDispatchTable<TAbstractPinMapping>& TAbstractPinMapping::DispatchTable() {
  static const TDispatchTable<TAbstractPinMapping> table{
      {PinMappingId::GetPinName, Op<&TAbstractPinMapping::GetPinName>},
      {PinMappingId::GetPinNumber, Op<&TAbstractPinMapping::GetPinNumber>},
      {PinMappingId::GetScanPin, Op<&TAbstractPinMapping::GetScanPin>},
  };
  return table;
}

// The largest element table, with twelve ids. GetControlCellNumber and GetControlCell both appear:
// the first returns an int32, the second an object.
const TDispatchTable<TAbstractBoundaryCell>& TAbstractBoundaryCell::DispatchTable() {
  static const TDispatchTable<TAbstractBoundaryCell> table{
      {BoundaryCellId::GetCellNumber, Op<&TAbstractBoundaryCell::GetCellNumber>},
      {BoundaryCellId::GetCellKind, Op<&TAbstractBoundaryCell::GetCellKind>},
      {BoundaryCellId::GetPortId, Op<&TAbstractBoundaryCell::GetPortId>},
      {BoundaryCellId::GetCellFunction, Op<&TAbstractBoundaryCell::GetCellFunction>},
      {BoundaryCellId::GetSafeBit, Op<&TAbstractBoundaryCell::GetSafeBit>},
      {BoundaryCellId::GetControlCellNumber, Op<&TAbstractBoundaryCell::GetControlCellNumber>},
      {BoundaryCellId::GetDisableValue, Op<&TAbstractBoundaryCell::GetDisableValue>},
      {BoundaryCellId::GetDisableResult, Op<&TAbstractBoundaryCell::GetDisableResult>},
      {BoundaryCellId::GetPin, Op<&TAbstractBoundaryCell::GetPin>},
      {BoundaryCellId::GetControlCell, Op<&TAbstractBoundaryCell::GetControlCell>},
      {BoundaryCellId::GetTargetCell, Op<&TAbstractBoundaryCell::GetTargetCell>},
      {BoundaryCellId::GetCurrentValue, Op<&TAbstractBoundaryCell::GetCurrentValue>},
  };
  return table;
}

// Two string getters only; the opcode pattern travels as text rather than as a number.
const TDispatchTable<TAbstractInstructionOpCode>& TAbstractInstructionOpCode::DispatchTable() {
  static const TDispatchTable<TAbstractInstructionOpCode> table{
      {InstructionOpCodeId::GetInstructionName, Op<&TAbstractInstructionOpCode::GetInstructionName>},
      {InstructionOpCodeId::GetOpCodePattern, Op<&TAbstractInstructionOpCode::GetOpCodePattern>},
  };
  return table;
}

// GetInstructionOpcodeCount has the same name as a getter in TAbstractBSDLEntity's table, but it
// lives under RegisterAssociationId, so the two are separate ids.
const TDispatchTable<TAbstractRegisterAssociation>& TAbstractRegisterAssociation::DispatchTable() {
  static const TDispatchTable<TAbstractRegisterAssociation> table{
      {RegisterAssociationId::GetRegisterName, Op<&TAbstractRegisterAssociation::GetRegisterName>},
      {RegisterAssociationId::GetRegisterLength, Op<&TAbstractRegisterAssociation::GetRegisterLength>},
      {RegisterAssociationId::GetInstructionOpcodeCount, Op<&TAbstractRegisterAssociation::GetInstructionOpcodeCount>},
      {RegisterAssociationId::GetInstructionOpcode, Op<&TAbstractRegisterAssociation::GetInstructionOpcode>},
  };
  return table;
}
