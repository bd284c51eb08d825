// The plug-in's two exports. Everything else in the library is hidden.
#include "devices/Device_Artix7_Data.h"
#include "platform/Export.h"
#include "plugin/Device_Artix7_Driver.h"

// A kind the factory rejects still returns S_OK and leaves *Driver null. Any exception becomes
// E_UNEXPECTED instead of escaping the export.
QUILL_PLUGIN_EXPORT HRESULT QUILL_STDCALL GetQuillDriver_Plugin(std::int32_t Kind, IDispatch** Driver) {
  if (Driver == nullptr) return E_UNEXPECTED;
  *Driver = nullptr;
  try {
    if (TDevice_Artix7Driver* driver = CreateArtix7Driver(Kind)) *Driver = driver->AsDispatch();
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

QUILL_PLUGIN_EXPORT HRESULT QUILL_STDCALL GetQuillDriverCount(std::int32_t* Count) {
  // Reports how many driver kinds the host may request from GetQuillDriver_Plugin.
  if (Count == nullptr) return E_UNEXPECTED;
  *Count = kDeviceKindCount;
  return S_OK;
}
