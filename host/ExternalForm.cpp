/*
 * Wraps a widget form as the host-visible external form and server view objects. The dispatch
 * tables route host DISPIDs to the wrapper's methods, and TExternalForm's methods forward to the
 * owned form. The form is placed inside a host window through the holder object passed to
 * SetParentWindow, and the attach step reads that holder's WindowHandle. When the wrapper is
 * destroyed, the form either goes with it or is handed to TDelayedDestroyer while the host may
 * still be inside one of the form's calls. Server views add drag and drop, view state and offered
 * window messages, with do-nothing defaults that a derived view overrides.
 */
#include "host/ExternalForm.h"

#include "host/DelayedDestroyer.h"
#include "host/HostClient.h"
#include "host/ServerViewObjects.h"
#include "host/TransportSet.h"

// ---- TAbstractExternalForm ----

const TDispatchTable<TAbstractExternalForm>& TAbstractExternalForm::DispatchTable() {
  // There are eleven rows. Member pointers to these virtual methods call TExternalForm's
  // overrides. A DISPID listed twice would make the first call throw std::logic_error.
  static const TDispatchTable<TAbstractExternalForm> table{
      {ExternalFormId::SetParentWindow, Op<&TAbstractExternalForm::SetParentWindow>},
      {ExternalFormId::AttachToParent, Op<&TAbstractExternalForm::AttachToParent>},
      {ExternalFormId::DetachFromParent, Op<&TAbstractExternalForm::DetachFromParent>},
      {ExternalFormId::GetBounds, Op<&TAbstractExternalForm::GetBounds>},
      {ExternalFormId::GetCaption, Op<&TAbstractExternalForm::GetCaption>},
      {ExternalFormId::GetWindowHandle, Op<&TAbstractExternalForm::GetWindowHandle>},
      {ExternalFormId::Hide, Op<&TAbstractExternalForm::Hide>},
      {ExternalFormId::SetBounds, Op<&TAbstractExternalForm::SetBounds>},
      {ExternalFormId::SetFocus, Op<&TAbstractExternalForm::SetFocus>},
      {ExternalFormId::Show, Op<&TAbstractExternalForm::Show>},
      {ExternalFormId::FocusFirstControl, Op<&TAbstractExternalForm::FocusFirstControl>},
  };
  return table;
}

// ---- TExternalForm ----

TExternalForm::TExternalForm(std::unique_ptr<widgets::TForm> form, bool forceDestroy)
    : FForceDestroy(forceDestroy), FForm(std::move(form)) {
  // The form is shown inside a window supplied by the host, so it has no frame of its own.
  FForm->SetFormBorderStyle(widgets::TFormBorderStyle::None);
}

namespace {

// True when the form may be destroyed inside the current call.
bool FormMayGoAtOnce(bool forceDestroy) {
  // A forced destroy never asks the host.
  if (forceDestroy) return true;
  try {
    // With no host client assigned, the form goes at once. Otherwise the client's FormsMayGoAtOnce
    // answer decides.
    const TClient client = HostClient();
    return !client.Assigned() || client.FormsMayGoAtOnce();
  } catch (...) {
    return false;  // a host that cannot answer is still running
  }
}

}  // namespace

TExternalForm::~TExternalForm() {
  // The parent-window holder is released on every path, including the early return below.
  FParentWindow = THostObject();
  // An empty FForm leaves nothing to do. When the form may go now, the unique_ptr member destroys
  // it along with this object.
  if (!FForm || FormMayGoAtOnce(FForceDestroy)) return;  // the form goes with the object
  // The host may be inside a call of the form: it goes on a later run of the message loop. A
  // form with a window would post the release to that window; our forms' windows are not the
  // desktop's, so both kinds go through the delayed destroyer's hidden window.
  TDelayedDestroyer::Schedule(std::move(FForm));
}

void TExternalForm::SetParentWindow(TComPtr<IDispatch> holder) {
  // Assigning a new holder releases the previous one. An unassigned holder also detaches the form
  // from its current window.
  FParentWindow = THostObject(std::move(holder));
  if (!FParentWindow.Assigned()) DetachFromParent();
}

void TExternalForm::AttachToParent() {
  // The bounds are saved before reparenting and showing and set again afterwards, so the form
  // keeps the position and size it had. Without a holder the form is only hidden.
  const widgets::TRect bounds = FForm->Bounds();
  if (FParentWindow.Assigned()) {
    // The holder's WindowHandle is read as a 32-bit integer and becomes the form's parent window.
    FForm->SetParentWindow(FParentWindow.Call<std::int32_t>(ExternalFormHolderId::WindowHandle));
    FForm->Show();
  } else {
    FForm->Hide();
  }
  FForm->SetBounds(bounds);
}

void TExternalForm::DetachFromParent() {
  // The form's on-hide event runs once here; hiding the form after its window is gone does
  // not run it again.
  auto onHide = std::move(FForm->OnHide);
  FForm->OnHide = nullptr;
  if (onHide) onHide(*FForm);
  FForm->DestroyHandle();
  FForm->Hide();
  // A parent of 0 leaves the form with no parent window.
  FForm->SetParentWindow(0);
  // Restoring the handler means later calls to Hide run it again.
  FForm->OnHide = std::move(onHide);
}

// The dispatch layer writes each value back through the host's by-reference argument after the
// call returns. Each argument may be a 32-bit integer or a VARIANT reference.
void TExternalForm::GetBounds(TOutInt32& left, TOutInt32& top, TOutInt32& width, TOutInt32& height) {
  left.Value = FForm->Left();
  top.Value = FForm->Top();
  width.Value = FForm->Width();
  height.Value = FForm->Height();
}

std::string TExternalForm::GetCaption() { return FForm->Caption(); }

// The native handle is cut to 32 bits, the width that the host's slot returns.
std::int32_t TExternalForm::GetWindowHandle() { return static_cast<std::int32_t>(FForm->Handle()); }

void TExternalForm::Hide() { FForm->Hide(); }

void TExternalForm::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  FForm->SetBounds(left, top, width, height);
}

void TExternalForm::SetFocus() {
  // A form that is not showing or cannot take focus is left unchanged, and the call still
  // succeeds.
  if (FForm->Showing() && FForm->CanFocus()) FForm->SetFocus();
}

void TExternalForm::Show() { FForm->Show(); }

void TExternalForm::FocusFirstControl() {
  // Focuses the first control in tab order whose TabStop is set. If there is none, focus does not
  // change.
  for (widgets::TControl* control : widgets::TabOrderList(*FForm)) {
    if (!control->TabStop()) continue;
    control->SetFocus();
    return;
  }
}

// ---- TAbstractSDKServerView ----

const TDispatchTable<TAbstractSDKServerView>& TAbstractSDKServerView::DispatchTable() {
  // The Drop DISPID goes to DropOp, which decodes the transport set and then calls the overridable
  // Drop.
  static const TDispatchTable<TAbstractSDKServerView> table{
      {ServerViewId::DragEnter, Op<&TAbstractSDKServerView::DragEnter>},
      {ServerViewId::DragOver, Op<&TAbstractSDKServerView::DragOver>},
      {ServerViewId::DragLeave, Op<&TAbstractSDKServerView::DragLeave>},
      {ServerViewId::DragEnd, Op<&TAbstractSDKServerView::DragEnd>},
      {ServerViewId::Drop, Op<&TAbstractSDKServerView::DropOp>},
      {ServerViewId::IsPanelView, Op<&TAbstractSDKServerView::IsPanelView>},
      {ServerViewId::GetViewName, Op<&TAbstractSDKServerView::GetViewName>},
      {ServerViewId::GetViewState, Op<&TAbstractSDKServerView::GetViewState>},
      {ServerViewId::SetViewState, Op<&TAbstractSDKServerView::SetViewState>},
      {ServerViewId::ReceiveNotification, Op<&TAbstractSDKServerView::ReceiveNotification>},
      {ServerViewId::GetViewStateWithArgument, Op<&TAbstractSDKServerView::GetViewStateWithArgument>},
      {ServerViewId::SetViewStateVariant, Op<&TAbstractSDKServerView::SetViewStateVariant>},
      {ServerViewId::OfferWindowMessage, Op<&TAbstractSDKServerView::OfferWindowMessage>},
  };
  return table;
}

TAbstractSDKServerView::TAbstractSDKServerView(std::string viewName, std::unique_ptr<widgets::TForm> form,
                                               bool forceDestroy)
    : THostVisible(std::move(form), forceDestroy), FViewName(std::move(viewName)) {
  // Only a TServerPanelForm receives the view name; any other form is left as it is.
  if (auto* panelForm = dynamic_cast<TServerPanelForm*>(FForm.get())) panelForm->SetPanelName(FViewName);
}

void TAbstractSDKServerView::DragEnter(TComPtr<IDispatch> dragObject) {
  // An empty drag object is ignored. Otherwise its cursor is set to kNoDropCursor, which matches
  // the default Drop returning false.
  THostObject(std::move(dragObject)).CallIfAssigned(DragObjectId::SetCursor, kNoDropCursor);
}

// These defaults describe a view with no drag handling, no panel, no stored state and no message
// handling. A derived view overrides the ones it needs.
void TAbstractSDKServerView::DragOver(TComPtr<IDispatch>) {}
void TAbstractSDKServerView::DragLeave(TComPtr<IDispatch>) {}
void TAbstractSDKServerView::DragEnd(TComPtr<IDispatch>) {}
bool TAbstractSDKServerView::Drop(TComPtr<IDispatch>, std::int32_t, std::uint16_t) { return false; }
bool TAbstractSDKServerView::IsPanelView() { return false; }
void TAbstractSDKServerView::SetViewState(std::string) {}
void TAbstractSDKServerView::ReceiveNotification(TComPtr<IDispatch>) {}
std::string TAbstractSDKServerView::SaveViewState() { return {}; }
void TAbstractSDKServerView::HandleWindowMessage(const platform::TWindowMessage&, std::int32_t) {}

std::string TAbstractSDKServerView::GetViewState() {
  // The saved state is kept in FViewState as well as returned to the host.
  FViewState = SaveViewState();
  return FViewState;
}

namespace {

IUnknown* ObjectOf(const VARIANT& value) {
  // Both plain and by-reference object variants are accepted. A null reference gives a null
  // object, and any other type throws, which the host sees as 0x8000FFFF.
  switch (value.vt) {
    case VT_UNKNOWN: return value.punkVal;
    case VT_DISPATCH: return value.pdispVal;
    case VT_UNKNOWN | VT_BYREF: return value.ppunkVal != nullptr ? *value.ppunkVal : nullptr;
    case VT_DISPATCH | VT_BYREF: return value.ppdispVal != nullptr ? *value.ppdispVal : nullptr;
    default: throw EArgumentError("a set-transport object was expected");
  }
}

}  // namespace

bool TAbstractSDKServerView::DropOp(TComPtr<IDispatch> dragObject, std::int32_t value, TVariant setTransport) {
  // The set is two bytes wide, and the transport fills exactly that many from the host's object.
  std::uint16_t set = 0;
  TTransportSet(&set, sizeof set).LoadFrom(ObjectOf(setTransport.Raw()));
  return Drop(std::move(dragObject), value, set);
}

void TAbstractSDKServerView::OfferWindowMessage(TComPtr<IDispatch> messageObject) {
  if (!messageObject) throw EArgumentError("no message object");
  void* found = nullptr;
  // The record comes from the object's IOfferedWindowMessage interface. An object without that
  // interface, or one that returns no record, throws EQuillError, and HandleWindowMessage is never
  // called.
  if (FAILED(messageObject->QueryInterface(IID_IOfferedWindowMessage, &found)) || found == nullptr)
    throw EQuillError("the message object carries no message record");
  const auto offered = TComPtr<IOfferedWindowMessage>::Adopt(static_cast<IOfferedWindowMessage*>(found));
  platform::TWindowMessage message;
  if (FAILED(offered->GetMessageRecord(&message))) throw EQuillError("the message object gave no message record");
  // The code is read separately from the same object through its host dispatch and is passed along
  // with the record.
  const std::int32_t code = THostObject(messageObject).Call<std::int32_t>(WindowMessageObjectId::Code);
  HandleWindowMessage(message, code);
}

// ---- TServerPanelView ----

TServerPanelView::TServerPanelView(std::string viewName, std::unique_ptr<TServerPanelForm> form, bool forceDestroy)
    : TAbstractSDKServerView(std::move(viewName), std::move(form), forceDestroy),
      FPanelForm(static_cast<TServerPanelForm*>(FForm.get())) {}

void TServerPanelView::SetParentWindow(TComPtr<IDispatch> holder) {
  // The base call runs first, so an empty holder detaches the form before the panel form receives
  // that holder.
  TAbstractSDKServerView::SetParentWindow(holder);
  FPanelForm->SetParentWindowHolder(std::move(holder));
}
