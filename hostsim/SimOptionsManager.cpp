/*
 * Keeps option values in one shared store, keyed by server, section and key, and serves them
 * through reader and writer objects made on each request. Each reader or writer is bound to the
 * server it was asked for and shares the store. A value written through any writer is therefore
 * seen by every later reader of that server.
 */
#include "hostsim/SimOptionsManager.h"

#include "host/HostManagers.h"
#include "host/ReferencedObject.h"
#include "platform/Text.h"

std::string TSimOptionStore::Key(const std::string& server, const std::string& section, const std::string& key) {
  // All three parts are lowered and joined with the ASCII unit separator, so lookups ignore case
  // and ("ab","c") cannot collide with ("a","bc").
  return text::LowerAscii(server) + '\x1F' + text::LowerAscii(section) + '\x1F' + text::LowerAscii(key);
}

void TSimOptionStore::Write(const std::string& server, const std::string& section, const std::string& key,
                            std::string value) {
  // A second write to the same key, in any letter case, overwrites the first.
  FValues[Key(server, section, key)] = std::move(value);
}

const std::string* TSimOptionStore::Read(const std::string& server, const std::string& section,
                                         const std::string& key) const {
  const auto it = FValues.find(Key(server, section, key));
  return it != FValues.end() ? &it->second : nullptr;
}

namespace {

class TSimOptionsReader : public TSimObject {
 public:
  TSimOptionsReader(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimOptionStore> store, std::string server)
      : TSimObject(std::move(log), "OptionsReader"), FStore(std::move(store)), FServer(std::move(server)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TSimOptionsReader> table{
        {OptionsReaderId::ReadBoolean, Op<&TSimOptionsReader::ReadBoolean>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  bool ReadBoolean(std::string section, std::string key, bool fallback) {
    const std::string* value = FStore->Read(FServer, section, key);
    // The fallback is used only when nothing was written. A stored value other than "true" in any
    // case or "1", such as "yes", reads as false.
    if (value == nullptr) return fallback;
    return text::EqualsNoCase(*value, "true") || *value == "1";
  }
  std::shared_ptr<TSimOptionStore> FStore;
  std::string FServer;
};

class TSimOptionsWriter : public TSimObject {
 public:
  TSimOptionsWriter(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimOptionStore> store, std::string server)
      : TSimObject(std::move(log), "OptionsWriter"), FStore(std::move(store)), FServer(std::move(server)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TSimOptionsWriter> table{
        {OptionsWriterId::Write, Op<&TSimOptionsWriter::Write>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  void Write(std::string section, std::string key, std::string value) {
    FStore->Write(FServer, section, key, std::move(value));
  }
  std::shared_ptr<TSimOptionStore> FStore;
  std::string FServer;
};

}  // namespace

bool TSimOptionsManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimOptionsManager> table{
      {OptionsManagerId::Reader, Op<&TSimOptionsManager::Reader>},
      {OptionsManagerId::Writer, Op<&TSimOptionsManager::Writer>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TComPtr<IDispatch> TSimOptionsManager::Reader(std::string server, std::string) {
  // A new reader is made on each call, sharing FStore with every other reader and writer.
  return AsDispatchPtr(MakeObject<TSimOptionsReader>(LogPtr(), FStore, std::move(server)));
}

TComPtr<IDispatch> TSimOptionsManager::Writer(std::string server) {
  return AsDispatchPtr(MakeObject<TSimOptionsWriter>(LogPtr(), FStore, std::move(server)));
}
