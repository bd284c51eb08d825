// The entry points through which the plug-in reaches the host's services. The host's
// executable exports ClientAPI_GetClientInterface; its modules export the rest, each from the
// module named beside it below. An entry point is looked up in the executable first, then in
// its module: the one the process has loaded already, else the module file the host keeps
// (LoadHostModule), loaded on demand. A found entry point is cached; a miss is not, so a
// module that turns up later is still found.
//
// Every getter export returns a new reference (the caller releases it) or null.
#pragma once

#include <cstdint>

#include "host/ComPtr.h"
#include "platform/OleAuto.h"

using THostGetObjectFn = IDispatch* (*)();
using THostGetJTagPortCountFn = std::int32_t (*)();
using THostGetJTagPortFn = IDispatch* (*)(std::int32_t index);

namespace host_exports {
constexpr const char* kGetClientInterface = "ClientAPI_GetClientInterface";
constexpr const char* kGetWorkspace = "GetWorkspace";
constexpr const char* kGetDeviceManager = "GetDeviceManager";
constexpr const char* kGetJTagPortCount = "GetJTagPortCount";
constexpr const char* kGetJTagPort = "GetJTagPort";
constexpr const char* kGetModelTypeManager = "LibApi_GetModelTypeManager";
constexpr const char* kGetLibraryManager = "LibApi_GetLibraryManager";
constexpr const char* kGetEditVHDLSynthesizer = "GetEditVHDLSynthesizer";
constexpr const char* kGetQuillWorkspace = "GetQuillWorkspace";
}  // namespace host_exports

// The host modules that export them (module names; platform::ModuleFileName gives the file).
namespace host_modules {
constexpr const char* kWorkspaceManager = "WorkspaceManager";  // GetWorkspace
constexpr const char* kDeviceManager = "DeviceManager";        // GetDeviceManager, GetJTagPortCount, GetJTagPort
constexpr const char* kLibraryManager = "LibraryManager";      // LibApi_GetModelTypeManager, LibApi_GetLibraryManager
constexpr const char* kEditVHDL = "EDITVHDL";                  // GetEditVHDLSynthesizer
constexpr const char* kFPGAFlow = "FPGAFlow";                  // GetQuillWorkspace
}  // namespace host_modules

// One entry point: the export's name and the host module that exports it (null: the
// executable alone). Address() answers the export, or null while it cannot be found.
class THostEntryPoint {
 public:
  constexpr THostEntryPoint(const char* exportName, const char* moduleName)
      : FExportName(exportName), FModuleName(moduleName) {}
  void* Address();
  template <class Fn>
  Fn As() {
    return reinterpret_cast<Fn>(Address());
  }

 private:
  void* FindInModule() const;

  const char* FExportName;
  const char* FModuleName;
  void* FAddress = nullptr;
};

// The raw objects the entry points answer (empty when the export or the object is missing).
TComPtr<IDispatch> HostClientObject();
TComPtr<IDispatch> HostWorkspaceObject();
TComPtr<IDispatch> HostDeviceManagerObject();
std::int32_t HostJTagPortCount();  // 0 when the export is missing
TComPtr<IDispatch> HostJTagPort(std::int32_t index);
TComPtr<IDispatch> HostModelTypeManagerObject();
TComPtr<IDispatch> HostLibraryManagerObject();
// These two have the client load their host modules first (client 507: "EDITVHDL", "FPGAFlow").
TComPtr<IDispatch> HostVHDLSynthesizerObject();
TComPtr<IDispatch> HostQuillWorkspaceObject();
