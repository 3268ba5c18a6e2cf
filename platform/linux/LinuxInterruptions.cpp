/*
 * Records the display-loss action where the static DisplayLost can reach it, and registers the
 * same action for Xlib's loss of the X server.
 */
#include "platform/linux/LinuxInterruptions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/x11/DisplayLoss.h"

namespace fl {

void LinuxInterruptions::CatchEndRequests() { signals_.Catch(); }

std::optional<int> LinuxInterruptions::EndRequest() { return signals_.ExitCode(); }

void LinuxInterruptions::OnDisplayLost(void (*action)()) {
  lostAction_ = action;
  OnX11ConnectionLost(action);
}

void LinuxInterruptions::DisplayLost() {
  if (lostAction_) lostAction_();
  // _Exit skips the usual flush, so all streams are flushed first.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace fl
