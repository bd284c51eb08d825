// TSimJTagPort: one of the host's JTAG ports (a cable or the simulated chain's connector). The
// host lists its ports through its device manager's exports; a chain object names the port it
// runs on. A port answers no members of its own: callers compare ports by identity.
#pragma once

#include <memory>
#include <string>

#include "hostsim/SimObject.h"

class TSimJTagPort : public TSimObject {
 public:
  TSimJTagPort(std::shared_ptr<THostEventLog> log, std::string description)
      : TSimObject(std::move(log), "JTagPort"), FDescription(std::move(description)) {}
  const std::string& Description() const { return FDescription; }

 protected:
  bool DispatchOwn(DISPID, DISPPARAMS*, VARIANT*, HRESULT&) override { return false; }

 private:
  std::string FDescription;
};
