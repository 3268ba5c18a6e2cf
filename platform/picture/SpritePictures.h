#pragma once
#include <cstdint>
#include <optional>

#include "platform/SpriteScreen.h"
#include "platform/picture/Picture.h"

namespace fl {

// The most pixels worth decoding of a picture for a sprite of this screen:
// sprites are never drawn larger than it but for a picture at its own size,
// of which the screen shows a part.
std::int64_t ShownPixelsOf(SpriteScreen& screen);

// Makes sprite id from a decoded picture (nothing when there is none), with
// its picture alpha or the black key (ApplyPictureAlpha).
bool MakeSpriteFrom(SpriteScreen& screen, int id, std::optional<Picture> picture, bool pictureAlpha);

}  // namespace fl
