#pragma once
#include "platform/ScreenGrabber.h"
#include "platform/win32/display/D3d9Screen.h"
#include "platform/win32/system/GdiScreenGrabber.h"

namespace fl {

// What the screen shows: while the display is open, the frame Direct3D last
// presented (GDI reads black or an old picture of an exclusive display);
// else the desktop through GDI.
class Win32ScreenGrabber : public ScreenGrabber {
 public:
  explicit Win32ScreenGrabber(D3d9Screen& screen) : screen_(screen) {}
  bool Grab(Picture& picture) override;

 private:
  D3d9Screen& screen_;
  GdiScreenGrabber desktop_;
};

}  // namespace fl
