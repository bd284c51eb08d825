// Wrappers of the host's workspace (IWorkspace), its FPGA workbench with the vendor-tool
// manager, and the device manager. Without a host object every member is a no-op answering
// none.
#pragma once

#include <cstdint>
#include <string>

#include "host/HostManagers.h"
#include "host/contract/Workspace.h"

class TWorkspace : public THostObject {
 public:
  using THostObject::THostObject;
  // Every member here answers none when unassigned: a null pointer, 0, false or an empty text. So
  // a ProjectCount of 0 means either no projects or no host.
  TComPtr<IDispatch> ProjectByPath(const std::string& path) const {
    return CallIfAssigned<TComPtr<IDispatch>>(WorkspaceId::ProjectByPath, path);
  }
  TComPtr<IDispatch> ProjectByIndex(std::int32_t index) const {
    // The index is passed on unchecked; its valid range is set by the host.
    return CallIfAssigned<TComPtr<IDispatch>>(WorkspaceId::ProjectByIndex, index);
  }
  std::int32_t ProjectCount() const { return CallIfAssigned<std::int32_t>(WorkspaceId::ProjectCount); }
  // Two fixed false arguments follow the text; only the text is chosen by the caller.
  void LogLine(const std::string& text) const { CallIfAssigned(WorkspaceId::LogLine, text, false, false); }
  std::int32_t OutputSetting() const { return CallIfAssigned<std::int32_t>(WorkspaceId::OutputSetting); }
  TMessagesManager MessagesManager() const {
    // An unassigned workspace yields an unassigned manager, whose calls are then no-ops.
    return TMessagesManager(CallIfAssigned<TComPtr<IDispatch>>(WorkspaceId::MessagesManager));
  }
};

// The vendor-tool manager: where the vendors' implementation tools are and which version.
class TVendorToolManager : public THostObject {
 public:
  using THostObject::THostObject;
  // Each vendor query answers false, an empty text or 0 without a manager; the vendor text is
  // passed as given.
  bool IsToolPresent(const std::string& vendor) const {
    return CallIfAssigned<bool>(VendorToolManagerId::IsToolPresent, vendor);
  }
  bool IsToolUpToDate(const std::string& vendor) const {
    return CallIfAssigned<bool>(VendorToolManagerId::IsToolUpToDate, vendor);
  }
  std::string GetToolDescriptor(const std::string& vendor) const {
    return CallIfAssigned<std::string>(VendorToolManagerId::ToolDescriptor, vendor);
  }
  std::string GetToolPath(const std::string& vendor, const std::string& tool) const {
    // The tool name is packed after the vendor.
    return CallIfAssigned<std::string>(VendorToolManagerId::ToolPath, vendor, tool);
  }
  std::string GetVersionText(const std::string& vendor) const {
    return CallIfAssigned<std::string>(VendorToolManagerId::VersionText, vendor);
  }
  std::int32_t GetVersionNumber(const std::string& vendor) const {
    return CallIfAssigned<std::int32_t>(VendorToolManagerId::VersionNumber, vendor);
  }
  std::string GetToolBinaryFolder(const std::string& vendor) const {
    return CallIfAssigned<std::string>(VendorToolManagerId::ToolBinaryFolder, vendor);
  }
  std::string GetToolFolder(const std::string& vendor, std::int32_t index) const {
    // The index is packed as a 32-bit integer after the vendor.
    return CallIfAssigned<std::string>(VendorToolManagerId::ToolFolder, vendor, index);
  }
};

// The FPGA workbench (GetQuillWorkspace).
class TQuillWorkspace : public THostObject {
 public:
  using THostObject::THostObject;
  TVendorToolManager VendorToolManager() const {
    // Chained calls stay no-ops, because an unassigned workbench gives an unassigned vendor-tool
    // manager.
    return TVendorToolManager(CallIfAssigned<TComPtr<IDispatch>>(QuillWorkspaceId::VendorToolManager));
  }
};

class TDeviceManager : public THostObject {
 public:
  using THostObject::THostObject;
  void BrowseDevice(const std::string& deviceName, const std::string& parameters) const {
    CallIfAssigned(DeviceManagerId::BrowseDevice, deviceName, parameters);
  }
  // The device information of a device name, or none.
  TComPtr<IDispatch> DeviceInformation(const std::string& deviceName) const {
    return CallIfAssigned<TComPtr<IDispatch>>(DeviceManagerId::DeviceInformation, deviceName);
  }
  TComPtr<IDispatch> FamilyManager() const {
    // FamilyManager and GenericDeviceManager answer raw dispatch pointers rather than wrappers;
    // wrap them in a THostObject to call their members.
    return CallIfAssigned<TComPtr<IDispatch>>(DeviceManagerId::FamilyManager);
  }
  TComPtr<IDispatch> GenericDeviceManager() const {
    return CallIfAssigned<TComPtr<IDispatch>>(DeviceManagerId::GenericDeviceManager);
  }
};

TWorkspace HostWorkspace();
TQuillWorkspace HostQuillWorkspace();
// The vendor-tool manager of the host's FPGA flow module (unassigned when not available).
TVendorToolManager HostVendorToolManager();
TDeviceManager HostDeviceManager();
