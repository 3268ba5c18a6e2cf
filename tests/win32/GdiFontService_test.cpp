#include "platform/win32/display/GdiFontService.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fl {
namespace {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

TEST(GdiFontService, DrawsWhiteTextWhoseAlphaIsItsCoverage) {
  GdiFontService fonts;
  ASSERT_TRUE(fonts.CreateFont(3, "Arial", 20));
  ASSERT_TRUE(fonts.FontExists(3));
  const int em = MulDiv(20, ScreenDpi(), 72);

  const TextExtent extent = fonts.MeasureText(3, "Let it snow");
  // The cell of a Latin face is a little taller than its em.
  EXPECT_GE(extent.height, em);
  EXPECT_LE(extent.height, em * 3 / 2);
  EXPECT_GT(extent.width, 4 * em);
  EXPECT_GT(fonts.MeasureText(3, "Let it snow!!").width, extent.width);

  Picture picture;
  ASSERT_TRUE(fonts.RenderText(3, "Let it snow", picture));
  EXPECT_EQ(picture.width, extent.width);
  EXPECT_EQ(picture.height, extent.height);
  EXPECT_TRUE(picture.hasTransparency);
  ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(extent.width) * extent.height);
  int solid = 0, partial = 0, clear = 0;
  int top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.At(x, y);
      if (pixel == 0) {
        ++clear;
        continue;
      }
      ASSERT_EQ(pixel & 0x00FFFFFFu, 0x00FFFFFFu) << "glyphs are white";
      (pixel >> 24 == 0xFF ? solid : partial)++;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GT(solid, 0);
  EXPECT_GT(partial, 0) << "edges are anti-aliased";
  EXPECT_GT(clear, solid + partial) << "the background is transparent";
  // Capitals and ascenders ("L", "t") reach most of the em's height.
  EXPECT_GE(bottom - top + 1, em / 2);
}

TEST(GdiFontService, NothingForAMissingFontOrAnEmptyText) {
  GdiFontService fonts;
  Picture picture;
  EXPECT_EQ(fonts.MeasureText(1, "snow").width, 0);
  EXPECT_FALSE(fonts.RenderText(1, "snow", picture));
  ASSERT_TRUE(fonts.CreateFont(1, "Arial", 12));
  EXPECT_EQ(fonts.MeasureText(1, "").height, 0);
  EXPECT_FALSE(fonts.RenderText(1, "", picture));
  fonts.FreeFont(1);
  EXPECT_FALSE(fonts.FontExists(1));
  EXPECT_FALSE(fonts.CreateFont(2, "Arial", 0));
  EXPECT_FALSE(fonts.CreateFont(2, std::string(40, 'A'), 12)) << "longer than a face name can be";
}

}  // namespace
}  // namespace fl
