#include "platform/Desktop.h"

#ifdef _WIN32
#include "platform/WindowsHeaders.h"

#include "platform/WideText.h"
#endif

#include <cstdio>

#include "platform/Module.h"

namespace platform {

namespace {

#ifdef _WIN32
int SystemMessageBox(TMessageBoxKind kind, const std::string& text, const std::string& caption) {
  const UINT icon = kind == eMessageBox_Error ? MB_ICONERROR : kind == eMessageBox_Information ? MB_ICONINFORMATION
                                                                                                : MB_ICONWARNING;
  return MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | icon | MB_TASKMODAL);
}

bool SystemKeyDown(TModifierKey key) {
  const int virtualKey = key == eKey_Control ? VK_CONTROL : key == eKey_Shift ? VK_SHIFT : VK_MENU;
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}
#else
int SystemMessageBox(TMessageBoxKind, const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  return kMessageBoxResult_OK;
}

bool SystemKeyDown(TModifierKey) { return false; }
#endif

}  // namespace

int ShowMessageBox(TMessageBoxKind kind, const std::string& text, const std::string& caption) {
  static const auto hosted = reinterpret_cast<TDesktopMessageBoxFn>(FindProcessExport(kDesktopMessageBoxExport));
  if (hosted != nullptr) return hosted(kind, text.c_str(), caption.c_str());
  return SystemMessageBox(kind, text, caption);
}

bool IsKeyDown(TModifierKey key) {
  static const auto hosted = reinterpret_cast<TDesktopKeyDownFn>(FindProcessExport(kDesktopKeyDownExport));
  if (hosted != nullptr) return hosted(key) != 0;
  return SystemKeyDown(key);
}

}  // namespace platform
