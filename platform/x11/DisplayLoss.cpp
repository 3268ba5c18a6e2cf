#include "platform/x11/DisplayLoss.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace fl {
namespace {

void (*lostAction)() = nullptr;

// Xlib ends the process itself when this returns, so it does not return.
int ConnectionLost(Display*) {
  if (lostAction) lostAction();
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

void OnX11ConnectionLost(void (*action)()) {
  lostAction = action;
  XSetIOErrorHandler(&ConnectionLost);
}

}  // namespace fl
