/*
 * Routes message boxes, modifier-key queries, shell opens and work-area queries either to
 * functions exported by the hosting process or to a system fallback. Each public function looks up
 * its export on its first call and keeps the result in a function-local static, so an export that
 * appears later is not seen. The fallbacks use the Win32 API on Windows and standard error with
 * fixed answers elsewhere.
 */
#include "platform/Desktop.h"

#ifdef _WIN32
#include "platform/WindowsHeaders.h"

#include <shellapi.h>

#include "platform/WideText.h"
#endif

#include <cstdio>

#include "platform/Module.h"

namespace platform {

namespace {

#ifdef _WIN32
int SystemMessageBox(TMessageBoxKind kind, const std::string& text, const std::string& caption) {
  // Any kind other than error and information gets the warning icon.
  const UINT icon = kind == eMessageBox_Error ? MB_ICONERROR : kind == eMessageBox_Information ? MB_ICONINFORMATION
                                                                                                : MB_ICONWARNING;
  // The box is owned by the active window, has OK as its only button, and its result is returned
  // as the system gives it.
  return MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | icon | MB_TASKMODAL);
}

bool SystemKeyDown(TModifierKey key) {
  const int virtualKey = key == eKey_Control ? VK_CONTROL : key == eKey_Shift ? VK_SHIFT : VK_MENU;
  // The high bit of GetKeyState marks the key as down.
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

bool SystemShellOpen(const std::string& document) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(GetActiveWindow(), L"open", Wide(document).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;  // ShellExecute answers a value above 32 on success
}

TScreenArea SystemWorkArea() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  HWND active = GetActiveWindow();
  // With no active window the primary monitor is used; only a failed lookup falls back to the
  // fixed area.
  HMONITOR monitor = MonitorFromWindow(active, MONITOR_DEFAULTTOPRIMARY);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return {0, 0, 1920, 1040};
  const RECT& r = info.rcWork;
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}
#else
int SystemMessageBox(TMessageBoxKind, const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  return kMessageBoxResult_OK;
}

bool SystemKeyDown(TModifierKey) { return false; }

bool SystemShellOpen(const std::string& document) {
  std::fprintf(stderr, "[open] %s\n", document.c_str());
  return false;
}

TScreenArea SystemWorkArea() { return {0, 0, 1920, 1040}; }
#endif

}  // namespace

int ShowMessageBox(TMessageBoxKind kind, const std::string& text, const std::string& caption) {
  static const auto hosted = reinterpret_cast<TDesktopMessageBoxFn>(FindProcessExport(kDesktopMessageBoxExport));
  // The texts are passed as C strings that stay valid only for the duration of the call.
  if (hosted != nullptr) return hosted(kind, text.c_str(), caption.c_str());
  return SystemMessageBox(kind, text, caption);
}

bool IsKeyDown(TModifierKey key) {
  static const auto hosted = reinterpret_cast<TDesktopKeyDownFn>(FindProcessExport(kDesktopKeyDownExport));
  if (hosted != nullptr) return hosted(key) != 0;
  return SystemKeyDown(key);
}

bool ShellOpen(const std::string& document) {
  static const auto hosted = reinterpret_cast<TDesktopShellOpenFn>(FindProcessExport(kDesktopShellOpenExport));
  // The verb is always "open", and any non-zero answer counts as success.
  if (hosted != nullptr) return hosted("open", document.c_str()) != 0;
  return SystemShellOpen(document);
}

TScreenArea ActiveMonitorWorkArea() {
  static const auto hosted = reinterpret_cast<TDesktopWorkAreaFn>(FindProcessExport(kDesktopWorkAreaExport));
  if (hosted == nullptr) return SystemWorkArea();
  // The fixed area is filled in first, so any field the host's function leaves unwritten keeps
  // that value.
  TScreenArea area{0, 0, 1920, 1040};
  hosted(&area.Left, &area.Top, &area.Width, &area.Height);
  return area;
}

}  // namespace platform
