/*
 * Builds the table through which the host reaches a boundary-scan entity's getters. Each entry
 * pairs one BSDLEntityId value with a pointer to a member of TAbstractBSDLEntity, wrapped in Op.
 * Every one of those members is pure virtual, so a call through such a member pointer lands in the
 * override of the concrete entity. The file keeps no entity state of its own. The table is filled
 * on the first call to DispatchTable, and every later call gets the same object back.
 */
#include "host/AbstractBSDLEntity.h"

#include "platform/Text.h"

const TDispatchTable<TAbstractBSDLEntity>& TAbstractBSDLEntity::DispatchTable() {
  // A function-local static, so it is built on first use with thread-safe initialization (C++11
  // and later) and is never seen half-built by another static's constructor. The ids run in the
  // same order as the getters are declared in the header, which makes a missing or doubled entry
  // easy to spot when a getter is added.
  static const TDispatchTable<TAbstractBSDLEntity> table{
      {BSDLEntityId::GetName, Op<&TAbstractBSDLEntity::GetName>},
      {BSDLEntityId::GetInstructionLength, Op<&TAbstractBSDLEntity::GetInstructionLength>},
      {BSDLEntityId::GetIdCode, Op<&TAbstractBSDLEntity::GetIdCode>},
      {BSDLEntityId::GetBoundaryLength, Op<&TAbstractBSDLEntity::GetBoundaryLength>},
      {BSDLEntityId::GetPin, Op<&TAbstractBSDLEntity::GetPin>},
      {BSDLEntityId::GetPinMapping, Op<&TAbstractBSDLEntity::GetPinMapping>},
      {BSDLEntityId::GetBoundaryCell, Op<&TAbstractBSDLEntity::GetBoundaryCell>},
      {BSDLEntityId::GetInstructionOpcode, Op<&TAbstractBSDLEntity::GetInstructionOpcode>},
      {BSDLEntityId::GetRegisterAssociation, Op<&TAbstractBSDLEntity::GetRegisterAssociation>},
      {BSDLEntityId::GetPinCount, Op<&TAbstractBSDLEntity::GetPinCount>},
      {BSDLEntityId::GetPinMappingCount, Op<&TAbstractBSDLEntity::GetPinMappingCount>},
      {BSDLEntityId::GetBoundaryCellCount, Op<&TAbstractBSDLEntity::GetBoundaryCellCount>},
      {BSDLEntityId::GetInstructionOpcodeCount, Op<&TAbstractBSDLEntity::GetInstructionOpcodeCount>},
      {BSDLEntityId::GetRegisterAssociationCount, Op<&TAbstractBSDLEntity::GetRegisterAssociationCount>},
      {BSDLEntityId::GetPin_TDI, Op<&TAbstractBSDLEntity::GetPin_TDI>},
      {BSDLEntityId::GetPin_TDO, Op<&TAbstractBSDLEntity::GetPin_TDO>},
      {BSDLEntityId::GetPin_TMS, Op<&TAbstractBSDLEntity::GetPin_TMS>},
      {BSDLEntityId::GetPin_TCK, Op<&TAbstractBSDLEntity::GetPin_TCK>},
      {BSDLEntityId::GetPin_TRST, Op<&TAbstractBSDLEntity::GetPin_TRST>},
      {BSDLEntityId::GetInstruction_BYPASS, Op<&TAbstractBSDLEntity::GetInstruction_BYPASS>},
      {BSDLEntityId::GetInstruction_EXTEST, Op<&TAbstractBSDLEntity::GetInstruction_EXTEST>},
      {BSDLEntityId::GetInstruction_SAMPLE, Op<&TAbstractBSDLEntity::GetInstruction_SAMPLE>},
      {BSDLEntityId::GetInstruction_IDCODE, Op<&TAbstractBSDLEntity::GetInstruction_IDCODE>},
      {BSDLEntityId::GetInstruction_USERCODE, Op<&TAbstractBSDLEntity::GetInstruction_USERCODE>},
      {BSDLEntityId::GetInstruction_CLAMP, Op<&TAbstractBSDLEntity::GetInstruction_CLAMP>},
      {BSDLEntityId::GetInstruction_HIGHZ, Op<&TAbstractBSDLEntity::GetInstruction_HIGHZ>},
      {BSDLEntityId::GetScanClockMaxSpeed, Op<&TAbstractBSDLEntity::GetScanClockMaxSpeed>},
      {BSDLEntityId::GetScanClockHaltMode, Op<&TAbstractBSDLEntity::GetScanClockHaltMode>},
      {BSDLEntityId::GetConformanceStatement, Op<&TAbstractBSDLEntity::GetConformanceStatement>},
      {BSDLEntityId::GetCompliancePattern, Op<&TAbstractBSDLEntity::GetCompliancePattern>},
      {BSDLEntityId::GetDesignWarning, Op<&TAbstractBSDLEntity::GetDesignWarning>},
      {BSDLEntityId::GetFilename, Op<&TAbstractBSDLEntity::GetFilename>},
  };
  // Callers get a reference, not a copy, and it stays valid until program exit because the static
  // outlives every call.
  return table;
}
