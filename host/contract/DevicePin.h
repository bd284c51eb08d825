// A package pin and an I/O standard as the host sees them.
#pragma once

#include "host/contract/DispId.h"

// The pin's numbers run without a gap from 503525 to 503549. The I/O standard list below takes
// 503519–503524, so together the two lists fill one unbroken range.
enum class DevicePinId : DISPID {
  GetPinNumber = 503525,
  GetIOBank = 503526,
  GetIsIOPin = 503527,
  GetIsCLKPin = 503528,
  GetIsVREFPin = 503529,
  GetIsSpecialPin = 503530,
  GetIOStandardCount = 503531,
  GetIOStandard = 503532,
  GetIsInputOnlyPin = 503533,
  GetIsDCIP_Pin = 503534,
  GetIsDCIN_Pin = 503535,
  GetIsDiffP_Pin = 503536,
  GetIsDiffN_Pin = 503537,
  GetIsHDiffP_Pin = 503538,
  GetIsHDiffN_Pin = 503539,
  GetIsTransmitDiffPin = 503540,
  GetIsReceiveDiffPin = 503541,
  GetIsClkDiffP_Pin = 503542,
  GetIsClkDiffN_Pin = 503543,
  GetIsDLLPin = 503544,
  GetDifferentialId = 503545,
  GetClkDifferentialId = 503546,
  GetUniqueDifferentialID = 503547,
  GetIsPosPinOfDiffPair = 503548,
  GetIsNegPinOfDiffPair = 503549,
};

// The slew and drive lists each come as a count member with a matching value member.
enum class DeviceIOStandardId : DISPID {
  GetDisplayName = 503519,
  GetParamName = 503520,
  GetSlewCount = 503521,
  GetSlewValue = 503522,
  GetDriveCount = 503523,
  GetDriveStrength = 503524,
};
