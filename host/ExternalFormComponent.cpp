/*
 * Implements the panel that embeds a host form and the holder object the host reaches it through.
 * The holder answers host calls from a small dispatch table: its window handle, the process-wide
 * dialog handle kept in a function-local static, and a caption notice that does nothing. The panel
 * drives the form through THostExternalForm, whose calls are no-ops while no form is set: making
 * the panel's window attaches the form, destroying it detaches it, and a size change resizes it.
 * The destructor lets go of the form before orphaning the holder, so a holder the host keeps
 * answers a window handle of 0.
 */
#include "host/ExternalFormComponent.h"

#include "host/ReferencedObject.h"
#include "platform/Text.h"
#include "platform/WindowMessages.h"
#include "widgets/Form.h"

namespace {
// Shared by SetDialogHandle and ApplicationDialogHandle; it is 0 until the host sets it.
std::intptr_t& DialogHandle() {
  static std::intptr_t handle = 0;
  return handle;
}
}  // namespace

std::intptr_t ApplicationDialogHandle() { return DialogHandle(); }
void SetApplicationDialogHandle(std::intptr_t handle) { DialogHandle() = handle; }

// ---- TExternalFormHolder ----

HRESULT STDMETHODCALLTYPE TExternalFormHolder::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                                      DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                                                      UINT* argErr) {
  // Built on the first call; ids not in the table fall through to the checks below.
  static const TDispatchTable<TExternalFormHolder> table{
      {ExternalFormHolderId::WindowHandle, Op<&TExternalFormHolder::WindowHandle>},
      {ExternalFormHolderId::SetDialogHandle, Op<&TExternalFormHolder::SetDialogHandle>},
      {ExternalFormHolderId::CaptionChanged, Op<&TExternalFormHolder::CaptionChanged>},
  };
  HRESULT status = S_OK;
  if (table.Dispatch(*this, id, params, result, status)) return status;
  if (id == SupportServiceId::SupportsService)
    return TAbstractSupportService::Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
  return E_NOTIMPL;
}

bool TExternalFormHolder::IsServiceSupported(std::string_view name) {
  return text::EqualsNoCase(name, "ExternalFormHolder");
}

std::int32_t TExternalFormHolder::WindowHandle() {
  // After Orphan, or before the panel's window exists, this answers 0 rather than making a window.
  if (FComponent == nullptr || !FComponent->HandleAllocated()) return 0;
  return static_cast<std::int32_t>(FComponent->Handle());
}

// ---- TExternalFormComponent ----

TExternalFormComponent::TExternalFormComponent(widgets::TControl* parent, std::string name)
    : widgets::TControl(parent, std::move(name)), FHolder(MakeObject<TExternalFormHolder>(this)) {
  // As a tab stop the panel can take the focus, and Tab then reaches DialogKey.
  SetBorderStyle(widgets::TBorderStyle::None);
  SetTabStop(true);
}

TExternalFormComponent::~TExternalFormComponent() {
  // The form is hidden, detached and given no holder while it is still assigned; a host error
  // there is swallowed so destruction goes on.
  if (FExternalForm.Assigned()) {
    try {
      FExternalForm.Hide();
      FExternalForm.DetachFromParent();
      FExternalForm.SetParentWindow({});
    } catch (...) {
      // The host's form may be gone already; the panel goes all the same.
    }
  }
  // Cleared before DestroyHandle, so DestroyHandleHook's detach reaches an unassigned wrapper and
  // does nothing.
  FExternalForm = THostExternalForm();
  DestroyHandle();
  // Done last: the host may keep the holder after the panel is gone, and from here on its window
  // handle is 0.
  FHolder->Orphan();
}

void TExternalFormComponent::SetExternalForm(TComPtr<IDispatch> form) {
  // Setting the form already embedded does nothing, so it is not detached.
  if (form.Get() == FExternalForm.Dispatch()) return;
  FExternalForm.DetachFromParent();
  FExternalForm = THostExternalForm(std::move(form));
  // A null form leaves the old one detached and the panel's window and caption unchanged.
  if (!FExternalForm.Assigned()) return;
  SetCaption(FExternalForm.GetCaption());
  // A new window for the panel: the old one goes with the old parent, the new one attaches the form.
  Hide();
  // DestroyHandle's hook now reaches the new form, before that form has been attached; the window
  // made below attaches it through CreateHandleHook, so SetParentWindow must come before Handle().
  widgets::TControl* parent = Parent();
  SetParent(nullptr);
  DestroyHandle();
  SetParent(parent);
  FExternalForm.SetParentWindow(TComPtr<IDispatch>(Holder()));
  Show();
  // Only a showing panel gets its window now; otherwise the form is attached when the window is
  // made later.
  if (Showing()) Handle();
}

void TExternalFormComponent::SwitchExternalForm(TComPtr<IDispatch> form) {
  // The panel's window is kept, so the new form is given the holder, sized, attached and shown by
  // hand rather than through CreateHandleHook.
  const THostExternalForm next(std::move(form));
  next.SetParentWindow(TComPtr<IDispatch>(Holder()));
  // A panel whose client area is 300 by 200 gives the form bounds 0, 0, 300, 200.
  next.SetBounds(0, 0, ClientRect().Width, ClientRect().Height);
  next.AttachToParent();
  next.Show();
  // Assigned only after setup, so a failing host call leaves the panel's form as it was.
  FExternalForm = next;
  SetCaption(FExternalForm.GetCaption());
}

void TExternalFormComponent::Activate() {
  // With no form the focus call does nothing; OnActivate runs either way.
  FExternalForm.SetFocus();
  if (OnActivate) OnActivate(*this);
}

std::intptr_t TExternalFormComponent::Perform(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case platform::wm::GetDialogCode:
      // Which keys the panel wants is what the embedded form's window wants.
      return platform::SendWindowMessage(FExternalForm.GetWindowHandle(), message, wParam, lParam);
    case kSetTransparentMessage:
      // Any nonzero first parameter makes the panel transparent; Invalidate repaints so that
      // PaintSelf's choice takes effect.
      FTransparent = wParam != 0;
      Invalidate();
      return 0;
    case kDialogKeyMessage:
      return DialogKey(static_cast<int>(wParam), static_cast<unsigned>(lParam)) ? 1 : 0;
    default:
      // Every other message answers 0.
      return 0;
  }
}

bool TExternalFormComponent::DialogKey(int key, unsigned shift) {
  // Only Tab, with or without Shift or Ctrl but never Alt, is passed on; a Tab arriving while one
  // is being passed on answers false.
  if (key != widgets::keys::Tab || (shift & widgets::ssAlt) != 0 || FInCMDialogKey) return false;
  widgets::TForm* form = Parent() != nullptr ? OwnerForm() : nullptr;
  if (form == nullptr) return false;
  FInCMDialogKey = true;  // the form's answer must not come back here
  try {
    form->PressKey(key, shift);
  } catch (...) {
    // The flag is cleared on both paths, so a throwing PressKey does not block later Tabs; the
    // exception still propagates.
    FInCMDialogKey = false;
    throw;
  }
  FInCMDialogKey = false;
  // The key counts as taken, so Perform answers 1.
  return true;
}

void TExternalFormComponent::CreateHandleHook() { FExternalForm.AttachToParent(); }

void TExternalFormComponent::DestroyHandleHook() { FExternalForm.DetachFromParent(); }

void TExternalFormComponent::BoundsChanged(const widgets::TRect& old) {
  widgets::TControl::BoundsChanged(old);
  // Only a size change reaches the host; the form stays at 0, 0 inside the panel, so moving the
  // panel from (10, 10) to (20, 20) at the same size sends nothing.
  if (old.Width != Width() || old.Height != Height()) FExternalForm.SetBounds(0, 0, Width(), Height());
}

void TExternalFormComponent::PaintSelf(widgets::TCanvas& canvas) {
  if (FTransparent) return;  // the parent's painting shows through
  widgets::TControl::PaintSelf(canvas);
}
