// BMP files are built byte by byte, so these run wherever the decoders do.
#include <gtest/gtest.h>

#include "platform/picture/PictureDecoder.h"
#include "tests/picture/PictureFixtures.h"

namespace fl::test {
namespace {

TEST(BmpDecode, ReadsEveryLayoutOpaque) {
  const DecodeCase cases[] = {
      {"24-bit, rows bottom-up and padded",
       BuildBmp({2, 2, 24, 0, 40, {}, {}, {},
                 {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,  // bottom row: blue, white
                  0, 0, 0xFF, 0, 0xFF, 0, 0, 0}}),    // top row: red, green
       2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, false},
      {"32-bit: the fourth byte is not alpha",
       BuildBmp({2, 1, 32, 0, 40, {}, {}, {}, {0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x80}}), 2, 1,
       {0xFF302010, 0xFF605040}, false},
      {"top-down (negative height)",
       BuildBmp({1, -2, 24, 0, 40, {}, {}, {}, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}}), 1, 2, {0xFFFF0000, 0xFF0000FF},
       false},
      {"8-bit palette",
       BuildBmp({3, 1, 8, 0, 40, {0x000000, 0xFF8000, 0x0000FF}, {}, {}, {2, 1, 0, 0}}), 3, 1,
       {0xFF0000FF, 0xFFFF8000, 0xFF000000}, false},
      {"4-bit palette", BuildBmp({3, 1, 4, 0, 40, {0x111111, 0x222222, 0x333333}, {}, {}, {0x12, 0x00, 0, 0}}), 3,
       1, {0xFF222222, 0xFF333333, 0xFF111111}, false},
      {"1-bit, old core header", BuildBmp({3, 1, 1, 0, 12, {0x123456, 0xABCDEF}, {}, {}, {0b10100000, 0, 0, 0}}),
       3, 1, {0xFFABCDEF, 0xFF123456, 0xFFABCDEF}, false},
      {"RLE8 with runs, an absolute run and end codes",
       BuildBmp({4, 2, 8, 1, 40, {0x000000, 0xFF0000, 0x00FF00}, {}, {},
                 {4, 1, 0, 0,                 // bottom row: 4 x red, end of line
                  0, 3, 1, 2, 1, 0, 1, 2,     // top row: red, green, red (padded), 1 x green
                  0, 1}}),                    // end of picture
       4, 2, {0xFFFF0000, 0xFF00FF00, 0xFFFF0000, 0xFF00FF00, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
       false},
      {"16-bit 5-6-5 bit fields",
       BuildBmp({2, 1, 16, 3, 40, {}, {}, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07}}), 2, 1,
       {0xFFFF0000, 0xFF00FF00}, false},
      {"16-bit 5-5-5", BuildBmp({2, 1, 16, 0, 40, {}, {}, {}, {0x00, 0x7C, 0x1F, 0x00}}), 2, 1,
       {0xFFFF0000, 0xFF0000FF}, false},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

}  // namespace
}  // namespace fl::test
