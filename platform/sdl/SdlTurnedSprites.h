#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <unordered_map>

#include "platform/picture/Picture.h"

namespace fl {

// A sprite's picture pre-turned and pre-scaled, one texture per angle and size
// in use (small sizes share nearby angles), so that a renderer without cheap rotation (SDL's software one)
// draws turned sprites as plain unscaled copies. Each texture is made at its
// first draw; the total is capped, and draws past the cap are left to the
// renderer's own rotation.
class SdlTurnedSprites {
 public:
  struct Turned {
    std::shared_ptr<SDL_Texture> texture;
    int width = 0;
    int height = 0;
    int pad = 0;  // drawn at (x - pad, y - pad)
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
  std::size_t Bytes() const { return bytes_; }

 private:
  Picture source_;
  std::unordered_map<std::uint64_t, Turned> made_;
  std::size_t bytes_ = 0;
};

}  // namespace fl
