/*
 * Builds and caches textures made from one source picture. Get turns and scales it to an angle and
 * size, and GetScaled lets SDL scale it unturned; both hand the result to Keep. Keep trims fully
 * transparent borders, uploads the texture and stores it with its pixel words in made_ under a
 * 64-bit key. A result that would pass kByteBudget is dropped and null returned, so the next call
 * builds it again. Returned pointers stay valid while the object lives, since unordered_map never
 * moves its elements.
 */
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
  // Angles are rounded to multiples of step. Side 20 gives step 2, and side 57 or more gives step
  // 1, keeping every degree apart.
  const int step = std::max(1, 57 / std::max(side, 1));
  // Brings any int, negative ones included, into 0..359 and rounds to the nearest step, halves up.
  // With step 2, -45 gives (315 + 1) / 2 * 2 = 316, and 359 gives 720 % 360 = 0.
  const int angle = ((degrees % 360) + 360 + step / 2) / step * step % 360;
  // Width and height are at most kLargestSide, so each fits in its 16 bits. An angle below 360
  // leaves bit 63 clear, which keeps these keys apart from GetScaled's.
  const std::uint64_t key = (static_cast<std::uint64_t>(angle) << 32) |
                            (static_cast<std::uint64_t>(width) << 16) | static_cast<std::uint64_t>(height);
  if (auto found = made_.find(key); found != made_.end()) return &found->second;
  RotatedPicture rotated = RotateScaled(source_, width, height, angle);
  // The texture and the words.
  const std::size_t bytes = rotated.picture.pixels.size() * 4 * 2;
  // The charge is for the uncut picture, before Keep trims it.
  if (bytes_ + bytes > kByteBudget) return nullptr;
  return Keep(renderer, key, rotated.picture, rotated.pad, bytes);
}

const SdlTurnedSprites::Turned* SdlTurnedSprites::Keep(SDL_Renderer* renderer, std::uint64_t key,
                                                       const Picture& picture, int pad, std::size_t bytes) {
  // The part whose alpha is not 0.
  int left = picture.width, right = -1, top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if ((picture.At(x, y) >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // A fully transparent picture still gives a 1 x 1 texture from its corner pixel, whose alpha is
  // 0.
  if (right < 0) left = right = top = bottom = 0;  // nothing to see: one pixel
  Picture cut;
  cut.width = right - left + 1;
  cut.height = bottom - top + 1;
  cut.pixels.reserve(static_cast<std::size_t>(cut.width) * static_cast<std::size_t>(cut.height));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) cut.pixels.push_back(picture.At(x, y));
  }
  // The offsets move by the trimmed margin: pad 3 and first visible column 5 give padX -2, so the
  // cut is drawn two pixels right of x.
  Turned turned{UploadPicture(renderer, cut, SDL_ScaleModeNearest), cut.width, cut.height, pad - left, pad - top,
                std::move(cut.pixels)};
  if (!turned.texture) return nullptr;
  bytes_ += bytes;
  return &made_.emplace(key, std::move(turned)).first->second;
}

const SdlTurnedSprites::Turned* SdlTurnedSprites::GetScaled(SDL_Renderer* renderer, SDL_Texture* texture, int width,
                                                            int height) {
  if (!texture || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(texture, &mode);
  const std::uint64_t key = std::uint64_t{1} << 63 | static_cast<std::uint64_t>(mode) << 48 |
                            static_cast<std::uint64_t>(width) << 16 | static_cast<std::uint64_t>(height);
  if (auto found = made_.find(key); found != made_.end()) return &found->second;
  Picture scaled;
  scaled.width = width;
  scaled.height = height;
  if (width == source_.width && height == source_.height) {
    scaled.pixels = source_.pixels;
  } else {
    // SDL's own scaling, with blending and modulation off, as its software
    // renderer scales a sprite before blending it.
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) return nullptr;
    scaled.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 alpha = 255, red = 255, green = 255, blue = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureAlphaMod(texture, &alpha);
    SDL_GetTextureColorMod(texture, &red, &green, &blue);
    // Neutral modes make the copy bring over the texture's plain texels, alpha included, rather
    // than a blend with the target.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const bool drawn = SDL_SetRenderTarget(renderer, target) == 0 &&
                       SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
                       SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, scaled.pixels.data(),
                                            width * 4) == 0;
    // The render target and the texture's modes are restored before drawn is checked, so a failed
    // draw leaves both as they were.
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, red, green, blue);
    SDL_DestroyTexture(target);
    if (!drawn) return nullptr;
  }
  const std::size_t bytes = scaled.pixels.size() * 4 * 2;
  if (bytes_ + bytes > kByteBudget) return nullptr;
  return Keep(renderer, key, scaled, 0, bytes);
}

}  // namespace fl
