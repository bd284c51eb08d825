// The desktop facilities the system takes from the windowing system: modal message boxes, the
// state of the modifier keys, the shell's "open" verb and the screen's work area (the message
// pump is in MessagePump.h, window messages in WindowMessages.h).
//
// The process that hosts the plug-in may provide the desktop by exporting C functions with the
// names below (looked up in the running process, so a plug-in library and its host reach the
// same one); the simulated host does. Without them, on Windows the system shows the box and
// reports the keys; on POSIX, which has no windowing system, a message box prints its caption
// and text on standard error and answers OK, no key is held, a document to open is named on
// standard error, and the screen is 1920 x 1040 pixels.
#pragma once

#include <string>

namespace platform {

enum TMessageBoxKind : int { eMessageBox_Warning = 0, eMessageBox_Information = 1, eMessageBox_Error = 2 };
constexpr int kMessageBoxResult_OK = 1;

enum TModifierKey : int { eKey_Control = 0, eKey_Shift = 1, eKey_Alt = 2 };

// A modal box with an OK button and the icon of `kind`, centred on the screen; its result.
int ShowMessageBox(TMessageBoxKind kind, const std::string& text, const std::string& caption);
// True when the key is held now.
bool IsKeyDown(TModifierKey key);
// Opens a document with the shell's "open" verb (in the program registered for its kind);
// false when nothing took it.
bool ShellOpen(const std::string& document);

struct TScreenArea {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};
// The work area of the monitor that holds the active window.
TScreenArea ActiveMonitorWorkArea();

// The exports a hosting process provides (C linkage).
using TDesktopMessageBoxFn = int (*)(int kind, const char* text, const char* caption);
using TDesktopKeyDownFn = int (*)(int key);
using TDesktopProcessMessagesFn = void (*)();
using TDesktopShellOpenFn = int (*)(const char* verb, const char* document);
using TDesktopWorkAreaFn = void (*)(int* left, int* top, int* width, int* height);
constexpr const char* kDesktopMessageBoxExport = "QuillDesktop_MessageBox";
constexpr const char* kDesktopKeyDownExport = "QuillDesktop_KeyDown";
constexpr const char* kDesktopProcessMessagesExport = "QuillDesktop_ProcessMessages";
constexpr const char* kDesktopProcessPaintMessagesExport = "QuillDesktop_ProcessPaintMessages";
constexpr const char* kDesktopShellOpenExport = "QuillDesktop_ShellOpen";
constexpr const char* kDesktopWorkAreaExport = "QuillDesktop_WorkArea";

}  // namespace platform
