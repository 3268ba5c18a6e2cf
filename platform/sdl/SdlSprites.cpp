#include "platform/sdl/SdlSprites.h"

#include <algorithm>
#include <utility>

namespace fl {

bool SdlSpriteTable::Put(int id, SdlSprite sprite) {
  if (!IdAllowed(id) || (!sprite.texture && !sprite.windowPicture)) return false;
  const auto index = static_cast<std::size_t>(id);
  if (index >= sprites_.size()) sprites_.resize(index + 1);
  sprites_[index] = std::move(sprite);
  return true;
}

bool SdlSpriteTable::Copy(int source, int id) {
  const SdlSprite* original = Find(source);
  if (!original) return false;
  // A copy, not a reference: Put may move the table.
  return Put(id, *original);
}

SdlSprite* SdlSpriteTable::Find(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= sprites_.size()) return nullptr;
  SdlSprite& sprite = sprites_[static_cast<std::size_t>(id)];
  return sprite.texture || sprite.windowPicture ? &sprite : nullptr;
}

const SdlSprite* SdlSpriteTable::Find(int id) const {
  return const_cast<SdlSpriteTable*>(this)->Find(id);
}

void SdlSpriteTable::Free(int id) {
  if (SdlSprite* sprite = Find(id)) *sprite = {};
}

void SdlSpriteTable::Clear() { sprites_.clear(); }

void SdlSpriteTable::ReplaceWindowPicture(const SdlWindowPicture* old, const std::shared_ptr<SDL_Texture>& now) {
  for (SdlSprite& sprite : sprites_) {
    if (!old || sprite.windowPicture.get() != old) continue;
    sprite.texture = now;
    sprite.windowPicture = nullptr;
  }
}

long SdlSpriteTable::Users(const SDL_Texture* texture) const {
  return std::count_if(sprites_.begin(), sprites_.end(),
                       [texture](const SdlSprite& sprite) { return sprite.texture.get() == texture; });
}

void SdlSpriteTable::SetScaleMode(SDL_ScaleMode mode) {
  for (SdlSprite& sprite : sprites_) {
    if (sprite.texture) SDL_SetTextureScaleMode(sprite.texture.get(), mode);
    sprite.turnedNow = nullptr;  // a pre-scaled picture follows the filter
  }
}

namespace {

// Textures are shared between sprites, so blending is set for every draw; SDL
// records it with the queued draw.
void Draw(SDL_Renderer* renderer, const SdlSprite& sprite, int x, int y, SDL_BlendMode blend,
          Uint8 alpha) {
  if (sprite.width <= 0 || sprite.height <= 0 || !sprite.texture) return;
  SDL_Texture* texture = sprite.texture.get();
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureAlphaMod(texture, alpha);
  const SDL_Rect target{x, y, sprite.width, sprite.height};
  if (sprite.angle % 360 == 0) {
    SDL_RenderCopy(renderer, texture, nullptr, &target);
  } else {
    SDL_RenderCopyEx(renderer, texture, nullptr, &target, sprite.angle, nullptr, SDL_FLIP_NONE);
  }
}

// A pre-turned picture as an unscaled copy.
void DrawTurned(SDL_Renderer* renderer, const SdlTurnedSprites::Turned& turned, int x, int y, Uint8 alpha) {
  SDL_Texture* texture = turned.texture.get();
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture, alpha);
  const SDL_Rect target{x - turned.padX, y - turned.padY, turned.width, turned.height};
  SDL_RenderCopy(renderer, texture, nullptr, &target);
}

}  // namespace

bool DrawnOneToOne(const SdlSprite& sprite) {
  return sprite.angle % 360 == 0 && sprite.width == sprite.textureWidth && sprite.height == sprite.textureHeight;
}

void DrawOpaque(SDL_Renderer* renderer, const SdlSprite& sprite, int x, int y, SDL_ScaleMode scaled) {
  // Pixel for pixel, a filter only costs time (a full-screen background is
  // the largest draw of a frame). Opaque sprites here are not shared with
  // scaled draws, so the texture's mode can follow the sprite.
  if (!sprite.texture) return;
  const SDL_ScaleMode wanted = DrawnOneToOne(sprite) ? SDL_ScaleModeNearest : scaled;
  SDL_ScaleMode current = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(sprite.texture.get(), &current) == 0 && current != wanted) {
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(sprite.texture.get(), wanted);
  }
  Draw(renderer, sprite, x, y, SDL_BLENDMODE_NONE, 255);
}

const SdlTurnedSprites::Turned* TurnedPicture(SDL_Renderer* renderer, SdlSprite& sprite) {
  if (!sprite.turned) return nullptr;
  if (sprite.turnedNow && sprite.turnedForWidth == sprite.width && sprite.turnedForHeight == sprite.height &&
      sprite.turnedForAngle == sprite.angle) {
    return sprite.turnedNow;
  }
  const SdlTurnedSprites::Turned* turned =
      sprite.angle % 360 != 0 ? sprite.turned->Get(renderer, sprite.width, sprite.height, sprite.angle)
                              : sprite.turned->GetScaled(renderer, sprite.texture.get(), sprite.width, sprite.height);
  // Only a picture found is kept: one refused now stays refused (the budget
  // only shrinks), and asking again costs no more than before.
  sprite.turnedNow = turned;
  sprite.turnedForWidth = sprite.width;
  sprite.turnedForHeight = sprite.height;
  sprite.turnedForAngle = sprite.angle;
  return turned;
}

void DrawBlendedAs(SDL_Renderer* renderer, const SdlSprite& sprite, const SdlTurnedSprites::Turned* turned, int x,
                   int y, int opacity) {
  // Nothing to see at opacity 0; skipping it saves a draw per invisible flake.
  if (opacity <= 0) return;
  const auto alpha = static_cast<Uint8>(std::min(opacity, 255));
  if (turned) {
    DrawTurned(renderer, *turned, x, y, alpha);
  } else {
    Draw(renderer, sprite, x, y, SDL_BLENDMODE_BLEND, alpha);
  }
}

void DrawBlended(SDL_Renderer* renderer, const SdlSprite& sprite, int x, int y, int opacity) {
  if (opacity <= 0) return;
  const SdlTurnedSprites::Turned* turned =
      sprite.turned && sprite.angle % 360 != 0 ? sprite.turned->Get(renderer, sprite.width, sprite.height, sprite.angle)
                                               : nullptr;
  DrawBlendedAs(renderer, sprite, turned, x, y, opacity);
}

}  // namespace fl
