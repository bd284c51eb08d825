/*
 * Answers family property look-ups and family finds for the device manager, comparing both family
 * and property names without case.
 */
#include "hostsim/SimFamilyManager.h"

#include "host/contract/Workspace.h"

bool TSimDeviceFamily::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimDeviceFamily> table{
      {DeviceFamilyId::PropertyValue, Op<&TSimDeviceFamily::PropertyValue>},
      {DeviceFamilyId::HasProperty, Op<&TSimDeviceFamily::HasProperty>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

std::string TSimDeviceFamily::PropertyValue(std::string name) {
  const auto it = FProperties.find(name);
  // An unknown property gives an empty string; HasProperty tells it apart from a property set to
  // an empty value.
  return it != FProperties.end() ? it->second : std::string();
}

bool TSimFamilyManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimFamilyManager> table{
      {FamilyManagerId::FindFamily, Op<&TSimFamilyManager::FindFamily>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TSimDeviceFamily& TSimFamilyManager::AddFamily(const std::string& name) {
  // operator[] inserts an empty slot for a new name, which is filled here. A name already present,
  // in any case, returns the existing family unchanged.
  TComPtr<TSimDeviceFamily>& family = FFamilies[name];
  if (!family) family = MakeObject<TSimDeviceFamily>(LogPtr(), name);
  return *family;
}

TComPtr<IDispatch> TSimFamilyManager::FindFamily(std::string name) {
  const auto it = FFamilies.find(name);
  return it != FFamilies.end() ? AsDispatchPtr(it->second) : TComPtr<IDispatch>();
}
