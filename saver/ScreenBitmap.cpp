/*
 * Grabs the top-left part of the screen into a newly made picture and, for SaveScreenBitmap,
 * writes it as a BMP with a bit count chosen from the depth. If the picture cannot be made there
 * is no picture and no file. If the grab fails, the picture is kept but every pixel is
 * overwritten.
 */
#include "saver/ScreenBitmap.h"

#include <algorithm>
#include <optional>

#include "platform/Platform.h"
#include "platform/ScreenGrabber.h"
#include "platform/picture/PictureDrawing.h"
#include "saver/BmpWriter.h"

namespace fl {

std::optional<Picture> GrabScreen(int width, int height) {
  std::optional<Picture> picture = CreatePicture(width, height);
  if (!picture) return picture;
  // With no grabber, the picture is returned as CreatePicture made it, without any grab.
  if (Sys().grabber != nullptr && !Sys().grabber->Grab(*picture)) {
    // A grab that failed half-way may have left part of a screen behind.
    std::fill(picture->pixels.begin(), picture->pixels.end(), 0xFF000000u);
  }
  return picture;
}

void SaveScreenBitmap(const std::string& path, int width, int height, int depth) {
  if (std::optional<Picture> picture = GrabScreen(width, height)) {
    WriteBmpFile(path, *picture, BmpBitsForDepth(depth));
  }
}

}  // namespace fl
