#pragma once
#include <windows.h>

#include "platform/Interruptions.h"

namespace fl {

// Requests to end from the console (Ctrl+C, Ctrl+Break, its window closed) and
// from the session ending (log-off, shut-down), turned into a flag.
class Win32Interruptions : public Interruptions {
 public:
  void CatchEndRequests() override;
  std::optional<int> EndRequest() override;
  // A Windows program has no display connection to lose: a display that goes
  // away (a mode change, a locked session) loses the Direct3D device, which the
  // screen resets itself.
  void OnDisplayLost(void (*action)()) override;
};

// For the window procedure of each of our top-level windows, which are the
// ones told of the session's end: WM_QUERYENDSESSION and WM_ENDSESSION become
// an end request (once end requests are caught). True when the message was one
// of them; result is then what the window procedure returns.
bool HandleSessionEnd(UINT message, WPARAM wParam, LRESULT& result);

}  // namespace fl
