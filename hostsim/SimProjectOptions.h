// The options storage of a simulated project: values under (section, key), kept in an
// INI-like file of the project's so that they survive the process:
//
//   [BuildNGDBuild]
//   Macro Search Path=lib
//   CustomOptionsUser_Cmd=-p xc7a100t#0D#0A
//
// Section and key names compare without case; a value's backslashes and line breaks are
// written as \\, \r and \n. Without a file the values live in memory only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hostsim/SimObject.h"

class TSimProjectOptionsStorage : public TSimObject {
 public:
  // Reads `file` when it exists; every change is written back to it at once.
  TSimProjectOptionsStorage(std::shared_ptr<THostEventLog> log, std::string file);

  const std::string& File() const { return FFile; }
  // The stored value, or none.
  const std::string* Find(const std::string& section, const std::string& key) const;
  void Write(std::string section, std::string key, std::string value);
  void Remove(std::string section, std::string key);

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  struct TSection {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Values;
  };
  std::string Read(std::string section, std::string key, std::string fallback);
  TSection* FindSection(const std::string& section);
  void Load();
  void Save() const;

  std::string FFile;
  std::vector<TSection> FSections;
};
