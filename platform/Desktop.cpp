#include "platform/Desktop.h"

#include <cstdio>

#include "platform/Module.h"

namespace platform {

int ShowMessageBox(TMessageBoxKind kind, const std::string& text, const std::string& caption) {
  static const auto hosted = reinterpret_cast<TDesktopMessageBoxFn>(FindProcessExport(kDesktopMessageBoxExport));
  if (hosted != nullptr) return hosted(kind, text.c_str(), caption.c_str());
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  return kMessageBoxResult_OK;
}

bool IsKeyDown(TModifierKey key) {
  static const auto hosted = reinterpret_cast<TDesktopKeyDownFn>(FindProcessExport(kDesktopKeyDownExport));
  return hosted != nullptr && hosted(key) != 0;
}

bool ShellOpen(const std::string& document) {
  static const auto hosted = reinterpret_cast<TDesktopShellOpenFn>(FindProcessExport(kDesktopShellOpenExport));
  if (hosted != nullptr) return hosted("open", document.c_str()) != 0;
  std::fprintf(stderr, "[open] %s\n", document.c_str());
  return false;
}

TScreenArea ActiveMonitorWorkArea() {
  static const auto hosted = reinterpret_cast<TDesktopWorkAreaFn>(FindProcessExport(kDesktopWorkAreaExport));
  TScreenArea area{0, 0, 1920, 1040};
  if (hosted != nullptr) hosted(&area.Left, &area.Top, &area.Width, &area.Height);
  return area;
}

}  // namespace platform
