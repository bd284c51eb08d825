// TAbstractDevicePin: a package pin as the host sees it (in slot order), service name "DevicePin".
#pragma once

#include <cstdint>
#include <string>

#include "host/SupportService.h"
#include "host/contract/DevicePin.h"

// Each method is pure virtual. Through the dispatch table, whatever an implementation throws
// reaches the host as 0x8000FFFF, and the host gets no result for that call.
class TAbstractDevicePin : public THostVisible<TAbstractDevicePin, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"DevicePin"};
  static const TDispatchTable<TAbstractDevicePin>& DispatchTable();

  virtual std::string GetPinNumber() = 0;
  virtual std::string GetIOBank() = 0;
  virtual bool GetIsIOPin() = 0;
  virtual bool GetIsCLKPin() = 0;
  virtual bool GetIsVREFPin() = 0;
  virtual bool GetIsSpecialPin() = 0;
  // GetIOStandard takes a signed index from the host's only argument and returns an automation
  // object, which is packed into the result VARIANT. The range of indexes it accepts is left to
  // the implementation.
  virtual std::int32_t GetIOStandardCount() = 0;
  virtual TComPtr<IDispatch> GetIOStandard(std::int32_t Index) = 0;
  virtual bool GetIsInputOnlyPin() = 0;
  virtual bool GetIsDCIP_Pin() = 0;
  virtual bool GetIsDCIN_Pin() = 0;
  virtual bool GetIsDiffP_Pin() = 0;
  virtual bool GetIsDiffN_Pin() = 0;
  virtual bool GetIsHDiffP_Pin() = 0;
  virtual bool GetIsHDiffN_Pin() = 0;
  virtual bool GetIsTransmitDiffPin() = 0;
  virtual bool GetIsReceiveDiffPin() = 0;
  virtual bool GetIsClkDiffP_Pin() = 0;
  virtual bool GetIsClkDiffN_Pin() = 0;
  virtual bool GetIsDLLPin() = 0;
  // These three identifiers are returned as strings; their form is up to the implementation.
  virtual std::string GetDifferentialId() = 0;
  virtual std::string GetClkDifferentialId() = 0;
  virtual std::string GetUniqueDifferentialID() = 0;
  virtual bool GetIsPosPinOfDiffPair() = 0;
  virtual bool GetIsNegPinOfDiffPair() = 0;
};
