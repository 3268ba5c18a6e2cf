/*
 * Bridges decoded pictures and a sprite screen: decoding is capped by the screen's output size,
 * and a decoded picture becomes a sprite.
 */
#include "platform/picture/SpritePictures.h"

#include "platform/picture/PictureDrawing.h"
#include "platform/picture/PictureLimits.h"

namespace fl {

std::int64_t ShownPixelsOf(SpriteScreen& screen) {
  std::int32_t width = 0, height = 0;
  screen.OutputSize(width, height);
  return ShownPicturePixels(width, height);
}

bool MakeSpriteFrom(SpriteScreen& screen, int id, std::optional<Picture> picture, bool pictureAlpha) {
  // Without a picture the screen is never asked.
  if (!picture) return false;
  ApplyPictureAlpha(*picture, pictureAlpha);
  return screen.MakeSprite(id, *picture);
}

}  // namespace fl
