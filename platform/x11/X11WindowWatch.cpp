#include "platform/x11/X11WindowWatch.h"

#include <X11/Xlib.h>

namespace fl {
namespace {

// Xlib has one error handler per process.
Window watched = 0;
bool gone = false;
XErrorHandler previous = nullptr;

int Record(Display* display, XErrorEvent* event) {
  if (watched != 0 && event->resourceid == watched) {
    gone = true;
    return 0;
  }
  return previous != nullptr ? previous(display, event) : 0;
}

}  // namespace

X11WindowWatch::~X11WindowWatch() {
  Stop();
  if (display_) XCloseDisplay(display_);
}

std::uint64_t X11WindowWatch::Watch(std::uint64_t window) {
  Stop();
  // X resource ids have 29 bits; a larger number must not wrap onto another window.
  if (window > 0x1fffffff) return 0;
  if (!display_) display_ = XOpenDisplay(nullptr);
  if (!display_) return 0;
  watched = window == 0 ? DefaultRootWindow(display_) : static_cast<Window>(window);
  gone = false;
  const XErrorHandler current = XSetErrorHandler(Record);
  if (current != Record) previous = current;
  XWindowAttributes attributes{};
  // Destruction arrives as an event, so that watching costs no round trip a frame.
  if (!XGetWindowAttributes(display_, watched, &attributes) || gone ||
      (XSelectInput(display_, watched, StructureNotifyMask), XSync(display_, False), gone)) {
    Stop();
    return 0;
  }
  return watched;
}

bool X11WindowWatch::Alive() {
  if (!display_ || watched == 0) return false;
  while (!gone && XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == watched) gone = true;
  }
  return !gone;
}

void X11WindowWatch::Stop() {
  if (display_ && watched != 0 && !gone) {
    XSelectInput(display_, watched, NoEventMask);
    XSync(display_, False);
  }
  // The handler stays: a late error about the window may still be on its way.
  gone = true;
}

}  // namespace fl
