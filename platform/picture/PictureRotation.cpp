/*
 * Rotates by inverse mapping. RotateScaled visits every pixel of an output that is enlarged by pad
 * on each side and turns that pixel's centre back into the unrotated width x height rectangle.
 * When the point lands inside the rectangle, Sample takes a bilinear sample from the source
 * stretched to that rectangle.
 */
#include "platform/picture/PictureRotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fl {
namespace {

double Channel(std::uint32_t pixel, int shift) { return static_cast<double>((pixel >> shift) & 0xFF); }

// Bilinear sample at texel coordinates (texel centres at .5), edges clamped.
std::uint32_t Sample(const Picture& source, double u, double v) {
  const double fx = u - 0.5, fy = v - 0.5;
  const double x0f = std::floor(fx), y0f = std::floor(fy);
  const double wx = fx - x0f, wy = fy - y0f;
  auto clampX = [&](double x) { return std::clamp(static_cast<int>(x), 0, source.width - 1); };
  auto clampY = [&](double y) { return std::clamp(static_cast<int>(y), 0, source.height - 1); };
  // Clamping repeats the edge texels. For example, at u = 0.2, fx is -0.3 and the left neighbour
  // would be column -1, which is read as column 0.
  const int x0 = clampX(x0f), x1 = clampX(x0f + 1), y0 = clampY(y0f), y1 = clampY(y0f + 1);
  const std::uint32_t a = source.At(x0, y0), b = source.At(x1, y0), c = source.At(x0, y1), d = source.At(x1, y1);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double top = Channel(a, shift) * (1 - wx) + Channel(b, shift) * wx;
    const double bottom = Channel(c, shift) * (1 - wx) + Channel(d, shift) * wx;
    const double value = top * (1 - wy) + bottom * wy;
    // Each of the four bytes, alpha included, is interpolated on its own.
    out |= static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 255.0))) << shift;
  }
  return out;
}

}  // namespace

RotatedPicture RotateScaled(const Picture& source, int width, int height, int degrees) {
  RotatedPicture rotated;
  if (source.Empty() || width <= 0 || height <= 0 ||
      source.pixels.size() < static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height)) {
    return rotated;
  }
  // The remainder keeps the sign of degrees, so a negative angle turns counter-clockwise.
  const double radians = (degrees % 360) * std::numbers::pi / 180.0;
  const double cosine = std::cos(radians), sine = std::sin(radians);
  // For example, 100 x 50 at 90 degrees gives a reach of max(25, 50) = 50 and a pad of ceil(50 -
  // 25) = 25, so the output is 150 x 100.
  const double halfW = width / 2.0, halfH = height / 2.0;
  // Half the extent of the turned rectangle along each axis.
  const double reach = std::max(halfW * std::abs(cosine) + halfH * std::abs(sine),
                                halfW * std::abs(sine) + halfH * std::abs(cosine));
  // Less a hair: sin(90°) is not quite 1.
  const int pad = std::max(0, static_cast<int>(std::ceil(reach - std::min(halfW, halfH) - 1e-9)));
  Picture& out = rotated.picture;
  out.width = width + 2 * pad;
  out.height = height + 2 * pad;
  out.hasTransparency = true;
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  // These factors map the rectangle onto the source, so the source is stretched to width x height
  // before it is turned.
  const double scaleX = static_cast<double>(source.width) / width;
  const double scaleY = static_cast<double>(source.height) / height;
  for (int row = 0; row < out.height; ++row) {
    const double dy = row + 0.5 - pad - halfH;
    for (int column = 0; column < out.width; ++column) {
      const double dx = column + 0.5 - pad - halfW;
      // Back from the screen to the unturned rectangle (clockwise on screen).
      const double qx = dx * cosine + dy * sine + halfW;
      const double qy = -dx * sine + dy * cosine + halfH;
      // Pixels that are skipped keep the 0 they were given, which is fully transparent.
      if (qx < 0 || qx >= width || qy < 0 || qy >= height) continue;
      out.At(column, row) = Sample(source, qx * scaleX, qy * scaleY);
    }
  }
  rotated.pad = pad;
  return rotated;
}

}  // namespace fl
