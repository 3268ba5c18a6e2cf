/*
 * Fills the given picture in place at its current size, so a caller must size it first.
 */
#include "platform/linux/WallpaperAsDesktop.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureDrawing.h"

namespace fl {

bool WallpaperAsDesktop::Grab(Picture& picture) {
  if (picture.Empty()) return false;
  const std::string path = source_.Path();
  const std::optional<Picture> wallpaper = path.empty() ? std::nullopt : LoadPictureFile(path);
  if (!wallpaper || wallpaper->Empty()) {
    const std::optional<std::uint32_t> colour = source_.DesktopColour();
    if (!colour) return false;
    std::fill(picture.pixels.begin(), picture.pixels.end(), *colour);
    return true;
  }
  // Any style text whose leading number is nonzero stretches the wallpaper. For example, "2"
  // stretches, while "0" or non-numeric text tiles.
  if (std::atoi(source_.StyleText().c_str()) != 0) {
    DrawPictureStretched(picture, *wallpaper, 0, 0, picture.width, picture.height);
    return true;
  }
  // A 1920×1080 picture with an 800×600 wallpaper gets tiles at x 0, 800, 1600 and y 0, 600, so
  // six draws in all.
  for (int y = 0; y < picture.height; y += wallpaper->height) {
    for (int x = 0; x < picture.width; x += wallpaper->width) DrawPicture(picture, *wallpaper, x, y);
  }
  return true;
}

}  // namespace fl
