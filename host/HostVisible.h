// THostVisible<Self, Parent>: one level of a host-visible class. `Self` declares only what is
// its own:
//
//   class TAbstractDevicePin : public THostVisible<TAbstractDevicePin, TAbstractSupportService> {
//    public:
//     static constexpr std::array<std::string_view, 1> kServiceNames{"DevicePin"};
//     static const TDispatchTable<TAbstractDevicePin>& DispatchTable();
//     ...
//   };
//
// Invoke runs Self's operation of a DISPID from its table and hands every other DISPID to
// `Parent`, down to TAbstractSupportService (SupportsService, else E_NOTIMPL).
// IsServiceSupported answers true for Self's own service names (compared without regard to
// case) and otherwise asks `Parent`.
#pragma once

#include <string_view>

#include "host/Dispatch.h"
#include "platform/OleAuto.h"

// True when `name` equals one of `names` without regard to case.
bool IsOneOfServiceNames(std::string_view name, const std::string_view* names, std::size_t count);

template <class Self, class Parent>
class THostVisible : public Parent {
 public:
  using Parent::Parent;

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excepInfo, UINT* argErr) override {
    HRESULT status = S_OK;
    try {
      if (Self::DispatchTable().Dispatch(static_cast<Self&>(*this), id, params, result, status)) return status;
    } catch (...) {
      return E_UNEXPECTED;  // a table that cannot be built answers like a failing operation
    }
    return Parent::Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
  }

  bool IsServiceSupported(std::string_view name) override {
    return IsOneOfServiceNames(name, Self::kServiceNames.data(), Self::kServiceNames.size()) ||
           Parent::IsServiceSupported(name);
  }
};
