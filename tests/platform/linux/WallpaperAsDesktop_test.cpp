/*
 * Tests WallpaperAsDesktop with a fake wallpaper source that names a 2x1 BMP, red then blue. Style
 * "0" must tile the picture, style "2" must stretch it, and a missing file must fall back to the
 * source's plain colour, or to no drawing when there is no colour.
 */
#include "platform/linux/WallpaperAsDesktop.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/picture/PictureDrawing.h"
#include "saver/BmpWriter.h"
#include "tests/fakes/FakeWallpaperSource.h"
#include "tests/fakes/TempFolder.h"

namespace fl {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

class WallpaperAsDesktopTest : public ::testing::Test {
 protected:
  // A 2 x 1 wallpaper file, red then blue, named by the setting.
  void SetUp() override {
    const std::string bytes = EncodeBmp(Picture{2, 1, {kRed, kBlue}}, 24);
    std::ofstream(folder_ / "wallpaper.bmp", std::ios::binary) << bytes;
    source_.path = folder_ / "wallpaper.bmp";
  }

  // The desktop drawn at width x 2 from a white start with the style text;
  // false when not drawn.
  bool Draw(std::string style, int width, Picture& desktop) {
    source_.style = std::move(style);
    // A fresh two-row picture filled with white, so any pixel the grabber leaves alone shows as
    // white.
    desktop = *CreatePicture(width, 2);
    std::fill(desktop.pixels.begin(), desktop.pixels.end(), kWhite);
    WallpaperAsDesktop grabber(source_);
    return grabber.Grab(desktop);
  }

  test::TempFolder folder_;
  test::FakeWallpaperSource source_;
};

TEST_F(WallpaperAsDesktopTest, StyleZeroTilesFromTheTopLeftCuttingTheLastTile) {
  Picture desktop;
  ASSERT_TRUE(Draw("0", 5, desktop));
  // Tiles of width 2 across 5 pixels give red, blue, red, blue, then a third tile cut off after
  // its red.
  const std::vector<std::uint32_t> row = {kRed, kBlue, kRed, kBlue, kRed};
  EXPECT_EQ(std::vector<std::uint32_t>(desktop.pixels.begin(), desktop.pixels.begin() + 5), row);
  EXPECT_EQ(std::vector<std::uint32_t>(desktop.pixels.begin() + 5, desktop.pixels.end()), row);
}

TEST_F(WallpaperAsDesktopTest, OtherStylesStretchOverTheWholeDesktop) {
  Picture desktop;
  ASSERT_TRUE(Draw("2", 8, desktop));
  for (int y = 0; y < 2; ++y) {
    // Only the ends are checked: stretched to 8 wide, the leftmost pixel must come from red and
    // the rightmost from blue.
    EXPECT_EQ(desktop.pixels[static_cast<std::size_t>(y * 8)], kRed);
    EXPECT_EQ(desktop.pixels[static_cast<std::size_t>(y * 8 + 7)], kBlue);
  }
}

TEST_F(WallpaperAsDesktopTest, WithoutAPictureThePlainColourElseNothing) {
  source_.path = folder_ / "missing.png";
  source_.colour = kGreen;
  Picture desktop;
  ASSERT_TRUE(Draw("2", 3, desktop));
  EXPECT_EQ(desktop.pixels, std::vector<std::uint32_t>(6, kGreen));

  source_.colour.reset();
  // With neither a picture nor a colour, Grab returns false and leaves the white fill in all six
  // pixels.
  EXPECT_FALSE(Draw("2", 3, desktop));
  EXPECT_EQ(desktop.pixels, std::vector<std::uint32_t>(6, kWhite));
}

}  // namespace
}  // namespace fl
