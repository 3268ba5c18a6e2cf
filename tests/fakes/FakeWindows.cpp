/*
 * Keeps windows in memory by id, each with its controls by id, and plays back the events a test
 * queued. WaitEvent hands the events out in order, first running the action stored with each, and
 * reports Gone once the queue is empty. State and text calls follow each control kind: spin boxes
 * and track bars clamp to their range, combo boxes track a selected entry index, and check and
 * option buttons hold 0 or 1. File requests are logged and answered from fileAnswers.
 */
#include "tests/fakes/FakeWindows.h"

#include <algorithm>

namespace fl::test {

FakeWindow* FakeWindows::FindWindow(int window) {
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : &it->second;
}

FakeControl* FakeWindows::Find(int window, int control) {
  FakeWindow* w = FindWindow(window);
  if (!w) return nullptr;
  auto it = w->controls.find(control);
  return it == w->controls.end() ? nullptr : &it->second;
}

void FakeWindows::Queue(WindowEvent event, std::function<void()> act) {
  scripted.emplace_back(event, std::move(act));
}

bool FakeWindows::OpenWindow(const WindowPlan& plan) {
  // Any earlier window with this id is dropped first, so a failed open leaves none behind.
  windows.erase(plan.id);
  if (failOpen || !started) return false;
  // A child window needs an owner that IsWindow accepts.
  if (plan.kind == WindowKind::Child && !IsWindow(plan.owner)) return false;
  FakeWindow& w = windows[plan.id];
  w.plan = plan;
  w.shown = plan.shown;
  return true;
}

void FakeWindows::ShowWindow(int window, bool shown) {
  if (FakeWindow* w = FindWindow(window)) w->shown = shown;
}

void FakeWindows::FocusWindow(int window) {
  for (auto& [id, w] : windows) w.focused = id == window;
}

void FakeWindows::CloseWindow(int window) {
  if (windows.erase(window)) closed.push_back(window);
}

bool FakeWindows::AddControl(int window, const ControlPlan& plan) {
  FakeWindow* w = FindWindow(window);
  if (!w) return false;
  // A control inside another control can be added only after that parent.
  if (plan.parentIsControl && !w->controls.count(plan.parent)) return false;
  FakeControl control;
  control.plan = plan;
  control.image = plan.image;
  // Text fields start empty, while other kinds show their caption.
  control.text = plan.kind == ControlKind::TextField ? std::string() : plan.caption;
  if (plan.kind == ControlKind::SpinBox || plan.kind == ControlKind::TrackBar) {
    control.state = plan.minimum;
    if (plan.kind == ControlKind::SpinBox) control.text = std::to_string(plan.minimum);
  }
  if (plan.kind == ControlKind::ComboBox) control.state = -1;
  // Order is the number of controls already in the window, so it counts insertions from 0.
  control.order = static_cast<int>(w->controls.size());
  w->controls[plan.id] = control;
  return true;
}

int FakeWindows::State(int window, int control) {
  FakeControl* c = Find(window, control);
  return c ? c->state : 0;
}

void FakeWindows::SetState(int window, int control, int state) {
  FakeControl* c = Find(window, control);
  if (!c) return;
  switch (c->plan.kind) {
    case ControlKind::SpinBox:
    case ControlKind::TrackBar:
      // A value outside the plan's range is clamped; with a range of 10 to 2000, 2500 becomes
      // 2000.
      c->state = std::clamp(state, c->plan.minimum, c->plan.maximum);
      break;
    case ControlKind::ComboBox:
      // An index past the entries, or a negative one, clears the selection to -1.
      c->state = state >= 0 && state < static_cast<int>(c->entries.size()) ? state : -1;
      break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      c->state = state ? 1 : 0;
      break;
    default:
      break;
  }
}

std::string FakeWindows::Text(int window, int control) {
  FakeControl* c = Find(window, control);
  if (!c) return std::string();
  if (c->plan.kind == ControlKind::ComboBox) {
    return c->state >= 0 && c->state < static_cast<int>(c->entries.size()) ? c->entries[c->state] : std::string();
  }
  return c->text;
}

void FakeWindows::SetText(int window, int control, const std::string& text) {
  FakeControl* c = Find(window, control);
  if (!c) return;
  // On a combo box, the text selects the first matching entry, or -1 when none matches.
  if (c->plan.kind == ControlKind::ComboBox) {
    auto it = std::find(c->entries.begin(), c->entries.end(), text);
    c->state = it == c->entries.end() ? -1 : static_cast<int>(it - c->entries.begin());
    return;
  }
  c->text = text;
  // Text set this way stays unselected until SelectText marks it.
  c->selected = false;
}

void FakeWindows::SelectText(int window, int control) {
  FakeControl* c = Find(window, control);
  if (c && (c->plan.kind == ControlKind::TextField || c->plan.kind == ControlKind::SpinBox)) c->selected = true;
}

void FakeWindows::AddEntry(int window, int control, const std::string& text, int position) {
  FakeControl* c = Find(window, control);
  if (!c || c->plan.kind != ControlKind::ComboBox) return;
  // A position outside 0 to size appends. An insert at or before the selected index moves the
  // selection along with its entry, so selection 2 becomes 3 after an insert at 1.
  if (position < 0 || position > static_cast<int>(c->entries.size())) {
    c->entries.push_back(text);
  } else {
    c->entries.insert(c->entries.begin() + position, text);
    if (c->state >= position) ++c->state;
  }
}

void FakeWindows::ShowControl(int window, int control, bool shown) {
  if (FakeControl* c = Find(window, control)) c->shown = shown;
}

void FakeWindows::EnableControl(int window, int control, bool enabled) {
  if (FakeControl* c = Find(window, control)) c->enabled = enabled;
}

void FakeWindows::SetImage(int window, int control, int image) {
  if (FakeControl* c = Find(window, control)) c->image = image;
}

WindowEvent FakeWindows::WaitEvent() {
  if (!scripted.empty()) {
    // The action runs before its event is returned, so the changes it makes are in place when the
    // caller handles the event.
    auto [event, act] = std::move(scripted.front());
    scripted.pop_front();
    if (act) act();
    return event;
  }
  // Nothing more will happen: as if every window went away.
  return WindowEvent{EventKind::Gone, -1, -1};
}

std::optional<std::string> FakeWindows::ChooseFile(int, const FileRequest& request) {
  fileRequests.push_back(request);
  // With no answer queued, the requester reports a cancel.
  if (fileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

NativeWindow FakeWindows::ParentOf(NativeWindow window) {
  auto it = parents.find(window);
  // An unknown window has parent 0.
  return it == parents.end() ? 0 : it->second;
}

}  // namespace fl::test
