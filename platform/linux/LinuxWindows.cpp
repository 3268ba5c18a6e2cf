/*
 * Routes each window id to the service that opened it, through holders_. Unknown ids fall to the
 * dialogs' service.
 */
#include "platform/linux/LinuxWindows.h"

#include <X11/Xlib.h>

namespace fl {

bool LinuxWindows::Start() {
  // A display that opens is closed right away. Nothing stays connected.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

Windows& LinuxWindows::Holder(int window) {
  auto it = holders_.find(window);
  return it == holders_.end() ? dialogs_ : *it->second;
}

bool LinuxWindows::OpenWindow(const WindowSpec& spec) {
  // Making a window under an id in use replaces it, in whichever service held it.
  CloseWindow(spec.id);
  Windows& service = spec.kind == WindowKind::Child ? children_ : dialogs_;
  if (!service.Start() || !service.OpenWindow(spec)) return false;
  holders_[spec.id] = &service;
  return true;
}

void LinuxWindows::CloseWindow(int window) {
  auto it = holders_.find(window);
  if (it == holders_.end()) return;
  it->second->CloseWindow(window);
  holders_.erase(it);
}

WindowEvent LinuxWindows::WaitEvent() {
  // Any window held by the dialogs makes WaitEvent wait on the dialogs. If only children are held,
  // it waits on the children. With no windows at all it reports Gone with -1, -1.
  for (const auto& [id, service] : holders_) {
    if (service == &dialogs_) return dialogs_.WaitEvent();
  }
  if (!holders_.empty()) return children_.WaitEvent();
  return WindowEvent{EventKind::Gone, -1, -1};
}

}  // namespace fl
