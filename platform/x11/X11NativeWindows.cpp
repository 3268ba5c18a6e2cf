#include "platform/x11/X11NativeWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fl {
namespace {

// X ids have their top three bits clear; anything larger would be cut to 32
// bits on the wire and might name an unrelated window.
constexpr std::uint64_t kLargestXid = 0x1FFFFFFF;

bool Plausible(std::uint64_t window) { return window != 0 && window <= kLargestXid; }

// Records the errors of our own connection instead of letting Xlib end the
// process; errors of other connections (the toolkit's) go to the handler that
// was installed before.
class ErrorRecorder {
 public:
  explicit ErrorRecorder(Display* display) : display_(display) {
    XSync(display_, False);
    active_ = this;
    previous_ = XSetErrorHandler(Record);
  }
  ~ErrorRecorder() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
    active_ = nullptr;
  }
  ErrorRecorder(const ErrorRecorder&) = delete;
  ErrorRecorder& operator=(const ErrorRecorder&) = delete;

  // True when a request since the start (or the last call) failed.
  bool Failed() {
    XSync(display_, False);
    const bool failed = failed_;
    failed_ = false;
    return failed;
  }

 private:
  static int Record(Display* display, XErrorEvent* error) {
    if (active_ && display == active_->display_) {
      active_->failed_ = true;
      return 0;
    }
    if (active_ && active_->previous_) return active_->previous_(display, error);
    return 0;
  }

  static inline ErrorRecorder* active_ = nullptr;
  Display* display_;
  XErrorHandler previous_ = nullptr;
  bool failed_ = false;
};

}  // namespace

X11NativeWindows::~X11NativeWindows() { Close(); }

void X11NativeWindows::Close() {
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  failed_ = false;
}

_XDisplay* X11NativeWindows::Connect() {
  if (!display_ && !failed_) {
    display_ = XOpenDisplay(nullptr);
    failed_ = display_ == nullptr;
  }
  return display_;
}

bool X11NativeWindows::IsWindow(std::uint64_t window) {
  Display* display = Connect();
  if (!display || !Plausible(window)) return false;
  ErrorRecorder errors(display);
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && !errors.Failed();
}

std::uint64_t X11NativeWindows::ParentOf(std::uint64_t window) {
  Display* display = Connect();
  if (!display || !Plausible(window)) return 0;
  ErrorRecorder errors(display);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  const Status status = XQueryTree(display, window, &root, &parent, &children, &count);
  if (children) XFree(children);
  if (status == 0 || errors.Failed() || parent == root) return 0;
  return parent;
}

bool X11NativeWindows::SetTransientFor(std::uint64_t window, std::uint64_t owner) {
  if (!IsWindow(window) || !IsWindow(owner)) return false;
  Display* display = Connect();
  ErrorRecorder errors(display);
  XSetTransientForHint(display, window, owner);
  return !errors.Failed();
}

void X11NativeWindows::Activate(std::uint64_t window) {
  if (!IsWindow(window)) return;
  Display* display = Connect();
  ErrorRecorder errors(display);
  const Window root = DefaultRootWindow(display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // from an application
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
  }
}

}  // namespace fl
