#pragma once
#include "platform/picture/Picture.h"

namespace fl {

// A picture drawn scaled to width x height and turned clockwise by degrees
// about the centre of that rectangle, the way a GPU draws a rotated quad:
// each pixel whose centre falls inside the turned rectangle takes a bilinear
// sample (edges clamped, straight alpha) of the source; pixels outside are
// transparent. The result is larger than width x height by pad pixels on
// every side, so that the corners fit; drawn unscaled at (x - pad, y - pad)
// it stands where the rotated draw at (x, y) would.
struct RotatedPicture {
  Picture picture;
  int pad = 0;
};
RotatedPicture RotateScaled(const Picture& source, int width, int height, int degrees);

}  // namespace fl
