// The simulated host's model types: the model type manager answers a model type by name, the
// model type its editor and server name, and the editor its preview form, on which it shows a
// footprint and records what it is asked to highlight, show only and show as selected. A test
// selects pins on the preview as a person would, which calls the registered listener.
#pragma once

#include <map>
#include <string>

#include "hostsim/SimExternalForms.h"

class TSimModelEditor : public TSimObject {
 public:
  TSimModelEditor(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimMessageWindows> windows)
      : TSimObject(std::move(log), "ModelEditor"), FWindows(std::move(windows)) {}

  const TComPtr<TSimExternalForm>& PreviewForm() const { return FForm; }
  // The last footprint shown: its name and data file.
  const std::string& ShownFootprint() const { return FFootprint; }
  const std::string& ShownDataFile() const { return FDataFile; }
  const std::string& Highlighted() const { return FHighlighted; }
  const std::string& ShownOnly() const { return FShownOnly; }
  const std::string& Selected() const { return FSelected; }
  bool HasListener() const { return static_cast<bool>(FListener); }
  // A person selects these pins (comma list) on the footprint: the listener hears it.
  void SelectPins(const std::string& pins);

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  TComPtr<IDispatch> GetPreviewForm();
  void ShowModel(TComPtr<IDispatch>, std::string footprint, std::string dataFile) {
    FFootprint = std::move(footprint);
    FDataFile = std::move(dataFile);
  }
  void HighlightPins(TComPtr<IDispatch>, std::string pins, std::int32_t, std::int32_t) { FHighlighted = std::move(pins); }
  void ShowSpecifiedPinsOnly(TComPtr<IDispatch>, std::string pins) { FShownOnly = std::move(pins); }
  void ShowPinsAsSelected(TComPtr<IDispatch>, std::string pins) { FSelected = std::move(pins); }
  void RegisterSelectionListener(TComPtr<IDispatch>, TComPtr<IDispatch> listener) { FListener = std::move(listener); }

  std::shared_ptr<TSimMessageWindows> FWindows;
  TComPtr<TSimExternalForm> FForm;
  std::string FFootprint, FDataFile, FHighlighted, FShownOnly, FSelected;
  TComPtr<IDispatch> FListener;
};

class TSimModelType : public TSimObject {
 public:
  TSimModelType(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimMessageWindows> windows, std::string server)
      : TSimObject(log, "ModelType"), FServer(std::move(server)), FEditor(MakeObject<TSimModelEditor>(log, std::move(windows))) {}
  TSimModelEditor& Editor() { return *FEditor; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  TComPtr<IDispatch> GetEditor() { return AsDispatchPtr(FEditor); }
  std::string GetServerName() { return FServer; }
  std::string FServer;
  TComPtr<TSimModelEditor> FEditor;
};

// Knows the model type "PCBLIB" (served by "PCB").
class TSimModelTypeManager : public TSimObject {
 public:
  TSimModelTypeManager(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimMessageWindows> windows);
  // The editor of the footprint model type.
  TSimModelEditor& FootprintEditor() { return FTypes.at("PCBLIB")->Editor(); }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  TComPtr<IDispatch> GetModelTypeByName(std::string name);
  std::map<std::string, TComPtr<TSimModelType>> FTypes;
};
