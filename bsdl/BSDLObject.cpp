/*
 * Implements the element side of the boundary-scan adapter scheme. An element registers its base
 * adapter when constructed and unlinks all of its adapters when destroyed. Host dispatch calls are
 * routed through the adapters in registration order.
 */
#include "bsdl/BSDLObject.h"

#include "bsdl/BSDLEntity.h"
#include "host/contract/SupportService.h"

namespace {

// Every adapter answers SupportsService, the base adapter first: the object supports a
// service when any of its adapters does, not only when the first one does.
bool IsFalse(const VARIANT* result) { return result != nullptr && result->vt == VT_BOOL && result->boolVal == VARIANT_FALSE; }

}  // namespace

TBSDLObject::TBSDLObject(TBSDLEntity* entity) : FEntity(entity) {
  // The base adapter is registered first, so it is asked first, and an element class's own adapter
  // lands last, where Adapter() looks for it.
  AddImplementator(MakeObject<TBSDLObject_Impl>(), this);
}

TBSDLObject::~TBSDLObject() {
  // Clearing each link makes any adapter the host still holds throw from Ex instead of reaching
  // this destroyed object.
  for (TImplementator& i : Implementators()) i.Link->Link(nullptr);
}

TComPtr<IDispatch> TBSDLObject::Adapter() const {
  // Relies on at least one adapter being present, which the constructor provides.
  return TComPtr<IDispatch>(FImplementators[FImplementatorCount - 1].Adapter->AsDispatch());
}

HRESULT STDMETHODCALLTYPE TBSDLObject::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                              VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) {
  HRESULT status = E_NOTIMPL;
  for (TImplementator& i : Implementators()) {
    status = i.Adapter->Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
    // A SupportsService answer of false counts as unanswered, so the next adapter is asked. If no
    // adapter succeeds, the status of the last one tried is returned.
    if (SUCCEEDED(status) && !(id == SupportServiceId::SupportsService && IsFalse(result))) return status;
  }
  return status;
}

TComPtr<IDispatch> EntityAdapterOf(const TBSDLObject& object) {
  return object.Entity() != nullptr ? object.Entity()->Adapter() : TComPtr<IDispatch>();
}

TComPtr<IDispatch> AdapterOf(const TBSDLObject* object) {
  return object != nullptr ? object->Adapter() : TComPtr<IDispatch>();
}
