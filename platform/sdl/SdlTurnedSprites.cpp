#include "platform/sdl/SdlTurnedSprites.h"

#include <algorithm>

#include "platform/picture/PictureRotation.h"
#include "platform/sdl/SdlTextures.h"

namespace fl {

const SdlTurnedSprites::Turned* SdlTurnedSprites::Get(SDL_Renderer* renderer, int width, int height,
                                                      int degrees) {
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
  // Nearby angles look the same: turned by at most 28.5 / side degrees (0.5 /
  // side radians), no corner moves by more than a third of a pixel, or of a
  // source pixel where the picture is enlarged.
  const int side = std::min(std::max(width, height), std::max(source_.width, source_.height));
  const int step = std::max(1, 57 / std::max(side, 1));
  const int angle = ((degrees % 360) + 360 + step / 2) / step * step % 360;
  const std::uint64_t key = (static_cast<std::uint64_t>(angle) << 32) |
                            (static_cast<std::uint64_t>(width) << 16) | static_cast<std::uint64_t>(height);
  if (auto found = made_.find(key); found != made_.end()) return &found->second;
  const RotatedPicture rotated = RotateScaled(source_, width, height, angle);
  const std::size_t bytes = rotated.picture.pixels.size() * 4;
  if (bytes_ + bytes > kByteBudget) return nullptr;
  Turned turned{UploadPicture(renderer, rotated.picture, SDL_ScaleModeNearest), rotated.picture.width,
                rotated.picture.height, rotated.pad};
  if (!turned.texture) return nullptr;
  bytes_ += bytes;
  return &made_.emplace(key, std::move(turned)).first->second;
}

}  // namespace fl
