// The pins panel as one object of the host: the host's timer calls it, and so do the part's
// symbol view and footprint preview when a person selects pins on them. Each role is a handler
// object of its own; the panel's object offers every call to the timer handler first, then to
// the symbol view's pin selection listener, then to the footprint preview's selection listener,
// and supports a service when any of them does.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/SupportService.h"
#include "host/TimerHandler.h"
#include "host/contract/Handlers.h"

class TAbstractComponentPinSelectionListener
    : public THostVisible<TAbstractComponentPinSelectionListener, TAbstractSupportService> {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  static constexpr std::array<std::string_view, 1> kServiceNames{"ComponentPinSelectionListener"};
  static const TDispatchTable<TAbstractComponentPinSelectionListener>& DispatchTable();

  // A comma list of the pin numbers selected on the symbol.
  virtual void PinsSelected(std::string pins) = 0;
};

class TAbstractModelEditorSelectionListener
    : public THostVisible<TAbstractModelEditorSelectionListener, TAbstractSupportService> {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  static constexpr std::array<std::string_view, 1> kServiceNames{"ModelEditorSelectionListener"};
  static const TDispatchTable<TAbstractModelEditorSelectionListener>& DispatchTable();

  // A comma list of the pin numbers selected on the footprint.
  virtual void SelectionChanged(std::string pins) = 0;
};

class TPinsPanelDispatch : public TAbstractSupportService {
 public:
  using TTimerCallback = std::function<void(std::uint32_t timerId)>;
  using TSelectionCallback = std::function<void(const std::string& pins)>;

  // Made uncounted: the panel owns it.
  static std::unique_ptr<TPinsPanelDispatch> Create(TTimerCallback onTimer, TSelectionCallback onSymbolSelection,
                                                    TSelectionCallback onFootprintSelection);
  ~TPinsPanelDispatch() override;

  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;
  bool IsServiceSupported(std::string_view name) override;

 private:
  TPinsPanelDispatch() = default;
  template <class T, class... A>
  friend T* NewUncounted(A&&...);

  std::unique_ptr<TAbstractTimerHandler> Impl_TimerHandler;
  std::unique_ptr<TAbstractComponentPinSelectionListener> Impl_ComponentPinSelectionListener;
  std::unique_ptr<TAbstractModelEditorSelectionListener> Impl_ModelEditorSelectionListener;
};
