// The simulated messages panel: the messages workspace and its messages manager, which keeps
// every message posted, with the parameter string it came in (parametric messages) and its
// details. A parametric message asking to replace the last message of its class (if that is
// the last one, or wherever it is) takes that message's place, as the host's panel does.
#pragma once

#include <string>
#include <vector>

#include "host/HostManagers.h"
#include "hostsim/SimObject.h"

struct TSimPanelMessage : TMessage {
  std::string Parameters;  // as received by the parametric add; empty for a plain add
  std::string Details;
};

class TSimMessagesManager : public TSimObject {
 public:
  using TSimObject::TSimObject;
  const std::vector<TSimPanelMessage>& Messages() const { return FMessages; }
  std::int32_t UpdateDepth() const { return FUpdateDepth; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void AddMessage(std::string messageClass, std::string text, std::string source, std::string document,
                  std::string callBackProcess, std::string callBackParameters, std::int32_t imageIndex, bool replace,
                  std::string extra1, std::string extra2);
  void AddMessageParametric(std::string parameters, std::string details);
  void BeginUpdate() { ++FUpdateDepth; }
  void EndUpdate() { --FUpdateDepth; }

  std::vector<TSimPanelMessage> FMessages;
  std::int32_t FUpdateDepth = 0;
};

class TSimMessagesWorkspace : public TSimObject {
 public:
  TSimMessagesWorkspace(std::shared_ptr<THostEventLog> log, TComPtr<TSimMessagesManager> manager)
      : TSimObject(std::move(log), "MessagesWorkspace"), FManager(std::move(manager)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  TComPtr<IDispatch> MessagesManager() { return AsDispatchPtr(FManager); }
  TComPtr<TSimMessagesManager> FManager;
};
