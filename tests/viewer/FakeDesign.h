// A small design the cross-probing tests link a pins panel to: scripted host objects that
// answer the members given to them (any other member answers nothing and is recorded), and a
// design data model that keeps live texts and live highlights by design-model id.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/Variant.h"
#include "hostsim/SimObject.h"
#include "platform/Text.h"

namespace design_testing {

class TScriptedObject : public TSimObject {
 public:
  using TArguments = std::vector<TVariant>;
  using THandler = std::function<TVariant(const TArguments&)>;
  TScriptedObject(std::shared_ptr<THostEventLog> log, std::string name) : TSimObject(std::move(log), std::move(name)) {}

  void On(TDispId id, THandler handler) { FHandlers[id.Value] = std::move(handler); }
  void Answer(TDispId id, TVariant value) {
    On(id, [value](const TArguments&) { return value; });
  }
  // Members with an index: the element of `items`, none outside.
  void AnswerList(TDispId countId, TDispId itemId, std::vector<TComPtr<IDispatch>> items) {
    Answer(countId, TVariant(static_cast<std::int32_t>(items.size())));
    On(itemId, [items](const TArguments& a) {
      const std::int32_t i = VariantToInt32(a.at(0).Raw());
      return i >= 0 && static_cast<std::size_t>(i) < items.size() ? TVariant(items[static_cast<std::size_t>(i)].Get())
                                                                   : TVariant();
    });
  }
  // Drops every answer, and with them the references the answers hold.
  void ForgetAnswers() { FHandlers.clear(); }
  // Calls of members this object was not given, with their texts joined.
  std::vector<std::string> Calls;

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    TArguments args;
    for (UINT i = params != nullptr ? params->cArgs : 0; i > 0; --i) args.push_back(FromVariant<TVariant>(params->rgvarg[i - 1]));
    const auto handler = FHandlers.find(id);
    if (handler == FHandlers.end()) {
      std::string call = std::to_string(id);
      for (const TVariant& a : args) call += " " + VariantToString(a.Raw());
      Calls.push_back(call);
      return true;
    }
    TVariant answer = handler->second(args);
    if (result != nullptr) VariantCopy(result, answer.Ptr());
    status = S_OK;
    return true;
  }

 private:
  std::map<DISPID, THandler> FHandlers;
};

// Scripted objects answer with references to each other (an item its document, the document its
// items), so they hold each other: a test breaks the cycles with ForgetAllAnswers when it ends.
inline std::vector<TComPtr<TScriptedObject>>& MadeObjects() {
  static std::vector<TComPtr<TScriptedObject>> made;
  return made;
}

inline TComPtr<TScriptedObject> NewObject(const std::shared_ptr<THostEventLog>& log, const std::string& name) {
  TComPtr<TScriptedObject> object = MakeObject<TScriptedObject>(log, name);
  MadeObjects().push_back(object);
  return object;
}

inline void ForgetAllAnswers() {
  for (const TComPtr<TScriptedObject>& object : MadeObjects()) object->ForgetAnswers();
  MadeObjects().clear();
}

inline TComPtr<IDispatch> Disp(const TComPtr<TScriptedObject>& object) { return AsDispatchPtr(object); }

}  // namespace design_testing
