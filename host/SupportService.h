// TAbstractSupportService: the root of every host-visible object. It answers SupportsService
// and "not implemented" for every other DISPID; each level above it is a THostVisible that
// handles its own DISPIDs and hands the rest to its parent.
#pragma once

#include <array>
#include <string_view>

#include "host/Dispatch.h"
#include "host/ReferencedObject.h"

extern const IID IID_ISupportService;  // {1DEBA58E-0DF5-4081-93E9-0C1732E7DFAE}

struct ISupportService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SupportsService(BSTR name, VARIANT_BOOL* result) = 0;

 protected:
  ~ISupportService() = default;
};

class TAbstractSupportService : public TDispatchObject, public ISupportService {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;
  HRESULT STDMETHODCALLTYPE SupportsService(BSTR name, VARIANT_BOOL* result) override;

  // True when this class or one of its parents carries the service name (compared without case).
  virtual bool IsServiceSupported(std::string_view name);

  IDispatch* AsDispatch() { return static_cast<IDispatch*>(static_cast<TDispatchObject*>(this)); }

 protected:
  void* FindInterface(REFIID riid) override;

 private:
  bool SupportsServiceOp(const std::string& name) { return IsServiceSupported(name); }
};

// The level template every host-visible class above the root derives from.
#include "host/HostVisible.h"  // IWYU pragma: export
#include "host/contract/SupportService.h"
