// TScanPin: a device pin as the boundary-scan description sees it, with its live value.
// Its adapter TScanPin_Impl also answers "BSDLValueHolder" and SetCurrentValue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bsdl/BSDLObject.h"
#include "bsdl/BSDLTypes.h"
#include "host/contract/BSDL.h"

class TBoundaryCell;
class TPinMapping;

// The pin's fields are set one at a time through the setters. BoundaryCells keeps the order of
// AddBoundaryCell calls, so GetBoundaryCell(0) is the first cell added.
class TScanPin : public TBSDLObject {
 public:
  explicit TScanPin(TBSDLEntity* entity);

  std::string GetDescriptionText() override;
  std::string GetShortDescriptionText() override;
  std::int32_t GetImageIndex() override { return 19; }

  void SetDirection(TPinElectrical value) { Direction = value; }
  void SetPinName(std::string value) { PinName = std::move(value); }
  void SetPinNumber(std::string value) { PinNumber = std::move(value); }
  void SetKind(TScanPinKind value) { Kind = value; }
  void SetPinMapping(TPinMapping* value) { PinMapping = value; }
  // No duplicate check. Adding the same cell twice lists it twice and counts it twice in
  // GetBoundaryCellCount.
  void AddBoundaryCell(TBoundaryCell* cell) { BoundaryCells.push_back(cell); }

  TPinElectrical Direction = eElectricPassive;
  std::string PinName;
  std::string PinNumber;
  TScanPinKind Kind = eScanPinKind_Normal;
  TPinMapping* PinMapping = nullptr;
  // The live pin value. The host writes it only through the dispatched SetCurrentValue.
  std::int32_t CurrentValue = 0;
  std::vector<TBoundaryCell*> BoundaryCells;  // not owned: the entity owns the cells
  TComPtr<IDispatch> LinkedPort;              // a host net; nothing in the plug-in sets it
  // -1 until set, and paired with LinkedPort.
  std::int32_t LinkedPortBitIndex = -1;
};

// The host-facing view of a TScanPin. Each getter reads the pin through Ex<TScanPin>(), and enums
// are returned as int32 codes.
class TScanPin_Impl : public THostVisible<TScanPin_Impl, TBSDLObjectAdapter<TAbstractScanPin>> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"BSDLValueHolder"};
  static const TDispatchTable<TScanPin_Impl>& DispatchTable();

  std::int32_t GetDirection() override { return Ex<TScanPin>().Direction; }
  std::string GetPinName() override { return Ex<TScanPin>().PinName; }
  std::string GetPinNumber() override { return Ex<TScanPin>().PinNumber; }
  std::int32_t GetKind() override { return Ex<TScanPin>().Kind; }
  TComPtr<IDispatch> GetPinMapping() override;
  // Gives the count as int32 to match the Index type of GetBoundaryCell, which checks Index
  // against this size.
  std::int32_t GetBoundaryCellCount() override { return static_cast<std::int32_t>(Ex<TScanPin>().BoundaryCells.size()); }
  TComPtr<IDispatch> GetBoundaryCell(std::int32_t Index) override;
  std::int32_t GetCurrentValue() override { return Ex<TScanPin>().CurrentValue; }
  // Not an override. It is reached through the DispatchTable entry under BSDLValueHolderId.
  void SetCurrentValue(std::int32_t Value) { Ex<TScanPin>().CurrentValue = Value; }
};
