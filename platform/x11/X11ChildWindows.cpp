#include "platform/x11/X11ChildWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cerrno>
#include <limits>
#include <utility>

#include "platform/picture/ImageRegistry.h"
#include "platform/x11/X11ErrorLog.h"

namespace fl {
namespace {

// X resource ids are 32 bits on the wire: a larger number would be cut to
// another program's window.
bool InRange(NativeWindow window) { return window != 0 && window <= std::numeric_limits<std::uint32_t>::max(); }

unsigned long BackgroundPixel(Display* display, const Visual* visual, std::uint32_t rgb) {
  if (visual->c_class == TrueColor || visual->c_class == DirectColor) {
    return PixelValue(visual->red_mask, visual->green_mask, visual->blue_mask, rgb);
  }
  return WhitePixel(display, DefaultScreen(display));
}

}  // namespace

X11ChildWindows::X11ChildWindows(ColourSource background) : backgroundSource_(std::move(background)) {}

X11ChildWindows::~X11ChildWindows() {
  if (display_ == nullptr) return;
  while (!children_.empty()) CloseWindow(children_.begin()->first);
  errors_.reset();
  // Closing a broken connection would only report the break once more.
  if (!broken_) XCloseDisplay(display_);
}

bool X11ChildWindows::Start() {
  if (display_ != nullptr) return !broken_;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return false;
  errors_ = std::make_unique<X11ErrorLog>(display_);
  wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  wmDeleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  return true;
}

bool X11ChildWindows::UsableParent(unsigned long parent, int& width, int& height, void*& visual, int& depth) {
  if (!InRange(parent)) return false;
  errors_->Checkpoint();
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, parent, &attributes) == 0 || !errors_->Checkpoint()) return false;
  // A preview area is never the whole screen; and an input-only window shows nothing.
  if (parent == attributes.root || attributes.c_class != InputOutput || attributes.visual == nullptr) return false;
  width = attributes.width;
  height = attributes.height;
  visual = attributes.visual;
  depth = attributes.depth;
  return true;
}

bool X11ChildWindows::OpenWindow(const WindowPlan& plan) {
  CloseWindow(plan.id);
  if (plan.kind != WindowKind::Child || !Start()) return false;
  // End signals become events only once a child exists: the display alone is
  // also opened for questions about other programs' windows, in modes whose
  // own loop must keep the usual end on a signal.
  signals_.Catch(true);
  catching_ = true;
  Child child;
  child.parent = plan.owner;
  if (!UsableParent(child.parent, child.width, child.height, child.visual, child.depth)) return false;
  if (!background_) {
    constexpr std::uint32_t kLightGrey = 0xD4D0C8;
    background_ = backgroundSource_ ? backgroundSource_() : kLightGrey;
    errors_->TakeBack();
  }

  // Asked for before the child exists, so that no destruction of the parent
  // can slip between the two.
  XSelectInput(display_, child.parent, StructureNotifyMask);
  child.followsParent = plan.clientWidth <= 0 || plan.clientHeight <= 0;
  if (!child.followsParent) {
    child.width = plan.clientWidth;
    child.height = plan.clientHeight;
  }
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BackgroundPixel(display_, static_cast<Visual*>(child.visual), *background_);
  attributes.border_pixel = 0;
  attributes.event_mask = ExposureMask | StructureNotifyMask;
  // Growing with the parent keeps the picture; only the new strips are exposed.
  attributes.bit_gravity = NorthWestGravity;
  child.window = XCreateWindow(display_, child.parent, plan.x, plan.y, static_cast<unsigned>(child.width),
                               static_cast<unsigned>(child.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWBackPixel | CWBorderPixel | CWEventMask | CWBitGravity, &attributes);
  XStoreName(display_, child.window, plan.title.c_str());
  Atom deleteWindow = wmDeleteWindow_;
  XSetWMProtocols(display_, child.window, &deleteWindow, 1);
  child.gc = XCreateGC(display_, child.window, 0, nullptr);
  if (plan.shown) XMapWindow(display_, child.window);
  if (!errors_->Checkpoint()) {
    // The parent went away while we started: leave nothing behind.
    XFreeGC(display_, child.gc);
    XDestroyWindow(display_, child.window);
    XSelectInput(display_, child.parent, NoEventMask);
    errors_->Checkpoint();
    return false;
  }
  children_[plan.id] = std::move(child);
  return true;
}

void X11ChildWindows::ShowWindow(int window, bool shown) {
  auto it = children_.find(window);
  if (it == children_.end()) return;
  if (shown) {
    XMapWindow(display_, it->second.window);
  } else {
    XUnmapWindow(display_, it->second.window);
  }
  XFlush(display_);
}

void X11ChildWindows::Forget(std::map<int, Child>::iterator child) {
  XFreeGC(display_, child->second.gc);
  children_.erase(child);
}

void X11ChildWindows::CloseWindow(int window) {
  auto it = children_.find(window);
  if (it == children_.end()) return;
  const Child& child = it->second;
  XDestroyWindow(display_, child.window);
  XSelectInput(display_, child.parent, NoEventMask);
  Forget(it);
  // The parent may be gone by now; its error must not reach a later checkpoint.
  errors_->Checkpoint();
}

NativeWindow X11ChildWindows::NativeId(int window) {
  auto it = children_.find(window);
  return it == children_.end() ? 0 : it->second.window;
}

X11ChildWindows::ImageBox* X11ChildWindows::FindControl(int window, int control) {
  auto child = children_.find(window);
  if (child == children_.end()) return nullptr;
  auto it = child->second.controls.find(control);
  return it == child->second.controls.end() ? nullptr : &it->second;
}

bool X11ChildWindows::AddControl(int window, const ControlPlan& plan) {
  auto it = children_.find(window);
  if (it == children_.end() || plan.kind != ControlKind::ImageBox || plan.parentIsControl) return false;
  ImageBox box;
  box.plan = plan;
  it->second.controls[plan.id] = std::move(box);
  Repaint(it->second);
  return true;
}

void X11ChildWindows::ShowControl(int window, int control, bool shown) {
  if (ImageBox* box = FindControl(window, control)) {
    box->shown = shown;
    Repaint(children_[window]);
  }
}

void X11ChildWindows::SetImage(int window, int control, int image) {
  if (ImageBox* box = FindControl(window, control)) {
    box->plan.image = image;
    box->pixels.reset();
    Repaint(children_[window]);
  }
}

// Also drawn on every Expose: this covers a window that is not visible yet.
void X11ChildWindows::Repaint(Child& child) {
  XClearArea(display_, child.window, 0, 0, 0, 0, False);
  Draw(child);
}

// An image box takes the size of its picture and shows it unscaled at its
// top-left corner.
void X11ChildWindows::Draw(Child& child) {
  for (auto& [id, box] : child.controls) {
    const Picture* picture = Images().Find(box.plan.image);
    if (!box.shown || picture == nullptr) continue;
    const std::uint64_t generation = Images().Generation(box.plan.image);
    if (!box.pixels || box.generation != generation) {
      box.pixels = MakeXImage(display_, child.visual, child.depth, *picture, *background_);
      box.generation = generation;
    }
    if (!box.pixels) continue;
    XPutImage(display_, child.window, child.gc, box.pixels.get(), 0, 0, box.plan.rect.x, box.plan.rect.y,
              static_cast<unsigned>(picture->width), static_cast<unsigned>(picture->height));
  }
  XFlush(display_);
}

std::optional<WindowEvent> X11ChildWindows::Translate(const XEvent& event) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    Child& child = it->second;
    const int id = it->first;
    switch (event.type) {
      case Expose:
        if (event.xexpose.window == child.window && event.xexpose.count == 0) Draw(child);
        break;
      case ClientMessage:
        if (event.xclient.window == child.window && event.xclient.message_type == wmProtocols_ &&
            event.xclient.format == 32 && static_cast<unsigned long>(event.xclient.data.l[0]) == wmDeleteWindow_) {
          return WindowEvent{EventKind::Close, id, -1};
        }
        break;
      case DestroyNotify:
        // The child goes first when its parent is destroyed; either ends it.
        if (event.xdestroywindow.window == child.window || event.xdestroywindow.window == child.parent) {
          Forget(it);
          return WindowEvent{EventKind::Gone, id, -1};
        }
        break;
      case ConfigureNotify:
        if (event.xconfigure.window == child.parent && child.followsParent &&
            (event.xconfigure.width != child.width || event.xconfigure.height != child.height)) {
          child.width = event.xconfigure.width;
          child.height = event.xconfigure.height;
          XResizeWindow(display_, child.window, static_cast<unsigned>(child.width),
                        static_cast<unsigned>(child.height));
          XFlush(display_);
        }
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

WindowEvent X11ChildWindows::WaitEvent() {
  const WindowEvent none{EventKind::Gone, -1, -1};
  if (display_ == nullptr || broken_) return none;
  for (;;) {
    if (catching_ && signals_.ExitCode()) return WindowEvent{EventKind::Quit, -1, -1};
    if (children_.empty()) return none;
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (auto translated = Translate(event)) return *translated;
    }
    const int signalEnd = catching_ ? signals_.ReadEnd() : -1;
    pollfd waits[2] = {{ConnectionNumber(display_), POLLIN, 0}, {signalEnd, POLLIN, 0}};
    const int ready = poll(waits, signalEnd >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno != EINTR) return none;
    if (ready > 0 && (waits[0].revents & (POLLHUP | POLLERR)) != 0) {
      // Xlib would end the process on its next read; the windows went with the server.
      broken_ = true;
      children_.clear();
      return none;
    }
  }
}

}  // namespace fl
