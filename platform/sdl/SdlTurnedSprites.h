#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/picture/Picture.h"

namespace fl {

// A sprite's picture pre-turned and pre-scaled, one texture per angle and size
// in use (small sizes share nearby angles), so that a renderer without cheap rotation (SDL's software one)
// draws turned sprites as plain unscaled copies; and, for sprites not turned,
// pre-scaled by SDL itself, so that their frames need no scaling either. Each texture is made at its
// first draw; the total is capped, and draws past the cap are left to the
// renderer's own rotation.
class SdlTurnedSprites {
 public:
  struct Turned {
    std::shared_ptr<SDL_Texture> texture;
    int width = 0;
    int height = 0;
    // Drawn at (x - padX, y - padY); the picture is cut to the part whose
    // alpha is not 0 (the rest changes nothing where it is drawn).
    int padX = 0;
    int padY = 0;
    // The texture's 0xAARRGGBB words, row by row: the software renderer's
    // frames blend them into the window themselves (SdlFrameRecord).
    std::vector<std::uint32_t> pixels;
  };

  static constexpr std::size_t kByteBudget = std::size_t{48} << 20;
  // Larger pictures are not worth keeping a copy of: they are turned rarely.
  static constexpr int kLargestSource = 512;
  static constexpr int kLargestSide = 256;

  explicit SdlTurnedSprites(Picture source) : source_(std::move(source)) {}
  static bool Suits(const Picture& picture) {
    return picture.width <= kLargestSource && picture.height <= kLargestSource;
  }

  // Null when the size is out of range or the budget is spent.
  const Turned* Get(SDL_Renderer* renderer, int width, int height, int degrees);
  // The picture of texture (which holds the source) not turned but scaled to
  // width x height exactly as SDL's software renderer scales it before a
  // blended draw, by the texture's filter; null as for Get.
  const Turned* GetScaled(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height);
  std::size_t Bytes() const { return bytes_; }

 private:
  // Keeps picture, drawn pad pixels up and left of the sprite, under key.
  const Turned* Keep(SDL_Renderer* renderer, std::uint64_t key, const Picture& picture, int pad, std::size_t bytes);

  Picture source_;
  std::unordered_map<std::uint64_t, Turned> made_;
  std::size_t bytes_ = 0;
};

}  // namespace fl
