/*
 * Turns a registered picture into GDI bitmaps. FaceOf copies its pixels into a 32-bit DIB section,
 * either premultiplied or mixed onto a background colour. DrawFace puts a face on a DC by
 * blending, copying or halftone stretching. StretchedFace renders a face into a new bitmap of
 * another size through DrawFace. ButtonImages builds an image list of dpi-scaled faces, one for
 * each of a push button's states.
 */
#include "platform/win32/ui/Win32Bitmaps.h"

#include <vsstyle.h>

#include <cstdint>

#include "platform/picture/ImageRegistry.h"
#include "platform/win32/ui/Win32Dpi.h"

namespace fl {
namespace {

// Weighted average of top and bottom by alpha out of 255, rounded by the added 127: top 200,
// bottom 0 and alpha 128 give (25600 + 127) / 255 = 100.
std::uint8_t Mix(std::uint32_t top, std::uint32_t bottom, std::uint32_t alpha) {
  return static_cast<std::uint8_t>((top * alpha + bottom * (255 - alpha) + 127) / 255);
}

}  // namespace

ImageFace FaceOf(int image, const COLORREF* under, bool faded) {
  ImageFace face;
  // A negative id never reaches the registry; a missing or empty picture leaves the face empty,
  // which callers detect by its null bitmap.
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
    std::uint32_t alpha = transparent ? pixel >> 24 : 255;
    std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    if (faded) {
      // Grey by the weights 299, 587 and 114 per thousand, rounded: pure red 255 becomes (76245 +
      // 500) / 1000 = 76.
      red = green = blue = (red * 299 + green * 587 + blue * 114 + 500) / 1000;
      alpha /= 2;
    }
    // With a background, every pixel ends opaque, mixed onto that colour by its alpha.
    if (under) {
      out[0] = Mix(blue, GetBValue(*under), alpha);
      out[1] = Mix(green, GetGValue(*under), alpha);
      out[2] = Mix(red, GetRValue(*under), alpha);
      out[3] = 255;
    } else {
      // Without a background, the colour is premultiplied by alpha (mixed with black), as
      // AlphaBlend with AC_SRC_ALPHA expects.
      out[0] = Mix(blue, 0, alpha);
      out[1] = Mix(green, 0, alpha);
      out[2] = Mix(red, 0, alpha);
      out[3] = static_cast<std::uint8_t>(alpha);
    }
    out += 4;
  }
  // Flushes GDI's batch before the section is handed on as a bitmap.
  GdiFlush();
  face.bitmap = std::move(bitmap);
  face.width = picture->width;
  face.height = picture->height;
  // Blending is needed only when alpha was kept, that is with no background and alpha that may be
  // below 255.
  face.blend = (transparent || faded) && !under;
  return face;
}

void DrawFace(HDC dc, const ImageFace& face, int width, int height) {
  if (!face.bitmap || width <= 0 || height <= 0) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ old = SelectObject(source, face.bitmap.get());
  if (face.blend) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, 0, 0, width, height, source, 0, 0, face.width, face.height, blend);
  } else if (width == face.width && height == face.height) {
    BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  } else {
    const int mode = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, 0, 0, width, height, source, 0, 0, face.width, face.height, SRCCOPY);
    SetStretchBltMode(dc, mode);
  }
  SelectObject(source, old);
  DeleteDC(source);
}

ImageFace StretchedFace(ImageFace face, int width, int height) {
  // The face comes back unchanged when it is empty, the size is not positive, or it already has
  // that size.
  if (!face.bitmap || width <= 0 || height <= 0 || (width == face.width && height == face.height)) return face;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  HDC target = bitmap ? CreateCompatibleDC(nullptr) : nullptr;
  if (!target) return face;
  HGDIOBJ old = SelectObject(target, bitmap.get());
  // The new pixels come from DrawFace, and the result's blend flag stays false, so it is treated
  // as opaque.
  DrawFace(target, face, width, height);
  GdiFlush();
  SelectObject(target, old);
  DeleteDC(target);
  ImageFace stretched;
  stretched.bitmap = std::move(bitmap);
  stretched.width = width;
  stretched.height = height;
  return stretched;
}

ImageListHandle ButtonImages(int image, COLORREF under, int dpi) {
  const auto atDpi = [dpi](ImageFace face) {
    const int width = win32::Scaled(face.width, dpi);
    const int height = win32::Scaled(face.height, dpi);
    return StretchedFace(std::move(face), width, height);
  };
  // Both faces are mixed onto `under` first, so they are opaque before Scaled sizes them for the
  // dpi.
  const ImageFace normal = atDpi(FaceOf(image, &under));
  const ImageFace faded = atDpi(FaceOf(image, &under, true));
  if (!normal.bitmap || !faded.bitmap) return {};
  ImageListHandle list(ImageList_Create(normal.width, normal.height, ILC_COLOR32, 6, 0));
  if (!list) return {};
  constexpr int kStates = 6;  // normal, hot, pressed, disabled, defaulted, defaulted animating
  // PBS_NORMAL is 1, so the loop adds six images at indexes 0 to 5, the fourth of which
  // (PBS_DISABLED) is the faded one.
  for (int state = PBS_NORMAL; state <= kStates; ++state) {
    const ImageFace& face = state == PBS_DISABLED ? faded : normal;
    // A failed add drops the whole list, so the button gets pictures for every state or none.
    if (ImageList_Add(list.get(), face.bitmap.get(), nullptr) < 0) return {};
  }
  return list;
}

}  // namespace fl
