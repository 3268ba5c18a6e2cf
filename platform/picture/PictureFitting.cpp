/*
 * Shrinks pictures to a pixel budget. FittedSize picks the target size by scaling both sides by
 * the square root of budget over area. ShrinkToFit splits the source into a grid of cells, sums
 * one row of cells at a time with alpha weighting, and writes one averaged pixel per cell. All
 * buffers are allocated before any pixel is written, so a failed allocation leaves the source
 * untouched.
 */
#include "platform/picture/PictureFitting.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace fl {
namespace {

// The source span [first, last) of each destination cell along one axis.
std::vector<std::int64_t> CellBounds(std::int64_t source, std::int64_t cells) {
  std::vector<std::int64_t> bounds(static_cast<std::size_t>(cells) + 1);
  // Integer bounds spread the remainder. For example, 10 source pixels in 3 cells give bounds 0,
  // 3, 6, 10, so the cells cover 3, 3 and 4 pixels and every source pixel is used exactly once.
  for (std::int64_t i = 0; i <= cells; ++i) bounds[static_cast<std::size_t>(i)] = i * source / cells;
  return bounds;
}

}  // namespace

PictureSize FittedSize(std::int64_t width, std::int64_t height, std::int64_t fitPixels) {
  if (fitPixels <= 0 || width <= 0 || height <= 0 || width * height <= fitPixels) return {width, height};
  // For example, 4000 x 3000 with a budget of 3,000,000 gives a scale of sqrt(0.25) = 0.5, so the
  // size becomes 2000 x 1500, exactly the budget.
  const double scale = std::sqrt(static_cast<double>(fitPixels) / (static_cast<double>(width) * height));
  PictureSize size{std::max<std::int64_t>(1, static_cast<std::int64_t>(width * scale)),
                   std::max<std::int64_t>(1, static_cast<std::int64_t>(height * scale))};
  // Rounding may leave it a row or column too large.
  while (size.width * size.height > fitPixels) {
    if (size.width >= size.height && size.width > 1)
      --size.width;
    else if (size.height > 1)
      --size.height;
    else
      break;
  }
  return size;
}

bool ShrinkToFit(Picture& picture, std::int64_t fitPixels) {
  const PictureSize size = FittedSize(picture.width, picture.height, fitPixels);
  // An unchanged size covers a fitPixels of 0, a picture that already fits and an empty picture;
  // all of these are left alone.
  if (size == PictureSize{picture.width, picture.height}) return true;
  Picture small;
  std::vector<std::uint64_t> sums;  // alpha-weighted red, green, blue and alpha of one row of cells
  std::vector<std::int64_t> columns, rows;
  try {
    small.pixels.resize(static_cast<std::size_t>(size.width * size.height));
    sums.resize(static_cast<std::size_t>(size.width) * 4);
    columns = CellBounds(picture.width, size.width);
    rows = CellBounds(picture.height, size.height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  small.width = static_cast<int>(size.width);
  small.height = static_cast<int>(size.height);
  small.hasTransparency = picture.hasTransparency;
  // ShownWidth keeps the file's own size even when the picture had already been scaled down once
  // before.
  small.sourceWidth = picture.ShownWidth();
  small.sourceHeight = picture.ShownHeight();
  for (std::int64_t cy = 0; cy < size.height; ++cy) {
    std::fill(sums.begin(), sums.end(), 0);
    for (std::int64_t y = rows[cy]; y < rows[cy + 1]; ++y) {
      for (std::int64_t cx = 0; cx < size.width; ++cx) {
        std::uint64_t* sum = &sums[static_cast<std::size_t>(cx) * 4];
        for (std::int64_t x = columns[cx]; x < columns[cx + 1]; ++x) {
          const std::uint32_t pixel = picture.At(static_cast<int>(x), static_cast<int>(y));
          const std::uint64_t alpha = pixel >> 24;
          sum[0] += alpha * ((pixel >> 16) & 0xFF);
          sum[1] += alpha * ((pixel >> 8) & 0xFF);
          sum[2] += alpha * (pixel & 0xFF);
          sum[3] += alpha;
        }
      }
    }
    for (std::int64_t cx = 0; cx < size.width; ++cx) {
      const std::uint64_t* sum = &sums[static_cast<std::size_t>(cx) * 4];
      const std::uint64_t count = static_cast<std::uint64_t>((rows[cy + 1] - rows[cy]) * (columns[cx + 1] - columns[cx]));
      std::uint32_t pixel = 0;
      // A cell whose pixels are all transparent stays 0.
      if (sum[3] > 0) {
        // Colour is divided by the alpha sum, but alpha by the pixel count. For example, one
        // opaque red pixel and one transparent pixel give pure red at alpha (255 + 1) / 2 = 128.
        const auto channel = [&](int i) { return static_cast<std::uint32_t>((sum[i] + sum[3] / 2) / sum[3]); };
        const auto alpha = static_cast<std::uint32_t>((sum[3] + count / 2) / count);
        pixel = alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
      }
      small.At(static_cast<int>(cx), static_cast<int>(cy)) = pixel;
    }
  }
  picture = std::move(small);
  return true;
}

}  // namespace fl
