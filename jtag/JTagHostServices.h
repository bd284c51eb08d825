// TJTagHostServices: what the JTAG routines need of the host besides the chain: the busy
// cursor, the status-bar progress and the per-family configuration flags. The routines call
// only this narrow interface, so a test can watch them and the host side can change without
// touching the routines.
#pragma once

#include <cstdint>
#include <string>

namespace jtag {

class TJTagHostServices {
 public:
  virtual ~TJTagHostServices() = default;
  virtual void ShowBusyCursor() = 0;
  virtual void RestoreCursor() = 0;
  virtual void ProgressBegin(const std::string& caption, std::int64_t total) = 0;
  virtual void ProgressStep() = 0;
  // The same as `count` ProgressStep calls in a row.
  virtual void ProgressSteps(std::int64_t count) {
    for (; count > 0; --count) ProgressStep();
  }
  virtual void ProgressEnd() = 0;
  // The flag form of the per-family value lookup in the plug-in configuration files.
  virtual bool FamilyFlag(const std::string& family, const std::string& key, const std::string& section) = 0;
};

// The host's own services.
TJTagHostServices& HostJTagServices();

// The busy cursor for the scope's lifetime, restored on every path.
class TBusyCursorScope {
 public:
  explicit TBusyCursorScope(TJTagHostServices& services) : FServices(services) { FServices.ShowBusyCursor(); }
  ~TBusyCursorScope() {
    try {
      FServices.RestoreCursor();
    } catch (...) {
    }
  }
  TBusyCursorScope(const TBusyCursorScope&) = delete;
  TBusyCursorScope& operator=(const TBusyCursorScope&) = delete;

 private:
  TJTagHostServices& FServices;
};

// One progress record: End() closes it; one an error leaves is closed by the destructor.
class TProgressRun {
 public:
  TProgressRun(TJTagHostServices& services, const std::string& caption, std::int64_t total) : FServices(services) {
    FServices.ProgressBegin(caption, total);
  }
  ~TProgressRun() {
    if (!FOpen) return;
    try {
      FServices.ProgressEnd();
    } catch (...) {
    }
  }
  TProgressRun(const TProgressRun&) = delete;
  TProgressRun& operator=(const TProgressRun&) = delete;

  void Step() { FServices.ProgressStep(); }
  void Steps(std::int64_t count) { FServices.ProgressSteps(count); }
  void End() {
    FOpen = false;
    FServices.ProgressEnd();
  }

 private:
  TJTagHostServices& FServices;
  bool FOpen = true;
};

}  // namespace jtag
