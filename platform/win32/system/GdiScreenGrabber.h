#pragma once
#include "platform/ScreenGrabber.h"

namespace fl {

// The screen through GDI: BitBlt from the screen's DC into a 32-bit DIB.
class GdiScreenGrabber : public ScreenGrabber {
 public:
  bool Grab(Picture& picture) override;
};

}  // namespace fl
