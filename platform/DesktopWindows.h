// The plug-in's top-level windows as the desktop sees them, and the way a person (or a test,
// or quillhost acting for one) reaches into them — what UI automation is to a Windows desktop.
//
// A form that is shown registers itself with the desktop of the hosting process (exported C
// functions, looked up in the running process like the message box) with a callback through
// which the desktop runs an action on it given as text ("Button_OK click", "svg", "state").
// The answer comes back through a sink callback, so no C++ object crosses the boundary between
// the plug-in library and the host program. Without a hosting desktop nothing is registered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Receives an action's answer (may be called several times; the pieces are concatenated).
using TDesktopSinkFn = void (*)(void* sinkContext, const char* data, std::size_t size);
// Runs `command` on a window; answers 0 when done, otherwise the answer is the error's text.
using TDesktopWindowActFn = int (*)(void* windowContext, const char* command, TDesktopSinkFn sink, void* sinkContext);

using TDesktopWindowShownFn = void (*)(std::intptr_t handle, const char* caption, int modal, TDesktopWindowActFn act,
                                       void* windowContext);
using TDesktopWindowHiddenFn = void (*)(std::intptr_t handle);
constexpr const char* kDesktopWindowShownExport = "QuillDesktop_WindowShown";
constexpr const char* kDesktopWindowHiddenExport = "QuillDesktop_WindowHidden";

// Tell the hosting desktop that a top-level window is showing now (again: its caption or
// modality changed), or that it is hidden or gone.
void DesktopWindowShown(std::intptr_t handle, const std::string& caption, bool modal, TDesktopWindowActFn act,
                        void* windowContext);
void DesktopWindowHidden(std::intptr_t handle);

}  // namespace platform
