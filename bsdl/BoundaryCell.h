// TBoundaryCell: one cell of the boundary register, with its live value. Its adapter
// TBoundaryCell_Impl also answers "BSDLValueHolder" and SetCurrentValue.
#pragma once

#include <cstdint>
#include <string>

#include "bsdl/BSDLObject.h"
#include "bsdl/BSDLTypes.h"
#include "host/contract/BSDL.h"

class TScanPin;

// Filled field by field through the setters. The defaults mark values not yet set: CellNumber and
// ControlCellNumber -1, and PortId "*".
class TBoundaryCell : public TBSDLObject {
 public:
  explicit TBoundaryCell(TBSDLEntity* entity);

  std::string GetDescriptionText() override;
  // The short and long descriptions are the same text.
  std::string GetShortDescriptionText() override { return GetDescriptionText(); }
  std::int32_t GetImageIndex() override { return 41; }

  void SetCellNumber(std::int32_t value) { CellNumber = value; }
  void SetCellKind(TCellKind value) { CellKind = value; }
  void SetPortId(std::string value) { PortId = std::move(value); }
  void SetCellFunction(TCellFunction value) { CellFunction = value; }
  void SetSafeBit(TBitValue value) { SafeBit = value; }
  void SetControlCellNumber(std::int32_t value) { ControlCellNumber = value; }
  void SetDisableValue(TBitValue value) { DisableValue = value; }
  void SetDisableResult(TDisableResult value) { DisableResult = value; }
  void SetPin(TScanPin* value) { Pin = value; }
  void SetControlCell(TBoundaryCell* value) { ControlCell = value; }
  void SetTargetCell(TBoundaryCell* value) { TargetCell = value; }

  std::int32_t CellNumber = -1;
  TCellKind CellKind = eCellKind_Undefined;
  std::string PortId = "*";
  TBitValue SafeBit = eBit_X;
  // A negative value means no control cell. GetDescriptionText appends the control number, disable
  // value, disable result and pin only when this is 0 or more.
  std::int32_t ControlCellNumber = -1;
  TBitValue DisableValue = eBit_0;
  TDisableResult DisableResult = eDisableResult_Undefined;
  // Printed in the description only when non-null and ControlCellNumber is 0 or more.
  TScanPin* Pin = nullptr;
  TBoundaryCell* ControlCell = nullptr;
  TBoundaryCell* TargetCell = nullptr;
  TCellFunction CellFunction = eCellFunction_Undefined;
  // The live value. The host writes it through the dispatched SetCurrentValue and reads it back
  // through GetCurrentValue.
  std::int32_t CurrentValue = 0;
};

// The host-facing view of a TBoundaryCell. The constructor registers it with its cell, and each
// getter reads that cell through Ex<TBoundaryCell>(). Enum fields go out as plain int32 codes.
class TBoundaryCell_Impl : public THostVisible<TBoundaryCell_Impl, TBSDLObjectAdapter<TAbstractBoundaryCell>> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"BSDLValueHolder"};
  static const TDispatchTable<TBoundaryCell_Impl>& DispatchTable();

  std::int32_t GetCellNumber() override { return Ex<TBoundaryCell>().CellNumber; }
  std::int32_t GetCellKind() override { return Ex<TBoundaryCell>().CellKind; }
  std::string GetPortId() override { return Ex<TBoundaryCell>().PortId; }
  std::int32_t GetCellFunction() override { return Ex<TBoundaryCell>().CellFunction; }
  std::int32_t GetSafeBit() override { return Ex<TBoundaryCell>().SafeBit; }
  std::int32_t GetControlCellNumber() override { return Ex<TBoundaryCell>().ControlCellNumber; }
  std::int32_t GetDisableValue() override { return Ex<TBoundaryCell>().DisableValue; }
  std::int32_t GetDisableResult() override { return Ex<TBoundaryCell>().DisableResult; }
  TComPtr<IDispatch> GetPin() override;
  // Links to other cells go to the host as their adapters through AdapterOf, not as raw pointers.
  TComPtr<IDispatch> GetControlCell() override { return AdapterOf(Ex<TBoundaryCell>().ControlCell); }
  TComPtr<IDispatch> GetTargetCell() override { return AdapterOf(Ex<TBoundaryCell>().TargetCell); }
  std::int32_t GetCurrentValue() override { return Ex<TBoundaryCell>().CurrentValue; }
  // Not an override. The host reaches it through the DispatchTable entry
  // BSDLValueHolderId::SetCurrentValue.
  void SetCurrentValue(std::int32_t Value) { Ex<TBoundaryCell>().CurrentValue = Value; }
};
