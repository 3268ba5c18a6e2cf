/*
 * Checks RotateScaled on an 8 x 8 picture, red above and blue below, scaled to 40 x 40. At right
 * angles the size stays 40 and the bands land where a clockwise turn puts them. At 45 degrees
 * every side gains a pad of 9 and the corners stay transparent. An empty picture or a zero target
 * size gives an empty result.
 */
#include "platform/picture/PictureRotation.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

// Top half red, bottom half blue, opaque.
Picture TwoBands(int side) {
  Picture picture;
  picture.width = side;
  picture.height = side;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) picture.pixels.push_back(y < side / 2 ? 0xFFFF0000u : 0xFF0000FFu);
  }
  return picture;
}

TEST(RotateScaled, TurnsClockwiseAboutTheCentreWithRoomForTheCorners) {
  struct Case {
    int degrees;
    int pad;
    std::uint32_t left, right, top, bottom;  // just inside each edge's middle
  } cases[] = {
      {0, 0, 0, 0, 0xFFFF0000u, 0xFF0000FFu},
      {90, 0, 0xFF0000FFu, 0xFFFF0000u, 0, 0},  // the red top turns to the right
      {180, 0, 0, 0, 0xFF0000FFu, 0xFFFF0000u},
      {-90, 0, 0xFFFF0000u, 0xFF0000FFu, 0, 0},
      {45, 9, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const RotatedPicture turned = RotateScaled(TwoBands(8), 40, 40, c.degrees);
    ASSERT_EQ(turned.pad, c.pad);
    ASSERT_EQ(turned.picture.width, 40 + 2 * c.pad);
    // Sample points lie 2 pixels inside the edges of the unpadded 40-pixel square and at its
    // centre line, all shifted by pad.
    const int middle = 20 + c.pad, near = c.pad + 2, far = c.pad + 37;
    // A zero colour skips that edge: after a quarter turn, the top and bottom middles fall on the
    // boundary between the bands.
    if (c.left) {
      EXPECT_EQ(turned.picture.At(near, middle), c.left);
    }
    if (c.right) {
      EXPECT_EQ(turned.picture.At(far, middle), c.right);
    }
    if (c.top) {
      EXPECT_EQ(turned.picture.At(middle, near), c.top);
    }
    if (c.bottom) {
      EXPECT_EQ(turned.picture.At(middle, far), c.bottom);
    }
    if (c.pad) {
      EXPECT_EQ(turned.picture.At(0, 0), 0u);  // outside the turned square
    }
  }
  EXPECT_TRUE(RotateScaled(Picture{}, 10, 10, 30).picture.Empty());
  EXPECT_TRUE(RotateScaled(TwoBands(8), 0, 10, 30).picture.Empty());
}

}  // namespace
}  // namespace fl
