// External forms: the plug-in's forms as host-visible objects the host embeds in its own
// windows, and the server views and panel views built on them.
//
//   auto view = MakeObject<TServerPanelView>("Artix7 Pins", std::make_unique<TMyPanelForm>());
//   HostClient().AddPanelView(TComPtr<IDispatch>(view->AsDispatch()));
//
// The view owns its form. When the host lets the view go while it is running (and the client
// does not say that forms may go at once), the form is destroyed later from the message loop,
// never inside the host's call.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/HostObject.h"
#include "host/ServerForms.h"
#include "host/SupportService.h"
#include "host/contract/ExternalForm.h"
#include "host/contract/Handlers.h"
#include "platform/WindowMessages.h"
#include "widgets/Form.h"

class TAbstractExternalForm : public THostVisible<TAbstractExternalForm, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"ExternalForm"};
  static const TDispatchTable<TAbstractExternalForm>& DispatchTable();

  virtual void SetParentWindow(TComPtr<IDispatch> holder) = 0;
  virtual void AttachToParent() = 0;
  virtual void DetachFromParent() = 0;
  virtual void GetBounds(TOutInt32& left, TOutInt32& top, TOutInt32& width, TOutInt32& height) = 0;
  virtual std::string GetCaption() = 0;
  virtual std::int32_t GetWindowHandle() = 0;
  virtual void Hide() = 0;
  virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) = 0;
  virtual void SetFocus() = 0;
  virtual void Show() = 0;
  virtual void FocusFirstControl() = 0;
};

// An external form around one of the plug-in's forms, which it owns; the form loses its border.
class TExternalForm : public TAbstractExternalForm {
 public:
  explicit TExternalForm(std::unique_ptr<widgets::TForm> form, bool forceDestroy = false);
  ~TExternalForm() override;

  widgets::TForm& Form() const { return *FForm; }
  const THostObject& ParentWindow() const { return FParentWindow; }

  void SetParentWindow(TComPtr<IDispatch> holder) override;
  void AttachToParent() override;
  void DetachFromParent() override;
  void GetBounds(TOutInt32& left, TOutInt32& top, TOutInt32& width, TOutInt32& height) override;
  std::string GetCaption() override;
  std::int32_t GetWindowHandle() override;
  void Hide() override;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) override;
  void SetFocus() override;
  void Show() override;
  void FocusFirstControl() override;

 protected:
  bool FForceDestroy = false;
  std::unique_ptr<widgets::TForm> FForm;
  THostObject FParentWindow;  // the host's window holder, or none
};

// A view of the host's server-view kind. The drag, drop, state and message members answer
// their defaults; a view overrides what it needs.
class TAbstractSDKServerView : public THostVisible<TAbstractSDKServerView, TExternalForm> {
 public:
  static constexpr std::array<std::string_view, 2> kServiceNames{"ServerView", "DragDropTarget"};
  static const TDispatchTable<TAbstractSDKServerView>& DispatchTable();

  // The cursor code the host's drag object gets while a drag enters a view that takes nothing.
  static constexpr std::int32_t kNoDropCursor = -18;

  TAbstractSDKServerView(std::string viewName, std::unique_ptr<widgets::TForm> form, bool forceDestroy = false);

  virtual void DragEnter(TComPtr<IDispatch> dragObject);
  virtual void DragOver(TComPtr<IDispatch> dragObject);
  virtual void DragLeave(TComPtr<IDispatch> dragObject);
  virtual void DragEnd(TComPtr<IDispatch> dragObject);
  // A drop: the drag object, the host's integer and its two-byte set; true when handled.
  virtual bool Drop(TComPtr<IDispatch> dragObject, std::int32_t value, std::uint16_t set);
  virtual bool IsPanelView();
  std::string GetViewName() { return FViewName; }
  std::string GetViewState();
  virtual void SetViewState(std::string state);
  virtual void ReceiveNotification(TComPtr<IDispatch> notification);

  const std::string& ViewName() const { return FViewName; }

 protected:
  // The state the host saves for the view (empty by default).
  virtual std::string SaveViewState();
  // A window message the host offers the view, with the integer its message object answers.
  virtual void HandleWindowMessage(const platform::TWindowMessage& message, std::int32_t code);

  std::string FViewName;
  std::string FViewState;

 private:
  bool DropOp(TComPtr<IDispatch> dragObject, std::int32_t value, TVariant setTransport);
  std::string GetViewStateWithArgument(TVariant) { return GetViewState(); }
  void SetViewStateVariant(std::string state) { SetViewState(std::move(state)); }
  void OfferWindowMessage(TComPtr<IDispatch> messageObject);
};

// A view the host shows in one of its panels; its panel form learns the holder it sits in.
class TServerPanelView : public TAbstractSDKServerView {
 public:
  TServerPanelView(std::string viewName, std::unique_ptr<TServerPanelForm> form, bool forceDestroy = false);

  TServerPanelForm& PanelForm() const { return *FPanelForm; }

  void SetParentWindow(TComPtr<IDispatch> holder) override;
  bool IsPanelView() override { return true; }

 protected:
  TServerPanelForm* FPanelForm;  // the form the base owns
};
