// The simulated board editor's server, as the client's module "PCB" hands it out once set
// (Client().SetModule("PCB", ...); LoadDesign does it): it records which board documents are
// in live mode and every refresh asked, each by document path.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "hostsim/SimObject.h"
#include "platform/Text.h"

class TSimPCBServer : public TSimObject {
 public:
  explicit TSimPCBServer(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "PCBServer") {}
  bool LiveMode(const std::string& path) const { return FLive.count(path) != 0; }
  const std::vector<std::string>& Refreshes() const { return FRefreshes; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void LiveModeOn(std::string path) { FLive.insert(std::move(path)); }
  void LiveModeOff(std::string path) { FLive.erase(path); }
  void Refresh(std::string path) { FRefreshes.push_back(std::move(path)); }

  std::set<std::string, text::LessNoCase> FLive;
  std::vector<std::string> FRefreshes;
};
