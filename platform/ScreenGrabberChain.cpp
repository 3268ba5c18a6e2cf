/*
 * Returns true at the first grabber that succeeds; later ones are not tried.
 */
#include "platform/ScreenGrabberChain.h"

namespace fl {

bool ScreenGrabberChain::Grab(Picture& picture) {
  for (ScreenGrabber* grabber : grabbers_) {
    if (grabber->Grab(picture)) return true;
  }
  return false;
}

}  // namespace fl
