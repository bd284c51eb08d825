// TExternalFormComponent: a borderless panel of one of the plug-in's forms that embeds a form
// of the host. The host's form sees the panel through the panel's holder object (its window
// handle, the application's dialog window); the panel drives the form through the external
// form members: creating the panel's window attaches the form, destroying it detaches it, and
// resizing the panel resizes the form.
#pragma once

#include <cstdint>
#include <string>

#include "host/ComPtr.h"
#include "host/HostObject.h"
#include "host/SupportService.h"
#include "host/contract/ExternalForm.h"
#include "widgets/Control.h"

// The members of a host form the plug-in embeds.
class THostExternalForm : public THostObject {
 public:
  using THostObject::THostObject;
  void SetParentWindow(TComPtr<IDispatch> holder) const {
    CallIfAssigned(ExternalFormId::SetParentWindow, std::move(holder));
  }
  void AttachToParent() const { CallIfAssigned(ExternalFormId::AttachToParent); }
  void DetachFromParent() const { CallIfAssigned(ExternalFormId::DetachFromParent); }
  std::string GetCaption() const { return CallIfAssigned<std::string>(ExternalFormId::GetCaption); }
  std::int32_t GetWindowHandle() const { return CallIfAssigned<std::int32_t>(ExternalFormId::GetWindowHandle); }
  void Hide() const { CallIfAssigned(ExternalFormId::Hide); }
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) const {
    CallIfAssigned(ExternalFormId::SetBounds, left, top, width, height);
  }
  void SetFocus() const { CallIfAssigned(ExternalFormId::SetFocus); }
  void Show() const { CallIfAssigned(ExternalFormId::Show); }
};

// The application's dialog window: keyboard messages of that window are treated as a dialog's.
std::intptr_t ApplicationDialogHandle();
void SetApplicationDialogHandle(std::intptr_t handle);

class TExternalFormComponent;

// The host-visible side of a TExternalFormComponent. It answers its own members and
// SupportsService directly, with no parent level, and outlives its panel while the host holds
// it (its window handle is 0 then).
class TExternalFormHolder : public TAbstractSupportService {
 public:
  explicit TExternalFormHolder(TExternalFormComponent* component) : FComponent(component) {}

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;
  bool IsServiceSupported(std::string_view name) override;

  void Orphan() { FComponent = nullptr; }

 private:
  std::int32_t WindowHandle();
  void SetDialogHandle(std::int32_t handle) { SetApplicationDialogHandle(handle); }
  void CaptionChanged() {}

  TExternalFormComponent* FComponent;
};

class TExternalFormComponent : public widgets::TControl {
 public:
  // The message that makes the panel transparent (first parameter not 0) or opaque.
  static constexpr std::uint32_t kSetTransparentMessage = 0x401;
  // The message a dialog key arrives in when no control took it; the answer is 1 when taken.
  static constexpr std::uint32_t kDialogKeyMessage = 0xB005;

  TExternalFormComponent(widgets::TControl* parent, std::string name);
  ~TExternalFormComponent() override;
  std::string_view ClassName() const override { return "TExternalFormComponent"; }

  const THostExternalForm& ExternalForm() const { return FExternalForm; }
  // Embeds another host form: the old one is detached, the new one gets the panel as its
  // holder and the panel its caption; the panel's window is made anew, which attaches it.
  void SetExternalForm(TComPtr<IDispatch> form);
  // Embeds another host form in the panel's current window, sized to the panel and shown.
  void SwitchExternalForm(TComPtr<IDispatch> form);
  // The object the host's form reaches the panel through.
  IDispatch* Holder() const { return FHolder->AsDispatch(); }
  bool Transparent() const { return FTransparent; }

  // The panel's window became the active one: the form takes the focus, then OnActivate runs.
  void Activate();
  // A window message sent to the panel; its answer.
  std::intptr_t Perform(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

  widgets::TNotifyEvent OnActivate;

 protected:
  void CreateHandleHook() override;
  void DestroyHandleHook() override;
  void BoundsChanged(const widgets::TRect& old) override;
  void PaintSelf(widgets::TCanvas& canvas) override;

 private:
  bool DialogKey(int key, unsigned shift);

  THostExternalForm FExternalForm;
  TComPtr<TExternalFormHolder> FHolder;
  bool FInCMDialogKey = false;
  bool FTransparent = false;
};
