#pragma once
#include <cstdint>
#include <memory>

#include "platform/picture/Picture.h"

struct _XDisplay;
struct _XImage;

namespace fl {

struct XImageDeleter {
  void operator()(_XImage* image) const;
};
using XImagePtr = std::unique_ptr<_XImage, XImageDeleter>;

// The pixel value of an 0xRRGGBB colour on a visual with direct colour
// channels (the masks of the visual).
unsigned long PixelValue(unsigned long redMask, unsigned long greenMask, unsigned long blueMask, std::uint32_t rgb);

// The picture as a client-side image for the visual and depth, see-through
// parts blended over the 0xRRGGBB background (a window has no alpha); nullptr
// for visuals without direct colour channels.
XImagePtr MakeXImage(_XDisplay* display, void* visual, int depth, const Picture& picture, std::uint32_t background);

}  // namespace fl
