/*
 * Turns the host's exported getters into owned dispatch pointers, with one global entry point per
 * export. Address() caches the first address it finds, and any lookup that fails is retried on the
 * next call. A missing export gives an empty pointer, or 0 for the port count, and no call is
 * made.
 */
#include "host/HostEntryPoints.h"

#include "host/HostClient.h"
#include "host/HostFolders.h"
#include "platform/Module.h"

void* THostEntryPoint::Address() {
  // Looked up only while the address is still null, so a found address is reused.
  if (FAddress == nullptr) FAddress = platform::FindProcessExport(FExportName);
  // An entry point with no module name searches the executable alone.
  if (FAddress == nullptr && FModuleName != nullptr) FAddress = FindInModule();
  return FAddress;
}

void* THostEntryPoint::FindInModule() const {
  // The module stays loaded for good: the cached address points into it.
  platform::ModuleHandle module = LoadHostModule(platform::ModuleFileName(FModuleName));
  if (module == nullptr) return nullptr;
  void* address = platform::FindExport(module, FExportName);
  // A module that loads but lacks the export is freed; only a module that yields an address stays
  // loaded.
  if (address == nullptr) platform::FreeModule(module);
  return address;
}

namespace {

THostEntryPoint gClientInterface{host_exports::kGetClientInterface, nullptr};
THostEntryPoint gWorkspace{host_exports::kGetWorkspace, host_modules::kWorkspaceManager};
THostEntryPoint gDeviceManager{host_exports::kGetDeviceManager, host_modules::kDeviceManager};
// The three exports share a module, but each caches its own address; LoadHostModule finds the
// module already loaded after the first lookup.
THostEntryPoint gJTagPortCount{host_exports::kGetJTagPortCount, host_modules::kDeviceManager};
THostEntryPoint gJTagPort{host_exports::kGetJTagPort, host_modules::kDeviceManager};
THostEntryPoint gModelTypeManager{host_exports::kGetModelTypeManager, host_modules::kLibraryManager};
THostEntryPoint gLibraryManager{host_exports::kGetLibraryManager, host_modules::kLibraryManager};
THostEntryPoint gVHDLSynthesizer{host_exports::kGetEditVHDLSynthesizer, host_modules::kEditVHDL};
THostEntryPoint gQuillWorkspace{host_exports::kGetQuillWorkspace, host_modules::kFPGAFlow};

TComPtr<IDispatch> ObjectFrom(THostEntryPoint& entryPoint) {
  const auto fn = entryPoint.As<THostGetObjectFn>();
  // Adopt takes over the reference the getter returns, and a null return gives an empty pointer.
  return fn != nullptr ? TComPtr<IDispatch>::Adopt(fn()) : TComPtr<IDispatch>();
}

}  // namespace

TComPtr<IDispatch> HostClientObject() { return ObjectFrom(gClientInterface); }

TComPtr<IDispatch> HostWorkspaceObject() { return ObjectFrom(gWorkspace); }

TComPtr<IDispatch> HostDeviceManagerObject() { return ObjectFrom(gDeviceManager); }

std::int32_t HostJTagPortCount() {
  const auto fn = gJTagPortCount.As<THostGetJTagPortCountFn>();
  // 0 when the export cannot be found.
  return fn != nullptr ? fn() : 0;
}

TComPtr<IDispatch> HostJTagPort(std::int32_t index) {
  const auto fn = gJTagPort.As<THostGetJTagPortFn>();
  return fn != nullptr ? TComPtr<IDispatch>::Adopt(fn(index)) : TComPtr<IDispatch>();
}

TComPtr<IDispatch> HostModelTypeManagerObject() { return ObjectFrom(gModelTypeManager); }

TComPtr<IDispatch> HostLibraryManagerObject() { return ObjectFrom(gLibraryManager); }

TComPtr<IDispatch> HostVHDLSynthesizerObject() {
  // Outside a host, LoadModule answers false, so no lookup is made and the result is empty.
  if (!HostClient().LoadModule(host_modules::kEditVHDL)) return {};
  return ObjectFrom(gVHDLSynthesizer);
}

TComPtr<IDispatch> HostQuillWorkspaceObject() {
  if (!HostClient().LoadModule(host_modules::kFPGAFlow)) return {};
  return ObjectFrom(gQuillWorkspace);
}
