/*
 * Builds the table that routes the six I/O-standard DISPIDs to their operations. The table is
 * sorted and checked on the first call to DispatchTable and reused on every later call.
 */
#include "host/AbstractDeviceIOStandard.h"

#include "platform/Text.h"

const TDispatchTable<TAbstractDeviceIOStandard>& TAbstractDeviceIOStandard::DispatchTable() {
  static const TDispatchTable<TAbstractDeviceIOStandard> table{
      {DeviceIOStandardId::GetDisplayName, Op<&TAbstractDeviceIOStandard::GetDisplayName>},
      {DeviceIOStandardId::GetParamName, Op<&TAbstractDeviceIOStandard::GetParamName>},
      {DeviceIOStandardId::GetSlewCount, Op<&TAbstractDeviceIOStandard::GetSlewCount>},
      {DeviceIOStandardId::GetSlewValue, Op<&TAbstractDeviceIOStandard::GetSlewValue>},
      {DeviceIOStandardId::GetDriveCount, Op<&TAbstractDeviceIOStandard::GetDriveCount>},
      {DeviceIOStandardId::GetDriveStrength, Op<&TAbstractDeviceIOStandard::GetDriveStrength>},
  };
  return table;
}
