#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "platform/sdl/SdlTurnedSprites.h"
#include "platform/sdl/SdlWindowPicture.h"

namespace fl {

// A sprite: a texture, possibly shared with other sprites, drawn at its own
// size and fixed angle.
struct SdlSprite {
  std::shared_ptr<SDL_Texture> texture;
  int width = 0;
  int height = 0;
  int angle = 0;  // whole degrees, clockwise about the centre
  int textureWidth = 0;
  int textureHeight = 0;
  // Pre-turned pictures, shared with the copies; only on renderers whose own
  // rotation is slow.
  std::shared_ptr<SdlTurnedSprites> turned;
  // Instead of a texture (which is then null): a picture that fills the
  // screen pixel for pixel, drawn opaque by the software renderer's frames
  // themselves (see SdlScreen::MakeSprite).
  std::shared_ptr<const SdlWindowPicture> windowPicture;
  // The pre-turned picture of the last size drawn (turnedFor*), so that a
  // frame does not look it up again for every flake whose size stayed.
  const SdlTurnedSprites::Turned* turnedNow = nullptr;
  int turnedForWidth = 0;
  int turnedForHeight = 0;
  int turnedForAngle = 0;
};

// The pre-turned (or, not turned, pre-scaled) picture to draw the sprite at
// its size and angle with, null when it is drawn as it is (no such pictures,
// or none available for this size).
const SdlTurnedSprites::Turned* TurnedPicture(SDL_Renderer* renderer, SdlSprite& sprite);

// Sprites by id. Ids index a vector, so that a frame's thousands of lookups
// cost nothing; the vector grows to the largest id in use.
class SdlSpriteTable {
 public:
  // Ids above this are refused rather than growing the table without bound.
  static constexpr int kMaxId = 1 << 20;
  static bool IdAllowed(int id) { return id >= 0 && id <= kMaxId; }

  // Puts the sprite under id, replacing what was there; false for a refused id.
  bool Put(int id, SdlSprite sprite);
  // The copy shares the texture and takes the source's size and angle.
  bool Copy(int source, int id);
  // Null when id holds nothing.
  SdlSprite* Find(int id);
  const SdlSprite* Find(int id) const;
  void Free(int id);
  // Every sprite holding window picture `old` takes texture `now` instead.
  void ReplaceWindowPicture(const SdlWindowPicture* old, const std::shared_ptr<SDL_Texture>& now);
  // How many sprites hold this texture.
  long Users(const SDL_Texture* texture) const;
  void Clear();
  // Every texture in use, once per sprite that holds it.
  void SetScaleMode(SDL_ScaleMode mode);

 private:
  std::vector<SdlSprite> sprites_;
};

// Draws replace what is below (no blending), scaled to the sprite's size with
// the filter `scaled`, rotated about the centre of the drawn rectangle, clipped
// to the target.
void DrawOpaque(SDL_Renderer* renderer, const SdlSprite& sprite, int x, int y, SDL_ScaleMode scaled);
// Blends by the texture's alpha times opacity / 255 (opacity 0..255).
void DrawBlended(SDL_Renderer* renderer, const SdlSprite& sprite, int x, int y, int opacity);
// The same with the pre-turned picture already looked up (TurnedPicture): the
// sprite's own texture when turned is null.
void DrawBlendedAs(SDL_Renderer* renderer, const SdlSprite& sprite, const SdlTurnedSprites::Turned* turned, int x,
                   int y, int opacity);
// Whether the sprite is drawn pixel for pixel: its own size, not turned.
bool DrawnOneToOne(const SdlSprite& sprite);

}  // namespace fl
