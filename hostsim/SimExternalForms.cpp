/*
 * Implements the host's embedded-form objects and the small objects handed to server views.
 * Holders and external forms each register a window with the shared message-window desktop in
 * their constructor and remove it in their destructor; messages reach the object through a
 * callback bound to it. An external form attaches by asking its holder, given through
 * SetParentWindow, for the holder's window handle. The offered-message and set-transport objects
 * also answer plain interfaces beside dispatch, logging each call and copying the record in or
 * out.
 */
#include "hostsim/SimExternalForms.h"

#include "host/HostObject.h"
#include "host/contract/ExternalForm.h"

// ---- TSimFormHolder ----

TSimFormHolder::TSimFormHolder(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimMessageWindows> windows)
    : TSimObject(std::move(log), "FormHolder"), FWindows(std::move(windows)) {
  // The callback captures this, so the window must go before the holder does, and the destructor
  // removes it.
  FWindow = FWindows->AddWindow([this](const platform::TWindowMessage& m) { return HandleMessage(m); });
}

TSimFormHolder::~TSimFormHolder() { FWindows->DestroyWindow(FWindow); }

bool TSimFormHolder::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimFormHolder> table{
      {ExternalFormHolderId::WindowHandle, Op<&TSimFormHolder::WindowHandle>},
      {ExternalFormHolderId::SetDialogHandle, Op<&TSimFormHolder::SetDialogHandle>},
      {ExternalFormHolderId::CaptionChanged, Op<&TSimFormHolder::CaptionChanged>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

std::intptr_t TSimFormHolder::HandleMessage(const platform::TWindowMessage& message) {
  switch (message.Message) {
    case platform::wm::SetText:
      // LParam is read as a C string and copied, and a zero LParam gives empty text. The return of
      // 1 tells the sender the message was handled, and any other message answers 0.
      FWindowText = message.LParam != 0 ? reinterpret_cast<const char*>(message.LParam) : "";
      return 1;
    case platform::wm::EraseBackground:
      ++FEraseCount;
      return 1;
    default:
      return 0;
  }
}

// ---- TSimExternalForm ----

TSimExternalForm::TSimExternalForm(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimMessageWindows> windows, std::string name,
                                   std::string caption)
    : TSimObject(std::move(log), std::move(name)), FWindows(std::move(windows)), FCaption(std::move(caption)) {
  FWindow = FWindows->AddWindow([this](const platform::TWindowMessage& m) -> std::intptr_t {
    // Only the which-keys-wanted message gets the set dialog code; every other message answers 0.
    return m.Message == platform::wm::GetDialogCode ? FDialogCode : 0;
  });
}

TSimExternalForm::~TSimExternalForm() { FWindows->DestroyWindow(FWindow); }

bool TSimExternalForm::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimExternalForm> table{
      {ExternalFormId::SetParentWindow, Op<&TSimExternalForm::SetParentWindow>},
      {ExternalFormId::AttachToParent, Op<&TSimExternalForm::AttachToParent>},
      {ExternalFormId::DetachFromParent, Op<&TSimExternalForm::DetachFromParent>},
      {ExternalFormId::GetCaption, Op<&TSimExternalForm::GetCaption>},
      {ExternalFormId::GetWindowHandle, Op<&TSimExternalForm::GetWindowHandle>},
      {ExternalFormId::Hide, Op<&TSimExternalForm::Hide>},
      {ExternalFormId::SetBounds, Op<&TSimExternalForm::SetBounds>},
      {ExternalFormId::SetFocus, Op<&TSimExternalForm::SetFocus>},
      {ExternalFormId::Show, Op<&TSimExternalForm::Show>},
      {ExternalFormId::FocusFirstControl, Op<&TSimExternalForm::FocusFirstControl>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

void TSimExternalForm::AttachToParent() {
  // With no holder set, the form attaches to 0, which counts as detached. It is visible exactly
  // when the holder gave a nonzero handle.
  FAttachedTo = FHolder ? THostObject(FHolder).Call<std::int32_t>(ExternalFormHolderId::WindowHandle) : 0;
  FVisible = FAttachedTo != 0;
}

void TSimExternalForm::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
}

// ---- TSimDragObject ----

bool TSimDragObject::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimDragObject> table{
      {DragObjectId::SetCursor, Op<&TSimDragObject::SetCursor>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

// ---- TSimOfferedWindowMessage ----

bool TSimOfferedWindowMessage::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimOfferedWindowMessage> table{
      {WindowMessageObjectId::Code, Op<&TSimOfferedWindowMessage::Code>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

void* TSimOfferedWindowMessage::FindInterface(REFIID riid) {
  // Its own interface IID gives the IOfferedWindowMessage base; other IIDs go to the dispatch
  // object's look-up.
  if (riid == IID_IOfferedWindowMessage) return static_cast<IOfferedWindowMessage*>(this);
  return TSimObject::FindInterface(riid);
}

HRESULT STDMETHODCALLTYPE TSimOfferedWindowMessage::GetMessageRecord(platform::TWindowMessage* message) {
  // A null out-pointer fails before the call is logged or anything is copied.
  if (message == nullptr) return E_POINTER;
  Log().Add({Name(), 0, {"GetMessageRecord"}, {true}});
  *message = FMessage;
  return S_OK;
}

// ---- TSimSetTransport ----

void* TSimSetTransport::FindInterface(REFIID riid) {
  if (riid == IID_ISetTransport) return static_cast<ISetTransport*>(this);
  return TSimObject::FindInterface(riid);
}

HRESULT STDMETHODCALLTYPE TSimSetTransport::GetSet(TSetWords* words) {
  if (words == nullptr) return E_POINTER;
  Log().Add({Name(), 0, {"GetSet"}, {true}});
  *words = FWords;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE TSimSetTransport::PutSet(const TSetWords* words) {
  // As in GetSet, a null record changes nothing and is not logged.
  if (words == nullptr) return E_POINTER;
  Log().Add({Name(), 0, {"PutSet"}, {true}});
  // The record is copied in, so the caller keeps its own.
  FWords = *words;
  return S_OK;
}
