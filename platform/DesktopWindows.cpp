/*
 * Forwards a window's showing and hiding to the desktop exports of the hosting process, each
 * looked up once on its first call; when the running process has no such export, both calls do
 * nothing.
 */
#include "platform/DesktopWindows.h"

#include "platform/Module.h"

namespace platform {

void DesktopWindowShown(std::intptr_t handle, const std::string& caption, bool modal, TDesktopWindowActFn act,
                        void* windowContext) {
  static const auto hosted = reinterpret_cast<TDesktopWindowShownFn>(FindProcessExport(kDesktopWindowShownExport));
  if (hosted != nullptr) hosted(handle, caption.c_str(), modal ? 1 : 0, act, windowContext);
}

void DesktopWindowHidden(std::intptr_t handle) {
  static const auto hosted = reinterpret_cast<TDesktopWindowHiddenFn>(FindProcessExport(kDesktopWindowHiddenExport));
  if (hosted != nullptr) hosted(handle);
}

}  // namespace platform
