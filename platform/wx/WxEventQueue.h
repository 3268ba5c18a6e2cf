#pragma once
#include <deque>
#include <functional>
#include <memory>

#include "platform/Windows.h"

class wxGUIEventLoop;

namespace fl {

// The user's actions on our windows, in the order they happened. Waiting runs
// the toolkit's event loop until one is queued.
class WxEventQueue {
 public:
  WxEventQueue();
  ~WxEventQueue();

  void Push(EventKind kind, int window, int control = -1);
  // The oldest event; runs the toolkit until there is one. Answers Gone at
  // once when nothing is queued and `anyWindow` says no window is left.
  WindowEvent Wait(const std::function<bool()>& anyWindow);
  // Handles what the toolkit has pending (including idle work and redraws),
  // for at least the given time, without waiting for user events.
  void Flush(int milliseconds = 0);
  void Clear() { events_.clear(); }
  bool Pending() const { return !events_.empty(); }

 private:
  wxGUIEventLoop& Loop();
  std::deque<WindowEvent> events_;
  std::unique_ptr<wxGUIEventLoop> loop_;
};

}  // namespace fl
