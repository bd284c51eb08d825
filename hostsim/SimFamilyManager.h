// The simulated device family manager of the device manager: families the host knows by name
// (compared without case), each with named text properties such as "WM_DefaultIOStandard".
// Tests and quillhost add families; a name it does not know finds none.
#pragma once

#include <map>
#include <string>

#include "hostsim/SimObject.h"
#include "platform/Text.h"

class TSimDeviceFamily : public TSimObject {
 public:
  TSimDeviceFamily(std::shared_ptr<THostEventLog> log, std::string familyName)
      : TSimObject(std::move(log), "DeviceFamily"), FFamilyName(std::move(familyName)) {}

  const std::string& FamilyName() const { return FFamilyName; }
  void SetProperty(const std::string& name, std::string value) { FProperties[name] = std::move(value); }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::string PropertyValue(std::string name);
  bool HasProperty(std::string name) { return FProperties.count(name) != 0; }

  std::string FFamilyName;
  std::map<std::string, std::string, text::LessNoCase> FProperties;
};

class TSimFamilyManager : public TSimObject {
 public:
  explicit TSimFamilyManager(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "FamilyManager") {}

  // The family of this name, made when it is new.
  TSimDeviceFamily& AddFamily(const std::string& name);

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  TComPtr<IDispatch> FindFamily(std::string name);

  std::map<std::string, TComPtr<TSimDeviceFamily>, text::LessNoCase> FFamilies;
};
