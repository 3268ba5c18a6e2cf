#pragma once
#include "platform/IdleSession.h"
#include "platform/glib/ScreenSaverService.h"
#include "platform/posix/PosixSaverProcess.h"

namespace fl {

class FileSystem;

// The idle watcher's session on Linux. Idle time: under Wayland
// (WAYLAND_DISPLAY) the compositor's idle protocol, else GNOME's idle monitor;
// under X11 the server's own count, else GNOME's. Runs: this program's -s.
class LinuxIdleSession : public IdleSession {
 public:
  explicit LinuxIdleSession(FileSystem& files);

  std::string OtherScreensaver() override;
  std::unique_ptr<IdleMonitor> OpenMonitor(std::string* why) override;
  SessionInhibitors& Inhibitors() override { return inhibitors_; }
  SaverProcess& Saver() override { return saver_; }

 private:
  ScreenSaverService inhibitors_;
  PosixSaverProcess saver_;
};

}  // namespace fl
