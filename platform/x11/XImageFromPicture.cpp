/*
 * Turns a picture into a client-side XImage for a TrueColor or DirectColor visual, one pixel at a
 * time. See-through pixels are first blended over a background colour, then each 8-bit channel is
 * scaled to the width of its visual mask and shifted into place.
 */
#include "platform/x11/XImageFromPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>

namespace fl {
namespace {

unsigned long Place(std::uint32_t eight, unsigned long mask) {
  if (mask == 0) return 0;
  // Scales 0 to 255 to the mask's bit count with rounding: for a 5-bit mask at bit 11, 255 gives
  // 31 shifted to 0xF800, and 128 gives (128*31+127)/255 = 16.
  const unsigned long top = (1ul << std::popcount(mask)) - 1;
  return ((eight * top + 127) / 255) << std::countr_zero(mask);
}

std::uint32_t Over(std::uint32_t argb, std::uint32_t background) {
  const std::uint32_t alpha = argb >> 24;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t top = (argb >> shift) & 0xFF;
    const std::uint32_t bottom = (background >> shift) & 0xFF;
    // Source-over per channel with rounding: alpha 255 keeps the picture's channel, and alpha 0
    // keeps the background's.
    result |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

}  // namespace

void XImageDeleter::operator()(_XImage* image) const { XDestroyImage(image); }

unsigned long PixelValue(unsigned long redMask, unsigned long greenMask, unsigned long blueMask, std::uint32_t rgb) {
  return Place((rgb >> 16) & 0xFF, redMask) | Place((rgb >> 8) & 0xFF, greenMask) | Place(rgb & 0xFF, blueMask);
}

XImagePtr MakeXImage(_XDisplay* display, void* visualHandle, int depth, const Picture& picture,
                     std::uint32_t background) {
  Visual* visual = static_cast<Visual*>(visualHandle);
  if (visual == nullptr || picture.Empty() || (visual->c_class != TrueColor && visual->c_class != DirectColor)) {
    return nullptr;
  }
  // Passing 0 bytes per line lets Xlib work out the row stride with 32-bit padding, and the calloc
  // below uses that stride.
  XImagePtr image(XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), 32, 0));
  if (!image) return nullptr;
  // XDestroyImage frees the data with free().
  image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line), picture.height));
  if (image->data == nullptr) return nullptr;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t argb = picture.At(x, y);
      const std::uint32_t rgb = picture.hasTransparency ? Over(argb, background) : argb & 0xFFFFFF;
      XPutPixel(image.get(), x, y, PixelValue(visual->red_mask, visual->green_mask, visual->blue_mask, rgb));
    }
  }
  return image;
}

}  // namespace fl
