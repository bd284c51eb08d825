// TScanPinLink: the pins panel's record of one scan pin of the part's entity, with the
// catalogue pin of the same number, the pin's row in the list, the value seen at the last sample
// and the design facts the cross-probing fills in. TCellWrapper: a list row's handle on one
// boundary cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostObject.h"

namespace widgets {
class TTreeListNode;
}
class TNetLink;

// "P" followed by a decimal integer loses its "P" (P12 -> 12); any other number is kept (PA).
std::string WithoutNumericPPrefix(std::string_view pinNumber);
// True when one of the numbers does not begin with "P" (any case): the links of such an entity
// are keyed by their full numbers only.
bool UseFullPinNumbersOnly(const std::vector<std::string>& pinNumbers);

class TScanPinLink {
 public:
  // `scanPin` is the entity's scan pin, `devicePin` the catalogue pin or none.
  TScanPinLink(THostObject scanPin, THostObject devicePin, bool useFullPinNumberOnly);
  ~TScanPinLink();
  TScanPinLink(const TScanPinLink&) = delete;
  TScanPinLink& operator=(const TScanPinLink&) = delete;

  const THostObject& ScanPin() const { return FScanPin; }
  const THostObject& DevicePin() const { return FDevicePin; }
  // The scan pin's number as the entity gives it.
  const std::string& PinNumber_Full() const { return FPinNumberFull; }
  const std::string& PinNumber_Numeric() const { return FPinNumberNumeric; }
  bool UseFullPinNumberOnly() const { return FUseFullPinNumberOnly; }

  bool UpdateEnabled() const { return FUpdateEnabled; }
  // The panel resets the live highlight of the pin's nets when it clears this.
  void SetUpdateEnabled(bool enabled) { FUpdateEnabled = enabled; }

  // The scan pin's value as the host last stored it.
  std::int32_t ReadCurrentValue() const;

  // Value seen at the last sample; -1 = none yet.
  std::int32_t LastValue = -1;
  // The value read in the sampling pass that runs now.
  std::int32_t SampledValue = 0;
  widgets::TTreeListNode* TreeNode = nullptr;
  std::string NetName_FPGA;
  std::string NetName_PCB;
  std::string PortDirection;
  std::string IOStandard;
  std::string SlewRate;
  std::string DriveStrength;
  // The nets this pin drives on the design documents.
  std::vector<std::unique_ptr<TNetLink>> NetLinks;
  void ClearNetLinks();

 private:
  bool FUpdateEnabled = true;
  THostObject FScanPin;
  THostObject FDevicePin;
  bool FUseFullPinNumberOnly;
  std::string FPinNumberFull;
  std::string FPinNumberNumeric;
};

// The cell is held without a reference: the entity that owns it outlives the rows.
class TCellWrapper {
 public:
  explicit TCellWrapper(IDispatch* cell) : FCell(cell) {}
  IDispatch* Cell() const { return FCell; }

 private:
  IDispatch* FCell;
};
