#include "platform/WindowsByKind.h"

#include <iterator>

namespace fl {

bool WindowsByKind::OpenWindow(const WindowPlan& plan) {
  // Making a window under an id in use replaces it, whichever kind it was.
  CloseWindow(plan.id);
  const bool dialog = plan.kind != WindowKind::Child;
  if (!(dialog ? dialogs_ : children_).OpenWindow(plan)) return false;
  (dialog ? dialogIds_ : childIds_).insert(plan.id);
  return true;
}

void WindowsByKind::CloseWindow(int window) {
  Of(window).CloseWindow(window);
  dialogIds_.erase(window);
  childIds_.erase(window);
}

bool WindowsByKind::AnyLeft(Windows& backend, std::set<int>& ids) {
  // Windows may also go by themselves (a child whose parent was destroyed).
  for (auto it = ids.begin(); it != ids.end();) {
    it = backend.WindowExists(*it) ? std::next(it) : ids.erase(it);
  }
  return !ids.empty();
}

WindowEvent WindowsByKind::WaitEvent() {
  if (AnyLeft(dialogs_, dialogIds_)) return dialogs_.WaitEvent();
  AnyLeft(children_, childIds_);
  // With no window at all, the children's backend answers (Gone, or Quit
  // when the process was asked to end).
  return children_.WaitEvent();
}

}  // namespace fl
