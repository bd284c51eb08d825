#include "hostsim/SimShell.h"

#include "hostsim/HostSim.h"
#include "platform/Export.h"

// Out of line, so that a program holding a host links this file with its desktop exports.
TSimShell::TSimShell(std::shared_ptr<THostEventLog> log) : FLog(std::move(log)) {}

bool TSimShell::Open(const std::string& verb, const std::string& document) {
  FLog->Add({"Shell", 0, {verb, document}, {true, true}});
  FOpened.push_back(document);
  return true;
}

// ---- the desktop exports of the running process for the shell and the screen ----

QUILL_EXPORT int QuillDesktop_ShellOpen(const char* verb, const char* document) {
  THostSim* host = THostSim::Current();
  if (host == nullptr) return 0;
  return host->Shell().Open(verb != nullptr ? verb : "", document != nullptr ? document : "") ? 1 : 0;
}

QUILL_EXPORT void QuillDesktop_WorkArea(int* left, int* top, int* width, int* height) {
  THostSim* host = THostSim::Current();
  if (host == nullptr) return;
  const platform::TScreenArea& area = host->Shell().WorkArea();
  *left = area.Left;
  *top = area.Top;
  *width = area.Width;
  *height = area.Height;
}

static_assert(std::is_same_v<decltype(&QuillDesktop_ShellOpen), platform::TDesktopShellOpenFn>);
static_assert(std::is_same_v<decltype(&QuillDesktop_WorkArea), platform::TDesktopWorkAreaFn>);
