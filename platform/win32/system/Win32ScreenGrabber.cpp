/*
 * Each grab asks the Direct3D screen first while it holds a device, else GDI.
 */
#include "platform/win32/system/Win32ScreenGrabber.h"

namespace fl {

bool Win32ScreenGrabber::Grab(Picture& picture) {
  if (screen_.Device()) return screen_.ReadFrame(picture);
  return desktop_.Grab(picture);
}

}  // namespace fl
