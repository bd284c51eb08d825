/*
 * Implements the root of the dispatch chain: the three IUnknown methods resolve to
 * TDispatchObject, FindInterface adds ISupportService, and SupportsService turns the BSTR name
 * into UTF-8 and asks the virtual IsServiceSupported, whose base answer is false. Invoke routes
 * the SupportsService DISPID through a static table to the same check and leaves E_NOTIMPL for
 * other ids, and IsOneOfServiceNames is a case-blind name lookup.
 */
#include "host/SupportService.h"

#include "host/HostVisible.h"
#include "platform/Text.h"

const IID IID_ISupportService = {0x1DEBA58E, 0x0DF5, 0x4081, {0x93, 0xE9, 0x0C, 0x17, 0x32, 0xE7, 0xDF, 0xAE}};

// Both bases bring IUnknown; overriding the three methods here makes calls through either vtable
// reach the one reference count of TDispatchObject.
HRESULT STDMETHODCALLTYPE TAbstractSupportService::QueryInterface(REFIID riid, void** object) {
  return TDispatchObject::QueryInterface(riid, object);
}
ULONG STDMETHODCALLTYPE TAbstractSupportService::AddRef() { return TDispatchObject::AddRef(); }
ULONG STDMETHODCALLTYPE TAbstractSupportService::Release() { return TDispatchObject::Release(); }

void* TAbstractSupportService::FindInterface(REFIID riid) {
  // The cast yields the ISupportService subobject, whose address can differ from this under
  // multiple inheritance.
  if (riid == IID_ISupportService) return static_cast<ISupportService*>(this);
  return TDispatchObject::FindInterface(riid);
}

bool TAbstractSupportService::IsServiceSupported(std::string_view) { return false; }

// No exception may cross the COM boundary, so any throw becomes E_UNEXPECTED; a null result
// pointer is allowed and still answers S_OK.
HRESULT STDMETHODCALLTYPE TAbstractSupportService::SupportsService(BSTR name, VARIANT_BOOL* result) {
  try {
    const bool supported = IsServiceSupported(BstrToUtf8(name));
    if (result != nullptr) *result = supported ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT STDMETHODCALLTYPE TAbstractSupportService::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params,
                                                          VARIANT* result, EXCEPINFO*, UINT*) {
  static const TDispatchTable<TAbstractSupportService> table{
      {SupportServiceId::SupportsService, Op<&TAbstractSupportService::SupportsServiceOp>},
  };
  HRESULT status = E_NOTIMPL;
  table.Dispatch(*this, id, params, result, status);
  return status;
}

// Linear search without case; a count of zero answers false.
bool IsOneOfServiceNames(std::string_view name, const std::string_view* names, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (text::EqualsNoCase(name, names[i])) return true;
  return false;
}
