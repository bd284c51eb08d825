// The host's entry points: the client from the program, everything else from the host's
// module libraries, taken from the process when loaded there, else loaded when the plug-in
// first needs one from the host's System folder or a registered plug-in folder; a miss is
// looked up again, a hit is kept.
#include "host/HostEntryPoints.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/HostFolders.h"
#include "host/contract/Client.h"
#include "platform/Module.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

using testing_support::LoggedCall;

namespace {

using testing_support::TTempFolder;

struct TModuleExport {
  const char* Export;
  const char* Module;
};

const TModuleExport kModuleExports[] = {
    {host_exports::kGetWorkspace, host_modules::kWorkspaceManager},
    {host_exports::kGetDeviceManager, host_modules::kDeviceManager},
    {host_exports::kGetJTagPortCount, host_modules::kDeviceManager},
    {host_exports::kGetJTagPort, host_modules::kDeviceManager},
    {host_exports::kGetModelTypeManager, host_modules::kLibraryManager},
    {host_exports::kGetLibraryManager, host_modules::kLibraryManager},
    {host_exports::kGetEditVHDLSynthesizer, host_modules::kEditVHDL},
    {host_exports::kGetQuillWorkspace, host_modules::kFPGAFlow},
};

std::string HostModuleFile(const char* module) {
  return testing_support::BinDir() + "/System/" + platform::ModuleFileName(module);
}

class HostEntryPoints : public testing_support::THostTest {
 protected:
  ~HostEntryPoints() override { SetHostFolderOverride({}); }

  // A copy of the workspace module under a name of its own, so that no other test has
  // loaded it into this process before.
  static void CopyWorkspaceModule(const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(HostModuleFile(host_modules::kWorkspaceManager),
                               folder + platform::ModuleFileName(name));
  }

  TTempFolder HostDir;
  TTempFolder PluginDir;
};

TEST_F(HostEntryPoints, TheProgramExportsOnlyTheClientAndEachModuleItsOwnEntryPoints) {
  EXPECT_NE(platform::FindProcessExport(host_exports::kGetClientInterface), nullptr);
  for (const TModuleExport& entry : kModuleExports) {
    EXPECT_EQ(platform::FindProcessExport(entry.Export), nullptr) << entry.Export;
    platform::ModuleHandle module = platform::LoadModule(HostModuleFile(entry.Module));
    ASSERT_NE(module, nullptr) << entry.Module;
    EXPECT_NE(platform::FindExport(module, entry.Export), nullptr) << entry.Export << " in " << entry.Module;
    platform::FreeModule(module);
  }
}

TEST_F(HostEntryPoints, ObjectsOfTheHostsModulesReachTheInstalledHost) {
  Host.AddJTagPort(Host.DeviceManagerObject());  // any object serves as a port here
  EXPECT_EQ(HostClientObject().Get(), Host.ClientObject().Get());
  EXPECT_EQ(HostWorkspaceObject().Get(), Host.WorkspaceObject().Get());
  EXPECT_EQ(HostDeviceManagerObject().Get(), Host.DeviceManagerObject().Get());
  EXPECT_EQ(HostJTagPortCount(), 1);
  EXPECT_EQ(HostJTagPort(0).Get(), Host.DeviceManagerObject().Get());
  EXPECT_FALSE(HostJTagPort(1));
  EXPECT_EQ(HostQuillWorkspaceObject().Get(), Host.QuillWorkspaceObject().Get());
  // Each module is in the process now (the host's resident ones, and FPGAFlow through the
  // client's load); the program itself still exports none of their entry points.
  for (const char* module : {host_modules::kWorkspaceManager, host_modules::kDeviceManager, host_modules::kFPGAFlow}) {
    platform::ModuleHandle loaded = platform::FindLoadedModule(platform::ModuleFileName(module));
    EXPECT_NE(loaded, nullptr) << module;
    platform::FreeModule(loaded);
  }
  EXPECT_EQ(platform::FindProcessExport(host_exports::kGetWorkspace), nullptr);
}

TEST_F(HostEntryPoints, WithoutAnInstalledHostTheModulesAnswerNone) {
  Host.Uninstall();
  EXPECT_FALSE(HostWorkspaceObject());
  EXPECT_FALSE(HostDeviceManagerObject());
  EXPECT_EQ(HostJTagPortCount(), 0);
}

TEST_F(HostEntryPoints, AModuleThatTurnsUpLaterIsStillFoundAndAHitIsKept) {
  struct TCase {
    const char* Module;
    bool InSystemFolder;  // else in a registered plug-in folder
  } cases[] = {{"ProbeWorkspaceA", true}, {"ProbeWorkspaceB", false}};
  SetHostFolderOverride(HostDir.Path());
  Host.PluginRegistry().Add(PluginDir.Path());
  for (const TCase& c : cases) {
    THostEntryPoint entryPoint(host_exports::kGetWorkspace, c.Module);
    EXPECT_EQ(entryPoint.Address(), nullptr) << c.Module;
    const std::string folder = c.InSystemFolder ? HostSystemFolder() : PluginDir.Path();
    CopyWorkspaceModule(folder, c.Module);
    const auto getWorkspace = entryPoint.As<THostGetObjectFn>();
    ASSERT_NE(getWorkspace, nullptr) << c.Module;
    EXPECT_EQ(TComPtr<IDispatch>::Adopt(getWorkspace()).Get(), Host.WorkspaceObject().Get());
    std::filesystem::remove(folder + platform::ModuleFileName(c.Module));
    EXPECT_EQ(entryPoint.As<THostGetObjectFn>(), getWorkspace) << c.Module;
  }
}

TEST_F(HostEntryPoints, ModulesTheClientDoesNotLoadGiveNone) {
  Host.Client().SetModuleUnavailable(host_modules::kFPGAFlow);
  Host.Client().SetModuleUnavailable(host_modules::kEditVHDL);
  EXPECT_FALSE(HostQuillWorkspaceObject());
  EXPECT_FALSE(HostVHDLSynthesizerObject());
  EXPECT_EQ(Host.Log().Lines({"Client"}),
            (std::vector<std::string>{LoggedCall("Client", ClientId::LoadModule, "\"FPGAFlow\""),
                                      LoggedCall("Client", ClientId::LoadModule, "\"EDITVHDL\"")}));
}

}  // namespace
