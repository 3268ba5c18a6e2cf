#include "platform/win32/display/SpriteQuads.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fl {
namespace {

void ExpectCorner(const QuadCorner& corner, float x, float y, const char* what) {
  EXPECT_NEAR(corner.x, x, 1e-4) << what;
  EXPECT_NEAR(corner.y, y, 1e-4) << what;
}

TEST(SpriteCorners, TurnClockwiseOnTheScreenAboutTheCentre) {
  // A 4 x 2 sprite at (10, 20): its centre is (12, 21).
  const Quad upright = SpriteCorners(10, 20, 4, 2, TurnOf(0));
  ExpectCorner(upright[0], 10, 20, "top-left");
  ExpectCorner(upright[2], 14, 22, "bottom-right");

  // A quarter turn clockwise takes the top-left corner to the top-right of the
  // turned shape: x = centre + half height, y = centre - half width.
  const Quad quarter = SpriteCorners(10, 20, 4, 2, TurnOf(90));
  ExpectCorner(quarter[0], 13, 19, "top-left turned");
  ExpectCorner(quarter[2], 11, 23, "bottom-right turned");

  // Whole turns and negative angles are the same as their remainders.
  const Quad around = SpriteCorners(10, 20, 4, 2, TurnOf(-270));
  for (std::size_t i = 0; i < 4; ++i) ExpectCorner(around[i], quarter[i].x, quarter[i].y, "-270");
  EXPECT_EQ(TurnOf(720).cosine, 1.0f);
  EXPECT_EQ(TurnOf(720).sine, 0.0f);
}

TEST(SpriteCorners, ATurnKeepsTheSidesLengths) {
  const Quad quad = SpriteCorners(0, 0, 17, 9, TurnOf(33));
  auto length = [&](std::size_t a, std::size_t b) {
    return std::hypot(quad[a].x - quad[b].x, quad[a].y - quad[b].y);
  };
  EXPECT_NEAR(length(0, 1), 17, 1e-3);
  EXPECT_NEAR(length(1, 2), 9, 1e-3);
}

TEST(OutsideOutput, OnlyQuadsWhollyBesideTheOutput) {
  struct Case {
    int x, y, size, angle;
    bool outside;
  };
  const Case cases[] = {
      {-10, 5, 10, 0, true},    // ends at the left edge
      {-9, 5, 10, 0, false},    // one column shows
      {100, 5, 10, 0, true},    // starts at the right edge of a 100-wide output
      {5, -20, 10, 0, true},    // above
      {-12, 5, 10, 45, false},  // the turned corner reaches in
      {-13, 5, 10, 45, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutsideOutput(SpriteCorners(c.x, c.y, c.size, c.size, TurnOf(c.angle)), 100, 50), c.outside)
        << c.x << "," << c.y << " at " << c.angle;
  }
}

}  // namespace
}  // namespace fl
