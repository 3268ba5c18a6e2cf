#include "platform/win32/display/D3d9Pixels.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fl {
namespace {

TEST(OpaquePixel, EveryDisplayFormatReadsAsOpaqueRgbAtFullRange) {
  struct Case {
    const char* what;
    D3DFORMAT format;
    std::uint32_t raw;
    std::uint32_t expected;
  } cases[] = {
      {"X8R8G8B8, padding byte not alpha", D3DFMT_X8R8G8B8, 0x00123456, 0xFF123456},
      {"R5G6B5 white", D3DFMT_R5G6B5, 0xFFFF, 0xFFFFFFFF},
      {"R5G6B5 red", D3DFMT_R5G6B5, 0xF800, 0xFFFF0000},
      {"R5G6B5 green", D3DFMT_R5G6B5, 0x07E0, 0xFF00FF00},
      {"R5G6B5 blue", D3DFMT_R5G6B5, 0x001F, 0xFF0000FF},
      {"X1R5G5B5 red, top bit padding", D3DFMT_X1R5G5B5, 0xFC00, 0xFFFF0000},
      {"X1R5G5B5 green", D3DFMT_X1R5G5B5, 0x03E0, 0xFF00FF00},
      {"X1R5G5B5 mid grey", D3DFMT_X1R5G5B5, 0x4210, 0xFF848484},
  };
  for (const Case& c : cases) {
    // The pixel second in its row, so that the pixel size counts.
    std::uint8_t row[8] = {};
    const std::size_t size = c.format == D3DFMT_X8R8G8B8 ? 4 : 2;
    std::memcpy(row + size, &c.raw, size);
    EXPECT_EQ(OpaquePixel(c.format, row, 1), c.expected) << c.what;
  }
  const std::uint8_t row[4] = {};
  EXPECT_FALSE(OpaquePixel(D3DFMT_A8, row, 0));
}

}  // namespace
}  // namespace fl
