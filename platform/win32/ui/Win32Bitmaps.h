#pragma once
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <type_traits>

#include "platform/win32/system/GdiHandles.h"

namespace fl {

// A registered image as a 32-bit top-down DIB section; empty when the id
// holds no picture.
struct ImageFace {
  GdiBitmap bitmap;
  int width = 0;
  int height = 0;
  // Its pixels carry premultiplied alpha and must be blended (AlphaBlend);
  // else every pixel is opaque.
  bool blend = false;
};

// With `under`, transparent pixels are mixed with that colour into an opaque
// picture (what a button face needs); without, they keep their alpha. Faded:
// grey at half the opacity, as a control that cannot be used shows it.
ImageFace FaceOf(int image, const COLORREF* under = nullptr, bool faded = false);

struct ImageListDeleter {
  void operator()(HIMAGELIST list) const {
    if (list) ImageList_Destroy(list);
  }
};
using ImageListHandle = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

// A push button's pictures on the colour `under` at the dpi, one per state,
// the disabled one faded: the system's own greying of a
// picture button turns an opaque picture into a blank square. Empty when the
// id holds no picture.
ImageListHandle ButtonImages(int image, COLORREF under, int dpi);

// Draws the face at (0, 0) of the DC, stretched smoothly to width x height.
void DrawFace(HDC dc, const ImageFace& face, int width, int height);

// An opaque face stretched smoothly to width x height; the face itself when
// it has that size already.
ImageFace StretchedFace(ImageFace face, int width, int height);

}  // namespace fl
