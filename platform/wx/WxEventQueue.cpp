#include "platform/wx/WxEventQueue.h"

#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace fl {

WxEventQueue::WxEventQueue() = default;
WxEventQueue::~WxEventQueue() = default;

void WxEventQueue::Push(EventKind kind, int window, int control) { events_.push_back({kind, window, control}); }

wxGUIEventLoop& WxEventQueue::Loop() {
  if (!loop_) loop_ = std::make_unique<wxGUIEventLoop>();
  return *loop_;
}

WindowEvent WxEventQueue::Wait(const std::function<bool()>& anyWindow) {
  wxGUIEventLoop& loop = Loop();
  wxEventLoopActivator active(&loop);
  while (events_.empty()) {
    if (!anyWindow()) return WindowEvent{EventKind::Gone, -1, -1};
    // Idle work (deferred deletions, tab order, tooltips) runs before the
    // loop sleeps, as in the toolkit's own main loop.
    while (!loop.Pending() && loop.ProcessIdle()) {
    }
    loop.Dispatch();
  }
  WindowEvent event = events_.front();
  events_.pop_front();
  return event;
}

void WxEventQueue::Flush(int milliseconds) {
  wxGUIEventLoop& loop = Loop();
  wxEventLoopActivator active(&loop);
  const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
  do {
    while (loop.Pending()) loop.Dispatch();
    while (!loop.Pending() && loop.ProcessIdle()) {
    }
    // Layout and drawing run on the frame clock's timer.
    if (milliseconds > 0) wxMilliSleep(5);
  } while (wxGetLocalTimeMillis() < end || loop.Pending());
}

}  // namespace fl
