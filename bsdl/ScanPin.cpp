/*
 * Builds the scan pin's two display texts and the adapter's lookups of linked objects. The long
 * form pads name and number to 12 columns each, and the short form reads like "TDI(12)-" followed
 * by the direction name. SetCurrentValue reaches the host only through the dispatch table entry
 * under BSDLValueHolderId.
 */
#include "bsdl/ScanPin.h"

#include "bsdl/BoundaryCell.h"
#include "bsdl/PinMapping.h"
#include "host/TextFill.h"
#include "platform/Text.h"

TScanPin::TScanPin(TBSDLEntity* entity) : TBSDLObject(entity) { AddImplementator(MakeObject<TScanPin_Impl>(), this); }

std::string TScanPin::GetDescriptionText() {
  return " Pin Name:" + PadRight(PinName, 12) + " Number:" + PadRight(PinNumber, 12) + " IO:" +
         std::string(NameOf(Direction));
}

std::string TScanPin::GetShortDescriptionText() {
  return PinName + "(" + PinNumber + ")-" + std::string(NameOf(Direction));
}

const TDispatchTable<TScanPin_Impl>& TScanPin_Impl::DispatchTable() {
  static const TDispatchTable<TScanPin_Impl> table{
      {BSDLValueHolderId::SetCurrentValue, Op<&TScanPin_Impl::SetCurrentValue>},
  };
  return table;
}

TComPtr<IDispatch> TScanPin_Impl::GetPinMapping() { return AdapterOf(Ex<TScanPin>().PinMapping); }

TComPtr<IDispatch> TScanPin_Impl::GetBoundaryCell(std::int32_t Index) {
  const auto& cells = Ex<TScanPin>().BoundaryCells;
  // An out-of-range index yields an empty pointer rather than failing. For example, with two
  // cells, Index 2 or -1 returns {} and Index 1 returns the second cell added.
  if (Index < 0 || static_cast<std::size_t>(Index) >= cells.size()) return {};
  return AdapterOf(cells[static_cast<std::size_t>(Index)]);
}
