/*
 * Turns a registered picture into a bitmap by splitting each 32-bit pixel into a malloc'ed RGB
 * plane and, when the picture has transparency, an alpha plane, both handed to wxImage. A negative
 * or unknown id, an empty picture or a failed allocation gives wxNullBitmap.
 */
#include "platform/wx/WxPictures.h"

#include <wx/image.h>

#include <cstdlib>

#include "platform/picture/ImageRegistry.h"

namespace fl {

wxBitmap RegisteredBitmap(int image) {
  const Picture* picture = image >= 0 ? Images().Find(image) : nullptr;
  if (!picture || picture->Empty()) return wxNullBitmap;
  const std::size_t count = static_cast<std::size_t>(picture->width) * picture->height;
  // wxImage takes ownership of malloc'ed planes.
  auto* rgb = static_cast<unsigned char*>(std::malloc(count * 3));
  // Opaque sources carry no alpha plane: their alpha bytes mean nothing.
  auto* alpha = picture->hasTransparency ? static_cast<unsigned char*>(std::malloc(count)) : nullptr;
  if (!rgb || (picture->hasTransparency && !alpha)) {
    std::free(rgb);
    std::free(alpha);
    return wxNullBitmap;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = picture->pixels[i];
    // Bits 16 to 23 are red, 8 to 15 green, 0 to 7 blue and 24 to 31 alpha, so 0x80FF4000 gives
    // 255, 64, 0 with alpha 128.
    rgb[i * 3] = static_cast<unsigned char>(pixel >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(pixel >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(pixel);
    if (alpha) alpha[i] = static_cast<unsigned char>(pixel >> 24);
  }
  wxImage converted(picture->width, picture->height, rgb);
  if (alpha) converted.SetAlpha(alpha);
  return wxBitmap(converted);
}

}  // namespace fl
