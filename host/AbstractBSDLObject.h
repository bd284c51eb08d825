// The host's abstract boundary-scan element classes. Each answers its own DISPIDs and service
// name and hands everything else to its parent, down to TAbstractSupportService:
//   TAbstractBSDLObject          "BSDLObject"          BSDLObjectId
//   TAbstractScanPin             "ScanPin"             ScanPinId
//   TAbstractPinMapping          "PinMapping"          PinMappingId
//   TAbstractBoundaryCell        "BoundaryCell"        BoundaryCellId
//   TAbstractInstructionOpCode   "InstructionOpCode"   InstructionOpCodeId
//   TAbstractRegisterAssociation "RegisterAssociation" RegisterAssociationId
// Enumerations travel as their ordinals; an absent object is a null IDispatch.
#pragma once

#include <cstdint>
#include <string>

#include "host/SupportService.h"
#include "host/contract/BSDL.h"

// The root of the element hierarchy: it derives directly from TAbstractSupportService, while the
// five classes below derive from it.
class TAbstractBSDLObject : public THostVisible<TAbstractBSDLObject, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"BSDLObject"};
  static const TDispatchTable<TAbstractBSDLObject>& DispatchTable();

  virtual std::string GetDescription() = 0;
  virtual std::string GetShortDescription() = 0;
  // Typed as IDispatch like every object-valued getter here, so the host reaches the result
  // through that object's own dispatch table.
  virtual TComPtr<IDispatch> GetEntity() = 0;
};

class TAbstractScanPin : public THostVisible<TAbstractScanPin, TAbstractBSDLObject> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"ScanPin"};
  static const TDispatchTable<TAbstractScanPin>& DispatchTable();

  // An int32 carrying an enumeration ordinal changes meaning if that enumeration is reordered, so
  // an implementation must follow the enumeration's current order.
  virtual std::int32_t GetDirection() = 0;
  virtual std::string GetPinName() = 0;
  virtual std::string GetPinNumber() = 0;
  virtual std::int32_t GetKind() = 0;
  virtual TComPtr<IDispatch> GetPinMapping() = 0;
  // These give this pin's boundary cells. They are separate from the entity's getters of the same
  // names, which answer under BSDLEntityId.
  virtual std::int32_t GetBoundaryCellCount() = 0;
  virtual TComPtr<IDispatch> GetBoundaryCell(std::int32_t Index) = 0;
  virtual std::int32_t GetCurrentValue() = 0;
};

// GetPinName and GetPinNumber repeat names from TAbstractScanPin but sit under PinMappingId, so a
// concrete class implementing both interfaces overrides each set separately.
class TAbstractPinMapping : public THostVisible<TAbstractPinMapping, TAbstractBSDLObject> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"PinMapping"};
  static const TDispatchTable<TAbstractPinMapping>& DispatchTable();

  virtual std::string GetPinName() = 0;
  virtual std::string GetPinNumber() = 0;
  virtual TComPtr<IDispatch> GetScanPin() = 0;
};

class TAbstractBoundaryCell : public THostVisible<TAbstractBoundaryCell, TAbstractBSDLObject> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"BoundaryCell"};
  static const TDispatchTable<TAbstractBoundaryCell>& DispatchTable();

  virtual std::int32_t GetCellNumber() = 0;
  virtual std::int32_t GetCellKind() = 0;
  virtual std::string GetPortId() = 0;
  virtual std::int32_t GetCellFunction() = 0;
  virtual std::int32_t GetSafeBit() = 0;
  // An int32 counterpart to GetControlCell below, which returns the control cell as an object
  // instead.
  virtual std::int32_t GetControlCellNumber() = 0;
  virtual std::int32_t GetDisableValue() = 0;
  virtual std::int32_t GetDisableResult() = 0;
  virtual TComPtr<IDispatch> GetPin() = 0;
  virtual TComPtr<IDispatch> GetControlCell() = 0;
  virtual TComPtr<IDispatch> GetTargetCell() = 0;
  virtual std::int32_t GetCurrentValue() = 0;
};

// Has only the two string getters, besides the three it inherits from TAbstractBSDLObject.
class TAbstractInstructionOpCode : public THostVisible<TAbstractInstructionOpCode, TAbstractBSDLObject> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"InstructionOpCode"};
  static const TDispatchTable<TAbstractInstructionOpCode>& DispatchTable();

  virtual std::string GetInstructionName() = 0;
  virtual std::string GetOpCodePattern() = 0;
};

class TAbstractRegisterAssociation : public THostVisible<TAbstractRegisterAssociation, TAbstractBSDLObject> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"RegisterAssociation"};
  static const TDispatchTable<TAbstractRegisterAssociation>& DispatchTable();

  virtual std::string GetRegisterName() = 0;
  virtual std::int32_t GetRegisterLength() = 0;
  virtual std::int32_t GetInstructionOpcodeCount() = 0;
  // Takes an Index like the entity's indexed getters, and pairs by name with
  // GetInstructionOpcodeCount above.
  virtual TComPtr<IDispatch> GetInstructionOpcode(std::int32_t Index) = 0;
};
