#include "platform/linux/LinuxIdleSession.h"

#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/glib/MutterIdleMonitor.h"
#include "platform/wayland/WaylandIdleMonitor.h"
#include "platform/x11/XssIdleMonitor.h"

namespace fl {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0];
}

}  // namespace

LinuxIdleSession::LinuxIdleSession(FileSystem& files)
    : saver_([&files] { return std::vector<std::string>{files.ProgramPath(), "-s"}; }) {}

std::string LinuxIdleSession::OtherScreensaver() {
  // XScreenSaver's daemon on XWayland serves no Wayland client, and asking
  // would start XWayland where it starts on demand.
  if (!Set("WAYLAND_DISPLAY") && Set("DISPLAY") && XScreenSaverDaemonRuns()) return "XScreenSaver";
  return inhibitors_.OtherScreensaver();
}

std::unique_ptr<IdleMonitor> LinuxIdleSession::OpenMonitor(std::string* why) {
  std::string first;
  std::unique_ptr<IdleMonitor> monitor;
  // XWayland's idle time counts only the input of X clients: not a source here.
  if (Set("WAYLAND_DISPLAY")) monitor = WaylandIdleMonitor::Open(&first);
  else monitor = XssIdleMonitor::Open(&first);
  if (monitor) return monitor;
  std::string second;
  monitor = MutterIdleMonitor::Open(&second);
  if (!monitor) *why = first + "; " + second;
  return monitor;
}

}  // namespace fl
