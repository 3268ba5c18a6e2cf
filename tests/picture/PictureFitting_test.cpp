// Pictures larger than a screen needs, scaled down as they are decoded.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureFitting.h"
#include "tests/picture/PictureFixtures.h"

namespace fl::test {
namespace {

Bytes ReadSeed(const char* name) {
  std::ifstream in(std::string("../fuzz/corpus/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PictureFitting, KeepsTheProportionsWithinThePixelsAllowed) {
  struct Case {
    std::int64_t width, height, fit;
    PictureSize expected;
  };
  const Case cases[] = {
      {6000, 4000, 3840 * 2160, {3527, 2351}},
      {16384, 2441, 3840 * 2160, {7461, 1111}},
      {16000, 1, 100, {100, 1}},  // a side never drops below one pixel
      {1, 16000, 100, {1, 100}},
      {640, 480, 3840 * 2160, {640, 480}},  // fits already
      {640, 480, 0, {640, 480}},            // no limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " in " << c.fit);
    const PictureSize size = FittedSize(c.width, c.height, c.fit);
    EXPECT_EQ(size, c.expected);
    if (c.fit > 0) {
      EXPECT_LE(size.width * size.height, c.fit);
    }
  }
}

TEST(PictureFitting, AveragesWhatEachPixelCoversWithoutTheColourOfClearPixels) {
  Picture picture{4, 2, {0xFFFF0000u, 0x0000FF00u, 0xFF0000FFu, 0xFF0000FFu,  //
                         0xFFFF0000u, 0x0000FF00u, 0xFF0000FFu, 0xFF0000FFu},
                  true};
  ASSERT_TRUE(ShrinkToFit(picture, 2));
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.height, 1);
  // Left: two red pixels and two clear green ones give half-covered red.
  EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{0x80FF0000u, 0xFF0000FFu}));
  EXPECT_EQ(picture.ShownWidth(), 4) << "shown at the size the file gives";
  EXPECT_EQ(picture.ShownHeight(), 2);
  EXPECT_TRUE(picture.hasTransparency);
}

// Each decoder, through whatever scaling it has, gives the fitted size and
// remembers the file's.
TEST(PictureFitting, EveryFormatDecodesToTheFittedSize) {
  struct Case {
    const char* seed;
    std::int64_t fit;
    int width, height, shownWidth, shownHeight;
  };
  const Case cases[] = {
      {"png/interlaced-rgb.png", 6, 2, 2, 5, 5},
      {"png/rgba.png", 1, 1, 1, 2, 2},
      {"jpeg/colour.jpg", 64, 8, 8, 16, 16},
      {"bmp/24bit.bmp", 1, 1, 1, 2, 2},
      {"bmp/24bit.bmp", 0, 2, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const std::optional<Picture> picture = DecodePicture(ReadSeed(c.seed), c.fit);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    EXPECT_EQ(picture->pixels.size(), static_cast<std::size_t>(c.width) * c.height);
    EXPECT_EQ(picture->ShownWidth(), c.shownWidth);
    EXPECT_EQ(picture->ShownHeight(), c.shownHeight);
  }
  // Red, green, blue and white, averaged.
  EXPECT_EQ(DecodePicture(ReadSeed("bmp/24bit.bmp"), 1)->pixels, std::vector<std::uint32_t>{0xFF808080u});
}

}  // namespace
}  // namespace fl::test
