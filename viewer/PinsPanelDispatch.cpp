/*
 * Builds the pins panel's single host object from three callbacks and routes the host's calls to
 * them. Create wraps each callback in a small handler object (timer, symbol pin selection,
 * footprint selection) owned by the panel object. Invoke sends SupportsService to the panel's own
 * base handling. It offers any other call to the handlers in a fixed order until one does not
 * fail. The two listener interfaces get their dispatch tables here, each mapping one host call id
 * to its pure virtual method.
 */
#include "viewer/PinsPanelDispatch.h"

namespace {

class TPanelTimerHandler : public TAbstractTimerHandler {
 public:
  explicit TPanelTimerHandler(TPinsPanelDispatch::TTimerCallback callback) : FCallback(std::move(callback)) {}
  // The timer id is passed through unchanged. The callback is called without checking that it is
  // set.
  void HandleTimer(std::uint32_t timerId) override { FCallback(timerId); }

 private:
  TPinsPanelDispatch::TTimerCallback FCallback;
};

class TPanelPinSelectionListener : public TAbstractComponentPinSelectionListener {
 public:
  explicit TPanelPinSelectionListener(TPinsPanelDispatch::TSelectionCallback callback)
      : FCallback(std::move(callback)) {}
  // The pin list is handed on as received, as the callback's const reference.
  void PinsSelected(std::string pins) override { FCallback(pins); }

 private:
  TPinsPanelDispatch::TSelectionCallback FCallback;
};

class TPanelModelSelectionListener : public TAbstractModelEditorSelectionListener {
 public:
  explicit TPanelModelSelectionListener(TPinsPanelDispatch::TSelectionCallback callback)
      : FCallback(std::move(callback)) {}
  void SelectionChanged(std::string pins) override { FCallback(pins); }

 private:
  TPinsPanelDispatch::TSelectionCallback FCallback;
};

}  // namespace

const TDispatchTable<TAbstractComponentPinSelectionListener>& TAbstractComponentPinSelectionListener::DispatchTable() {
  // Built on first use and then shared. The table's single entry makes PinsSelected the only call
  // this listener maps to a method.
  static const TDispatchTable<TAbstractComponentPinSelectionListener> table{
      {ComponentPinSelectionListenerId::PinsSelected, Op<&TAbstractComponentPinSelectionListener::PinsSelected>},
  };
  return table;
}

const TDispatchTable<TAbstractModelEditorSelectionListener>& TAbstractModelEditorSelectionListener::DispatchTable() {
  static const TDispatchTable<TAbstractModelEditorSelectionListener> table{
      {ModelEditorSelectionListenerId::SelectionChanged, Op<&TAbstractModelEditorSelectionListener::SelectionChanged>},
  };
  return table;
}

std::unique_ptr<TPinsPanelDispatch> TPinsPanelDispatch::Create(TTimerCallback onTimer,
                                                               TSelectionCallback onSymbolSelection,
                                                               TSelectionCallback onFootprintSelection) {
  // NewUncounted may use the private constructor because it is a friend. The unique_ptr owns the
  // object, and AddRef and Release return 1 without counting, so host references never free it.
  std::unique_ptr<TPinsPanelDispatch> panel(NewUncounted<TPinsPanelDispatch>());
  panel->Impl_TimerHandler.reset(NewUncounted<TPanelTimerHandler>(std::move(onTimer)));
  panel->Impl_ComponentPinSelectionListener.reset(NewUncounted<TPanelPinSelectionListener>(std::move(onSymbolSelection)));
  panel->Impl_ModelEditorSelectionListener.reset(
      NewUncounted<TPanelModelSelectionListener>(std::move(onFootprintSelection)));
  return panel;
}

TPinsPanelDispatch::~TPinsPanelDispatch() = default;

HRESULT STDMETHODCALLTYPE TPinsPanelDispatch::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                                                     UINT* argErr) {
  // Checked before the handlers so that this call goes to the panel's own support-service
  // handling, not to one handler.
  if (id == DispIdOf(SupportServiceId::SupportsService))
    return TAbstractSupportService::Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
  // Order matters: a call the timer handler accepts never reaches either listener. The last status
  // tried is returned, so a call no handler accepts returns the footprint listener's failure.
  HRESULT status = Impl_TimerHandler->Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
  if (FAILED(status))
    status = Impl_ComponentPinSelectionListener->Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
  if (FAILED(status))
    status = Impl_ModelEditorSelectionListener->Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
  return status;
}

bool TPinsPanelDispatch::IsServiceSupported(std::string_view name) {
  // Stops at the first handler that supports the name, in the same order Invoke uses.
  return Impl_TimerHandler->IsServiceSupported(name) || Impl_ComponentPinSelectionListener->IsServiceSupported(name) ||
         Impl_ModelEditorSelectionListener->IsServiceSupported(name);
}
