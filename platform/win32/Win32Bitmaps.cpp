/*
 * Turns a registered picture into a 32-bit top-down GDI bitmap, either flattened onto a background
 * colour or premultiplied with its alpha kept. FaceOf does the conversion pixel by pixel,
 * ButtonImages packs a normal and a faded face into an image list for a push button, and DrawFace
 * copies or alpha-blends a face into a device context at its origin. A face with a null bitmap
 * stands for any failure.
 */
#include "platform/win32/Win32Bitmaps.h"

#include <vsstyle.h>

#include <cstdint>

#include "platform/picture/ImageRegistry.h"

namespace fl {
namespace {

// Weighted blend rounded to nearest: top 200, bottom 100, alpha 128 gives (25600 + 12700 + 127) /
// 255 = 150.
std::uint8_t Mix(std::uint32_t top, std::uint32_t bottom, std::uint32_t alpha) {
  return static_cast<std::uint8_t>((top * alpha + bottom * (255 - alpha) + 127) / 255);
}

}  // namespace

ImageFace FaceOf(int image, const COLORREF* under, bool faded) {
  ImageFace face;
  const Picture* picture = image >= 0 ? Images().Find(image) : nullptr;
  if (!picture || picture->Empty()) return face;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture->width;
  info.bmiHeader.biHeight = -picture->height;  // top-down, as the picture
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return face;

  // Opaque sources carry no alpha plane: their alpha bytes mean nothing.
  const bool transparent = picture->hasTransparency;
  auto* out = static_cast<std::uint8_t*>(bits);
  for (const std::uint32_t pixel : picture->pixels) {
    // An opaque picture counts as alpha 255 whatever its top byte holds.
    std::uint32_t alpha = transparent ? pixel >> 24 : 255;
    std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    if (faded) {
      // Faded means grey by the 299/587/114 weights, rounded, and half the alpha, so an opaque
      // pixel ends at 127.
      red = green = blue = (red * 299 + green * 587 + blue * 114 + 500) / 1000;
      alpha /= 2;
    }
    // With a background colour the pixel is flattened onto it and made fully opaque; without one,
    // each colour is premultiplied by alpha, as AlphaBlend with AC_SRC_ALPHA expects.
    if (under) {
      out[0] = Mix(blue, GetBValue(*under), alpha);
      out[1] = Mix(green, GetGValue(*under), alpha);
      out[2] = Mix(red, GetRValue(*under), alpha);
      out[3] = 255;
    } else {
      out[0] = Mix(blue, 0, alpha);
      out[1] = Mix(green, 0, alpha);
      out[2] = Mix(red, 0, alpha);
      out[3] = static_cast<std::uint8_t>(alpha);
    }
    out += 4;
  }
  GdiFlush();
  face.bitmap = std::move(bitmap);
  face.width = picture->width;
  face.height = picture->height;
  // Only a face left with real alpha needs blending when drawn; a flattened face is copied as is.
  face.blend = (transparent || faded) && !under;
  return face;
}

ImageListHandle ButtonImages(int image, COLORREF under) {
  const ImageFace normal = FaceOf(image, &under);
  const ImageFace faded = FaceOf(image, &under, true);
  if (!normal.bitmap || !faded.bitmap) return {};
  // The list's size comes from the normal face; both faces share the picture's size.
  ImageListHandle list(ImageList_Create(normal.width, normal.height, ILC_COLOR32, 6, 0));
  if (!list) return {};
  constexpr int kStates = 6;  // normal, hot, pressed, disabled, defaulted, defaulted animating
  // One picture per state from PBS_NORMAL (1) through 6, with the faded face only at PBS_DISABLED;
  // any failed add drops the whole list.
  for (int state = PBS_NORMAL; state <= kStates; ++state) {
    const ImageFace& face = state == PBS_DISABLED ? faded : normal;
    if (ImageList_Add(list.get(), face.bitmap.get(), nullptr) < 0) return {};
  }
  return list;
}

void DrawFace(HDC dc, const ImageFace& face) {
  if (!face.bitmap) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ old = SelectObject(source, face.bitmap.get());
  if (face.blend) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, 0, 0, face.width, face.height, source, 0, 0, face.width, face.height, blend);
  } else {
    BitBlt(dc, 0, 0, face.width, face.height, source, 0, 0, SRCCOPY);
  }
  // The old object goes back before the DC is deleted, so the face's bitmap is not left selected
  // in it.
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace fl
