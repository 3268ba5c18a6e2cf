#include "platform/x11/XssIdleMonitor.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "platform/x11/X11ErrorLog.h"

namespace fl {

std::unique_ptr<XssIdleMonitor> XssIdleMonitor::Open(std::string* why) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    *why = "no X display";
    return nullptr;
  }
  int event = 0, error = 0;
  if (!XScreenSaverQueryExtension(display, &event, &error)) {
    XCloseDisplay(display);
    *why = "the X server has no MIT-SCREEN-SAVER extension";
    return nullptr;
  }
  return std::unique_ptr<XssIdleMonitor>(new XssIdleMonitor(display));
}

XssIdleMonitor::~XssIdleMonitor() { XCloseDisplay(display_); }

std::optional<std::chrono::milliseconds> XssIdleMonitor::IdleTime() {
  XScreenSaverInfo info{};
  if (!XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), &info)) return std::nullopt;
  return std::chrono::milliseconds(info.idle);
}

namespace {

bool HasProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format, &items, &after,
                         &data) != Success) {
    return false;
  }
  if (data) XFree(data);
  return type != None;
}

}  // namespace

bool XScreenSaverDaemonRuns() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  bool runs = false;
  // Only asked, never made: a server where the atom does not exist has no daemon.
  const Atom version = XInternAtom(display, "_SCREENSAVER_VERSION", True);
  if (version != None) {
    // The daemon names itself on a window of its own among the root's
    // children (older ones on the root), which goes with the daemon.
    // Windows that vanish while being asked only raise errors, which mean "not it".
    X11ErrorLog errors(display);
    const Window root = DefaultRootWindow(display);
    runs = HasProperty(display, root, version);
    Window parent = None, ignored = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!runs && XQueryTree(display, root, &ignored, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !runs; ++i) runs = HasProperty(display, children[i], version);
      if (children) XFree(children);
    }
    errors.Checkpoint();
  }
  XCloseDisplay(display);
  return runs;
}

}  // namespace fl
