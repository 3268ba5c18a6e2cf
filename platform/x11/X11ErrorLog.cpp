/*
 * Counts protocol errors of one connection through Xlib's process-wide handler, and hands other
 * connections' errors to the handler it replaced. Checkpoint syncs, then compares the shared count
 * with the value it saw last.
 */
#include "platform/x11/X11ErrorLog.h"

#include <X11/Xlib.h>

namespace fl {
namespace {

// Xlib has one handler per process; only one log is live at a time.
Display* logged = nullptr;
unsigned long errors = 0;
XErrorHandler previous = nullptr;

int Record(Display* display, XErrorEvent* event) {
  if (display == logged) {
    ++errors;
    return 0;
  }
  return previous != nullptr ? previous(display, event) : 0;
}

}  // namespace

X11ErrorLog::X11ErrorLog(_XDisplay* display) : display_(display) {
  logged = display;
  previous = XSetErrorHandler(Record);
  seen_ = errors;
}

X11ErrorLog::~X11ErrorLog() {
  if (logged == display_) {
    XSetErrorHandler(previous);
    logged = nullptr;
  }
}

void X11ErrorLog::TakeBack() {
  if (logged != display_) return;
  const XErrorHandler current = XSetErrorHandler(Record);
  // Skipping Record keeps previous from pointing at itself, which would loop errors of other
  // connections forever.
  if (current != Record) previous = current;
}

bool X11ErrorLog::Checkpoint() {
  XSync(display_, False);
  const bool clean = errors == seen_;
  seen_ = errors;
  return clean;
}

}  // namespace fl
