/*
 * Checks that registering bytes under an id replaces whatever the id held, that bytes which do not
 * decode leave the id with no picture, and that empty bytes register nothing.
 */
#include "platform/picture/ImageRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "saver/BmpWriter.h"

namespace fl {
namespace {

std::vector<std::uint8_t> BmpOf(int width, int height, std::uint32_t colour) {
  // Makes real BMP bytes through the program's own 24-bit writer, so the registry gets something
  // decodable.
  const std::string bytes = EncodeBmp(Picture{width, height, std::vector<std::uint32_t>(width * height, colour)}, 24);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

TEST(ImageRegistry, TheLaterRegistrationWinsAndUndecodableBytesLeaveTheIdEmpty) {
  ImageRegistry images;
  const auto first = BmpOf(3, 2, 0xFFFF0000u);
  const auto second = BmpOf(5, 4, 0xFF0000FFu);
  // Starts with the BMP signature but is far too short to be a picture.
  const std::vector<std::uint8_t> garbage = {'B', 'M', 0x10, 0x00, 0x7F, 0x42};

  images.RegisterBytes(4, first);
  images.RegisterBytes(4, second);
  const Picture* picture = images.Find(4);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 5);
  EXPECT_EQ(picture->At(0, 0), 0xFF0000FFu);

  // Even a good picture decoded before is gone once bad bytes replace it.
  images.RegisterBytes(4, garbage);
  EXPECT_EQ(images.Find(4), nullptr);
  EXPECT_FALSE(images.Exists(4));
  images.RegisterBytes(9, std::span<const std::uint8_t>());
  EXPECT_FALSE(images.Exists(9));
  EXPECT_FALSE(images.Exists(10));
}

}  // namespace
}  // namespace fl
