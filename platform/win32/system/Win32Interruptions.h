#pragma once
#include <windows.h>

#include "platform/Interruptions.h"

namespace fl {

// Requests to end from the console (Ctrl+C, Ctrl+Break, its window closed),
// from the session ending (log-off, shut-down) and from the run's own windows
// (closed, or the screen given to another program), turned into a flag.
class Win32Interruptions : public Interruptions {
 public:
  // Also makes the hidden window that hears the session's end whatever else
  // shows (a message box included).
  void CatchEndRequests() override;
  std::optional<int> EndRequest() override;
  // A Windows program has no display connection to lose: a display that goes
  // away (a mode change, a locked session) loses the Direct3D device, which the
  // screen resets itself. The action is what must be undone when the session
  // ends under the run, where nothing waits for the run to come round.
  void OnDisplayLost(void (*action)()) override;
  // The hidden window, null until end requests are caught.
  static HWND SessionWindow();
};

// For the window procedure of each of our top-level windows, which are the
// ones told of the session's end: WM_QUERYENDSESSION and WM_ENDSESSION become
// an end request (once end requests are caught). True when the message was one
// of them; result is then what the window procedure returns.
bool HandleSessionEnd(UINT message, WPARAM wParam, LRESULT& result);

// The run ends as on the user's input (exit code 0), once end requests are caught.
void RequestRunEnd();

}  // namespace fl
