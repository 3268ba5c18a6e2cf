#include "platform/linux/LinuxIdleSession.h"

#include "platform/FileSystem.h"
#include "platform/glib/MutterIdleMonitor.h"
#include "platform/linux/SessionKind.h"
#include "platform/wayland/WaylandIdleMonitor.h"
#include "platform/x11/XssIdleMonitor.h"

namespace fl {

LinuxIdleSession::LinuxIdleSession(FileSystem& files)
    : saver_([&files] { return std::vector<std::string>{files.ProgramPath(), "-s"}; }) {}

std::string LinuxIdleSession::OtherScreensaver() {
  // XScreenSaver's daemon on XWayland serves no Wayland client, and asking
  // would start XWayland where it starts on demand.
  if (!VariableSet("WAYLAND_DISPLAY") && VariableSet("DISPLAY") && XScreenSaverDaemonRuns()) return "XScreenSaver";
  return inhibitors_.OtherScreensaver();
}

std::unique_ptr<IdleMonitor> LinuxIdleSession::OpenMonitor(std::string* why) {
  std::string first;
  std::unique_ptr<IdleMonitor> monitor;
  // XWayland's idle time counts only the input of X clients: not a source here.
  if (VariableSet("WAYLAND_DISPLAY")) monitor = WaylandIdleMonitor::Open(&first);
  else monitor = XssIdleMonitor::Open(&first);
  if (monitor) return monitor;
  std::string second;
  monitor = MutterIdleMonitor::Open(&second);
  if (!monitor) *why = first + "; " + second;
  return monitor;
}

}  // namespace fl
