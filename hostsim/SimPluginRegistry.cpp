/*
 * Serves a simulated plug-in registry through dispatch IDs, with Count and Item on the registry
 * and Folder and Skipped on each item. Item wraps the entry at an index in a new item object, and
 * that object answers from its own TSimPluginEntry.
 */
#include "hostsim/SimPluginRegistry.h"

#include "host/HostClient.h"
#include "host/ReferencedObject.h"

namespace {

class TSimPluginRegistryItem : public TSimObject {
 public:
  TSimPluginRegistryItem(std::shared_ptr<THostEventLog> log, TSimPluginEntry entry)
      : TSimObject(std::move(log), "PluginRegistryItem"), FEntry(std::move(entry)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TSimPluginRegistryItem> table{
        {PluginRegistryItemId::Folder, Op<&TSimPluginRegistryItem::Folder>},
        {PluginRegistryItemId::Skipped, Op<&TSimPluginRegistryItem::Skipped>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  std::string Folder() { return FEntry.Folder; }
  // Skipped is answered as an integer, 1 or 0, not as a bool.
  std::int32_t Skipped() { return FEntry.Skipped ? 1 : 0; }
  TSimPluginEntry FEntry;
};

}  // namespace

bool TSimPluginRegistry::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimPluginRegistry> table{
      {PluginRegistryId::Count, Op<&TSimPluginRegistry::Count>},
      {PluginRegistryId::Item, Op<&TSimPluginRegistry::Item>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TComPtr<IDispatch> TSimPluginRegistry::Item(std::int32_t index) {
  // An index outside 0..Count()-1 yields an empty pointer, not an error; TSimProject's index
  // getters throw instead.
  if (index < 0 || index >= Count()) return {};
  return AsDispatchPtr(MakeObject<TSimPluginRegistryItem>(LogPtr(), FEntries[static_cast<std::size_t>(index)]));
}
