/*
 * Builds the table that routes the host's DevicePin DISPIDs to the matching TAbstractDevicePin
 * methods. Calls made through a member pointer to a virtual method reach the derived class's
 * override, so a concrete pin only implements the methods.
 */
#include "host/AbstractDevicePin.h"

#include "platform/Text.h"

// The function-local static is built once, on the first call. If building it throws, the next call
// tries again.
const TDispatchTable<TAbstractDevicePin>& TAbstractDevicePin::DispatchTable() {
  // The rows may be listed in any order because the constructor sorts them by DISPID and finds
  // them later by binary search. A DISPID listed twice makes the first call throw
  // std::logic_error. Each of the 25 rows matches one method of the class, and GetIOStandard is
  // the only row whose method takes an argument.
  static const TDispatchTable<TAbstractDevicePin> table{
      {DevicePinId::GetPinNumber, Op<&TAbstractDevicePin::GetPinNumber>},
      {DevicePinId::GetIOBank, Op<&TAbstractDevicePin::GetIOBank>},
      {DevicePinId::GetIsIOPin, Op<&TAbstractDevicePin::GetIsIOPin>},
      {DevicePinId::GetIsCLKPin, Op<&TAbstractDevicePin::GetIsCLKPin>},
      {DevicePinId::GetIsVREFPin, Op<&TAbstractDevicePin::GetIsVREFPin>},
      {DevicePinId::GetIsSpecialPin, Op<&TAbstractDevicePin::GetIsSpecialPin>},
      {DevicePinId::GetIOStandardCount, Op<&TAbstractDevicePin::GetIOStandardCount>},
      {DevicePinId::GetIOStandard, Op<&TAbstractDevicePin::GetIOStandard>},
      {DevicePinId::GetIsInputOnlyPin, Op<&TAbstractDevicePin::GetIsInputOnlyPin>},
      {DevicePinId::GetIsDCIP_Pin, Op<&TAbstractDevicePin::GetIsDCIP_Pin>},
      {DevicePinId::GetIsDCIN_Pin, Op<&TAbstractDevicePin::GetIsDCIN_Pin>},
      {DevicePinId::GetIsDiffP_Pin, Op<&TAbstractDevicePin::GetIsDiffP_Pin>},
      {DevicePinId::GetIsDiffN_Pin, Op<&TAbstractDevicePin::GetIsDiffN_Pin>},
      {DevicePinId::GetIsHDiffP_Pin, Op<&TAbstractDevicePin::GetIsHDiffP_Pin>},
      {DevicePinId::GetIsHDiffN_Pin, Op<&TAbstractDevicePin::GetIsHDiffN_Pin>},
      {DevicePinId::GetIsTransmitDiffPin, Op<&TAbstractDevicePin::GetIsTransmitDiffPin>},
      {DevicePinId::GetIsReceiveDiffPin, Op<&TAbstractDevicePin::GetIsReceiveDiffPin>},
      {DevicePinId::GetIsClkDiffP_Pin, Op<&TAbstractDevicePin::GetIsClkDiffP_Pin>},
      {DevicePinId::GetIsClkDiffN_Pin, Op<&TAbstractDevicePin::GetIsClkDiffN_Pin>},
      {DevicePinId::GetIsDLLPin, Op<&TAbstractDevicePin::GetIsDLLPin>},
      {DevicePinId::GetDifferentialId, Op<&TAbstractDevicePin::GetDifferentialId>},
      {DevicePinId::GetClkDifferentialId, Op<&TAbstractDevicePin::GetClkDifferentialId>},
      {DevicePinId::GetUniqueDifferentialID, Op<&TAbstractDevicePin::GetUniqueDifferentialID>},
      {DevicePinId::GetIsPosPinOfDiffPair, Op<&TAbstractDevicePin::GetIsPosPinOfDiffPair>},
      {DevicePinId::GetIsNegPinOfDiffPair, Op<&TAbstractDevicePin::GetIsNegPinOfDiffPair>},
  };
  return table;
}
