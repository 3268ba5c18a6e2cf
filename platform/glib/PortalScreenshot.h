#pragma once
#include <chrono>

#include "platform/ScreenGrabber.h"

namespace fl {

// What the screen shows, through the desktop portal's Screenshot call on the
// session bus (GNOME, KDE Plasma): asked not to involve the user, and given up
// when no answer comes within the limit (a portal that asks the user first
// would hold the run up). The portal saves the picture as a file for us; it is
// read and removed.
class PortalScreenshot : public ScreenGrabber {
 public:
  explicit PortalScreenshot(std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) : limit_(limit) {}
  bool Grab(Picture& picture) override;

 private:
  std::chrono::milliseconds limit_;
};

}  // namespace fl
