// The host's side of embedded forms: a panel window that holds a plug-in's form (the holder),
// a host form the plug-in embeds in its own panel, and the objects the host hands a server
// view: drag objects, offered window messages and set transports. Each window is one of the
// desktop's (TSimMessageWindows), so the plug-in can send it messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ServerViewObjects.h"
#include "hostsim/SimMessageWindows.h"
#include "hostsim/SimObject.h"

// A host panel window holding one of the plug-in's external forms.
class TSimFormHolder : public TSimObject {
 public:
  TSimFormHolder(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimMessageWindows> windows);
  ~TSimFormHolder() override;

  std::intptr_t Window() const { return FWindow; }
  // The window text the plug-in set (by the set-text message).
  const std::string& WindowText() const { return FWindowText; }
  int EraseCount() const { return FEraseCount; }
  std::int32_t DialogHandle() const { return FDialogHandle; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::int32_t WindowHandle() { return static_cast<std::int32_t>(FWindow); }
  void SetDialogHandle(std::int32_t handle) { FDialogHandle = handle; }
  void CaptionChanged() {}
  std::intptr_t HandleMessage(const platform::TWindowMessage& message);

  std::shared_ptr<TSimMessageWindows> FWindows;
  std::intptr_t FWindow;
  std::string FWindowText;
  int FEraseCount = 0;
  std::int32_t FDialogHandle = 0;
};

// A host form that the plug-in embeds (the external form members, answered as a host form does).
class TSimExternalForm : public TSimObject {
 public:
  TSimExternalForm(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimMessageWindows> windows, std::string name,
                   std::string caption);
  ~TSimExternalForm() override;

  std::intptr_t Window() const { return FWindow; }
  bool Visible() const { return FVisible; }
  bool Attached() const { return FAttachedTo != 0; }
  // The window it is attached in (the holder's 69 answer when it attached).
  std::int32_t AttachedTo() const { return FAttachedTo; }
  const TComPtr<IDispatch>& Holder() const { return FHolder; }
  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  // What the form's window answers when asked which keys it wants.
  void SetDialogCode(std::intptr_t code) { FDialogCode = code; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void SetParentWindow(TComPtr<IDispatch> holder) { FHolder = std::move(holder); }
  void AttachToParent();
  void DetachFromParent() { FAttachedTo = 0; }
  std::string GetCaption() { return FCaption; }
  std::int32_t GetWindowHandle() { return static_cast<std::int32_t>(FWindow); }
  void Hide() { FVisible = false; }
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  void SetFocus() {}
  void Show() { FVisible = true; }
  void FocusFirstControl() {}

  std::shared_ptr<TSimMessageWindows> FWindows;
  std::intptr_t FWindow;
  std::string FCaption;
  TComPtr<IDispatch> FHolder;
  std::int32_t FAttachedTo = 0;
  bool FVisible = false;
  std::int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  std::intptr_t FDialogCode = 0;
};

// The drag object of a drag over a view: the cursor the view asked for.
class TSimDragObject : public TSimObject {
 public:
  explicit TSimDragObject(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "DragObject") {}
  std::int32_t Cursor() const { return FCursor; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void SetCursor(std::int32_t cursor) { FCursor = cursor; }
  std::int32_t FCursor = 0;
};

// A window message the host offers a server view, with the integer it answers.
class TSimOfferedWindowMessage : public TSimObject, public IOfferedWindowMessage {
 public:
  TSimOfferedWindowMessage(std::shared_ptr<THostEventLog> log, platform::TWindowMessage message, std::int32_t code)
      : TSimObject(std::move(log), "WindowMessage"), FMessage(message), FCode(code) {}
  // IUnknown once for both interfaces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return TSimObject::QueryInterface(riid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return TSimObject::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return TSimObject::Release(); }
  HRESULT STDMETHODCALLTYPE GetMessageRecord(platform::TWindowMessage* message) override;

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;
  void* FindInterface(REFIID riid) override;

 private:
  std::int32_t Code() { return FCode; }
  platform::TWindowMessage FMessage;
  std::int32_t FCode;
};

// A set value the host hands over (or takes) through the set-transport interface.
class TSimSetTransport : public TSimObject, public ISetTransport {
 public:
  explicit TSimSetTransport(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "SetTransport") {}
  // IUnknown once for both interfaces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return TSimObject::QueryInterface(riid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return TSimObject::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return TSimObject::Release(); }
  HRESULT STDMETHODCALLTYPE GetSet(TSetWords* words) override;
  HRESULT STDMETHODCALLTYPE PutSet(const TSetWords* words) override;

  const TSetWords& Words() const { return FWords; }
  void SetWords(const TSetWords& words) { FWords = words; }

 protected:
  bool DispatchOwn(DISPID, DISPPARAMS*, VARIANT*, HRESULT&) override { return false; }
  void* FindInterface(REFIID riid) override;

 private:
  TSetWords FWords;
};
