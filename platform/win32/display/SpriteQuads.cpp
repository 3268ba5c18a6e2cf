/*
 * Geometry for sprites drawn as four corners turned about their centre. TurnOf gives an angle's
 * cosine and sine, exact for right angles; SpriteCorners turns the rectangle's corners by it;
 * OutsideOutput tests the turned quad's bounding box against the output area.
 */
#include "platform/win32/display/SpriteQuads.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fl {

Turn TurnOf(int degrees) {
  // Brings negative angles into range: -90 gives 270, hence exactly {0, -1}, with no rounding
  // error from cos and sin.
  switch (((degrees % 360) + 360) % 360) {
    case 0: return {1, 0};
    case 90: return {0, 1};
    case 180: return {-1, 0};
    case 270: return {0, -1};
    default: break;
  }
  const double radians = degrees * std::numbers::pi / 180.0;
  return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

Quad SpriteCorners(int x, int y, int width, int height, Turn turn) {
  const float halfWidth = static_cast<float>(width) / 2;
  const float halfHeight = static_cast<float>(height) / 2;
  const float centreX = static_cast<float>(x) + halfWidth;
  const float centreY = static_cast<float>(y) + halfHeight;
  const std::array<QuadCorner, 4> offsets = {
      QuadCorner{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
  Quad quad;
  for (std::size_t i = 0; i < quad.size(); ++i) {
    const QuadCorner& offset = offsets[i];
    // With turn {0, 1} (90 degrees), offset (-w/2, -h/2) goes to (centreX + h/2, centreY - w/2).
    quad[i] = {centreX + offset.x * turn.cosine - offset.y * turn.sine,
               centreY + offset.x * turn.sine + offset.y * turn.cosine};
  }
  return quad;
}

bool OutsideOutput(const Quad& quad, int width, int height) {
  const auto [left, right] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
  const auto [top, bottom] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
  // A box that only touches an edge counts as outside: right equal to 0 covers no column.
  return right <= 0 || bottom <= 0 || left >= static_cast<float>(width) || top >= static_cast<float>(height);
}

}  // namespace fl
