// The host's workspace (IWorkspace), the FPGA workbench with its vendor-tool manager, the
// device manager and the documents the plug-in may modify.
#pragma once

#include "host/contract/DispId.h"

enum class WorkspaceId : DISPID {
  ProjectByIndex = 501402,
  ProjectCount = 501404,
  DocumentByPath = 501412,
  ProjectByPath = 501413,
  LogLine = 501423,
  OutputSetting = 501447,
  MessagesManager = 508377,
};

enum class QuillWorkspaceId : DISPID {
  CoreOfDevice = 504032,
  VendorToolManager = 509000,
};

// A core the workbench reports for a device: its two describing texts.
enum class WorkbenchCoreId : DISPID {
  Name = 504043,
  Detail = 504046,
};

// The presence, up-to-date, descriptor and version-text members and the workbench's manager
// getter are this host's own numbering next to the tool-path members.
enum class VendorToolManagerId : DISPID {
  IsToolPresent = 509001,
  IsToolUpToDate = 509002,
  ToolDescriptor = 509003,
  ToolPath = 509004,
  VersionText = 509005,
  VersionNumber = 509006,
  ToolBinaryFolder = 509007,
  ToolFolder = 509008,
};

enum class DeviceManagerId : DISPID {
  BrowseDevice = 504001,
  DeviceInformation = 504002,
  SameDevice = 504007,
  FamilyManager = 504014,
  GenericDeviceManager = 504015,
};

// The device family manager of the device manager, and a family it finds by name.
enum class FamilyManagerId : DISPID {
  FindFamily = 503996,
};

enum class DeviceFamilyId : DISPID {
  PropertyValue = 503983,
  HasProperty = 503992,
};

// Devices of the "Generic" family, each member taking the device's two JTAG identifiers.
enum class GenericDeviceManagerId : DISPID {
  BSDLFilePath = 503975,
  DeviceName = 503976,
  LibraryName = 503977,
};

enum class DocumentId : DISPID {
  BeginModify = 100,
  EndModify = 101,
  // True while the document's links to its compiled design are current; the pins panel asks
  // the FPGA project's top-level schematic before deciding to compile the project again.
  LinksCurrent = 500026,
  FullPath = 500331,
  FileName = 500332,
  Kind = 500335,
  Project = 500338,
  PortByIndex = 500352,
  ComponentByIndex = 500354,
  PortCount = 500373,
  ComponentCount = 500375,
};

// The host's VHDL synthesizer (from its VHDL editor module): the synthesizer a project uses and
// the netlist extension it writes for a device family.
enum class VHDLSynthesizerId : DISPID {
  SynthesizerName = 508822,
  NetlistExtension = 508824,
};
