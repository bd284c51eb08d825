// The design objects of the host's projects that the pins panel links live pin values to:
// net items (ports, pins, wires and other objects on a net), their parameters, nets,
// components, the design data model that finds objects by design-model id, schematic objects
// and board nets that carry live values, the symbol views and model editors that preview a
// part, the integrated library manager, and the document notifications.
#pragma once

#include "host/contract/DispId.h"

// A port, pin or other object on a net.
enum class NetItemId : DISPID {
  ParameterByIndex = 500007,
  ParameterCount = 500008,
  // True for an item the validity test of a net leaves out.
  ExcludedFromValidity = 500009,
  Document = 500022,
  Net = 500202,
  TopLevelNet = 500203,
  Name = 500206,
  NetName = 500207,
  DirectionText = 500211,
  // A bus port's first bit number, order (1 = ascending), width and base name.
  FirstBit = 500215,
  BitOrder = 500217,
  Width = 500219,
  BaseName = 500220,
  PinDesignator = 500230,
  DesignModelId = 510062,
};

enum class ParameterId : DISPID {
  Name = 500319,
  Value = 500322,
};

enum class NetId : DISPID {
  Document = 500022,
  ItemByIndex = 500428,
  ObjectByIndex = 500435,
  WireByIndex = 500437,
  BitNetByIndex = 500438,
  ItemCount = 500439,
  // The count a board net is tested with before a pin is linked to it.
  BoardCount = 500442,
  ObjectCount = 500446,
  WireCount = 500448,
  BitCount = 500449,
  BitNumber = 500466,
  BusNet = 500477,
  DesignModelId = 510061,
};

enum class ComponentId : DISPID {
  PinByIndex = 500145,
  PinCount = 500148,
  LinkedSourcePath = 500162,
  Designator = 500164,
  LibraryReference = 500178,
};

// Design-model ids are texts. FindObject takes one and answers the object that has it, or none
// (not found).
enum class DesignDataModelId : DISPID {
  BeginUpdate = 510045,
  EndUpdate = 510046,
  FindObject = 510057,
};

enum class SchObjectId : DISPID {
  LiveText = 501999,
  SetLiveText = 502014,
};

// 0 none, 1 low, 2 high.
enum class PCBNetId : DISPID {
  SetLiveHighlight = 505484,
};

enum class SchComponentId : DISPID {
  PartCount = 502385,
};

// A schematic symbol view (itself an external form). Draw takes (name, library path, part
// number from 1, true); HighlightPins takes (list, 255, 0); the lists are comma lists of pin
// numbers and RenamePins takes a parameter string of pin number = new name.
enum class SymbolViewId : DISPID {
  Draw = 502137,
  HighlightPins = 502139,
  ShowPinsOnly = 502140,
  ShowAllPins = 502141,
  RenamePins = 502142,
  ShowPinsAsSelected = 502144,
  RegisterPinSelectionListener = 502145,
};

enum class ModelTypeManagerId : DISPID {
  ModelTypeByName = 503269,
};

enum class ModelTypeId : DISPID {
  Editor = 503262,
  ServerName = 508239,
};

// Every highlighting member takes the preview form first.
enum class ModelEditorId : DISPID {
  PreviewForm = 503176,
  ShowModel = 503177,
  HighlightPins = 503257,
  ShowPinsOnly = 503258,
  ShowPinsAsSelected = 503259,
  RegisterSelectionListener = 503261,
};

// SymbolLibraryPath takes (library name, reference, in/out found library); FootprintName
// (reference, found library, model type, 0); FootprintDataFile (0, footprint name, model type,
// reference, found library, in/out text).
enum class IntegratedLibraryManagerId : DISPID {
  InstallLibrary = 503277,
  SymbolLibraryPath = 503282,
  FootprintDataFile = 503284,
  FootprintName = 503288,
};

// A document notification's data, and the document behind it.
enum class DocumentNotificationId : DISPID {
  Data = 734,
  Document = 735,
};

// The document a notification names: its path and kind ("FPGAPROJECT", "SCH", ...).
enum class NotifiedDocumentId : DISPID {
  Path = 82,
  Kind = 84,
};
