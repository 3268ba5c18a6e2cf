#pragma once
#include <cstdint>

#include "platform/picture/Picture.h"

namespace fl {

struct PictureSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The largest size of the picture's proportions with at most fitPixels pixels
// (each side at least 1); the size itself when it fits or fitPixels is 0.
PictureSize FittedSize(std::int64_t width, std::int64_t height, std::int64_t fitPixels);

// Scales the picture down to FittedSize by averaging the pixels each new
// pixel covers (weighted by alpha, so that transparent pixels lend no colour).
// Pictures that fit are left as they are. False when memory runs out, which
// leaves the picture as it was.
bool ShrinkToFit(Picture& picture, std::int64_t fitPixels);

}  // namespace fl
