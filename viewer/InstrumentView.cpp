/*
 * Connects host dispatch calls to instrument forms. It converts by-reference text output arguments
 * into BSTRs and maps instrument view ids to view methods. TInstrumentView keeps the project path
 * and target and forwards notifications, hiding and bounds to its form. TRackInstrumentView
 * reports a fixed width with the form's preferred height and passes refresh, live net updates and
 * the parent window to the rack form.
 */
#include "viewer/InstrumentView.h"

#include "host/QuillError.h"
#include "host/Variant.h"

// ---- the output text of a host call ----

TOutText dispatch::Arg<TOutText>::Read(const VARIANT& v) {
  const VARTYPE target = static_cast<VARTYPE>(v.vt & ~VT_BYREF);
  // Only by-reference BSTR or VARIANT slots with a non-null pointer are accepted; the output
  // starts empty and is filled by WriteBack.
  if ((v.vt & VT_BYREF) == 0 || v.byref == nullptr || (target != VT_BSTR && target != VT_VARIANT))
    throw EArgumentError("a text output argument was expected");
  return {};
}

void dispatch::Arg<TOutText>::WriteBack(const VARIANT& v, const TOutText& out) {
  if ((v.vt & ~VT_BYREF) == VT_BSTR) {
    // The old string is freed before replacement so the caller's slot holds only the new BSTR.
    SysFreeString(*v.pbstrVal);
    *v.pbstrVal = AllocBstr(out.Value);
    return;
  }
  // A VARIANT slot is cleared of whatever it held and then set to the new BSTR.
  VariantClear(v.pvarVal);
  v.pvarVal->vt = VT_BSTR;
  v.pvarVal->bstrVal = AllocBstr(out.Value);
}

// ---- TQuillInstrumentView ----

const TDispatchTable<TQuillInstrumentView>& TQuillInstrumentView::DispatchTable() {
  // Built once on first use; each host id maps to one view method, and SetBounds goes to
  // SetInstrumentBounds.
  static const TDispatchTable<TQuillInstrumentView> table{
      {InstrumentViewId::Refresh, Op<&TQuillInstrumentView::Refresh>},
      {InstrumentViewId::GetProjectDetails, Op<&TQuillInstrumentView::GetProjectDetails>},
      {InstrumentViewId::SetProjectDetails, Op<&TQuillInstrumentView::SetProjectDetails>},
      {InstrumentViewId::GetClientBounds, Op<&TQuillInstrumentView::GetClientBounds>},
      {InstrumentViewId::SetBounds, Op<&TQuillInstrumentView::SetInstrumentBounds>},
      {InstrumentViewId::LiveUpdateNet, Op<&TQuillInstrumentView::LiveUpdateNet>},
      {InstrumentViewId::ReceiveNotification, Op<&TQuillInstrumentView::ReceiveNotification>},
      {InstrumentViewId::Hidden, Op<&TQuillInstrumentView::Hidden>},
  };
  return table;
}

// ---- TInstrumentView ----

TInstrumentView::TInstrumentView(std::unique_ptr<TInstrumentForm> form) : TQuillInstrumentView(std::move(form)) {
  // Notifications from the handler take the same path as the host's ReceiveNotification call,
  // ending in the form.
  FNHandler = TNotificationHandler::Create(
      [this](TComPtr<IDispatch> notification) { ReceiveNotification(std::move(notification)); });
}

TInstrumentView::~TInstrumentView() = default;

void TInstrumentView::GetProjectDetails(TOutText& projectPath, TOutText& target) {
  projectPath.Value = FProjectPath;
  target.Value = FTarget;
}

void TInstrumentView::SetProjectDetails(std::string projectPath, std::string target) {
  FProjectPath = std::move(projectPath);
  FTarget = std::move(target);
  // The form receives the stored copies, so GetProjectDetails later returns the same values.
  InstrumentForm().SetProjectDetails(FProjectPath, FTarget);
}

void TInstrumentView::GetClientBounds(TOutInt32& left, TOutInt32& top, TOutInt32& width, TOutInt32& height) {
  left.Value = 0;
  top.Value = 0;
  width.Value = FForm->ClientWidth();
  height.Value = FForm->ClientHeight();
}

void TInstrumentView::SetInstrumentBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                                          std::int32_t height) {
  FForm->SetBounds(left, top, width, height);
}

void TInstrumentView::ReceiveNotification(TComPtr<IDispatch> notification) {
  InstrumentForm().ReceiveNotification(std::move(notification));
}

void TInstrumentView::Hidden() { InstrumentForm().Hidden(); }

// ---- TRackInstrumentView ----

TRackInstrumentView::TRackInstrumentView(std::unique_ptr<TRackInstrumentForm> form)
    : TInstrumentView(std::move(form)) {}

void TRackInstrumentView::Refresh() {
  // Core information is refreshed before the repaint, so the redraw shows the new values.
  RackForm().UpdateCoreInformation();
  RackForm().ForceDisplayUpdate();
}

void TRackInstrumentView::GetClientBounds(TOutInt32& left, TOutInt32& top, TOutInt32& width, TOutInt32& height) {
  left.Value = 0;
  top.Value = 0;
  // The width is the fixed rack width regardless of the form; the height comes from the form's
  // GetPreferredHeight.
  width.Value = kClientWidth;
  height.Value = RackForm().GetPreferredHeight();
}

bool TRackInstrumentView::LiveUpdateNet(TComPtr<IDispatch> net, bool updateEnabled) {
  return RackForm().LiveUpdateNet(std::move(net), updateEnabled);
}

void TRackInstrumentView::SetParentWindow(TComPtr<IDispatch> holder) {
  // Both the base view and the rack form receive the holder; the form needs it to route mouse
  // presses.
  TInstrumentView::SetParentWindow(holder);
  RackForm().SetParentWindow(std::move(holder));
}
