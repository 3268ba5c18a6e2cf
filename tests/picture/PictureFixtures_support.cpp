/*
 * Implements the shared picture fixtures. ExpectDecodes runs DecodePicture on a case's bytes and
 * compares its size, pixels and transparency flag. BuildBmp writes a BMP in little-endian order:
 * file header, info header, masks, palette, then pixel data, with the data offset computed before
 * anything is written. WriteTempFile stores bytes under a UTF-8 path and returns that path.
 */
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/picture/PictureDecoder.h"

namespace fl::test {

void ExpectDecodes(const DecodeCase& c) {
  SCOPED_TRACE(c.name);
  // ASSERT ends the check here when decoding fails, so the field comparisons below never read an
  // empty optional.
  std::optional<Picture> picture = DecodePicture(c.file);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, c.width);
  EXPECT_EQ(picture->height, c.height);
  EXPECT_EQ(picture->pixels, c.pixels);
  EXPECT_EQ(picture->hasTransparency, c.hasTransparency);
}

Bytes BuildBmp(const BmpLayout& layout) {
  Bytes out;
  // Writes the low byte first, as BMP fields are little-endian; only the low 16 bits of v are
  // kept.
  auto u16 = [&out](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  // Two halves, low first: u32(0x12345678) writes 78 56 34 12.
  auto u32 = [&u16](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  // A palette entry is 3 bytes with a 12-byte header and 4 bytes otherwise, and each mask is 4
  // bytes; 256 colours with a 40-byte header give 1024 bytes, so offset = 14 + 40 + 1024 = 1078.
  const std::uint32_t tables = static_cast<std::uint32_t>(layout.palette.size() * (layout.headerSize == 12 ? 3 : 4) +
                                                          layout.masks.size() * 4);
  const std::uint32_t offset = 14 + layout.headerSize + tables;
  out.push_back('B');
  out.push_back('M');
  u32(offset + static_cast<std::uint32_t>(layout.data.size()));
  u32(0);
  u32(offset);
  u32(layout.headerSize);
  if (layout.headerSize == 12) {
    // The 12-byte header has 16-bit width and height, so a negative height keeps only its low 16
    // bits (-1 becomes FF FF).
    u16(static_cast<std::uint32_t>(layout.width));
    u16(static_cast<std::uint32_t>(layout.height));
    u16(1);
    u16(static_cast<std::uint32_t>(layout.bitsPerPixel));
  } else {
    u32(static_cast<std::uint32_t>(layout.width));
    u32(static_cast<std::uint32_t>(layout.height));
    u16(1);
    u16(static_cast<std::uint32_t>(layout.bitsPerPixel));
    u32(layout.compression);
    u32(static_cast<std::uint32_t>(layout.data.size()));
    u32(0);
    u32(0);
    u32(layout.coloursUsed.value_or(static_cast<std::uint32_t>(layout.palette.size())));
    u32(0);
    // By this point 14 + 40 bytes are written; a larger headerSize is zero-filled up to its full
    // length so the offset computed above still points at the data.
    out.resize(14 + layout.headerSize, 0);
  }
  for (std::uint32_t mask : layout.masks) u32(mask);
  for (std::uint32_t rgb : layout.palette) {
    out.push_back(static_cast<std::uint8_t>(rgb));
    out.push_back(static_cast<std::uint8_t>(rgb >> 8));
    out.push_back(static_cast<std::uint8_t>(rgb >> 16));
    // The fourth, reserved byte is written only outside the 12-byte header, matching the 3-or-4
    // bytes counted in tables.
    if (layout.headerSize != 12) out.push_back(0);
  }
  out.insert(out.end(), layout.data.begin(), layout.data.end());
  return out;
}

std::string WriteTempFile(const std::string& folder, const std::string& name, const Bytes& bytes) {
  const std::string path = folder + "/" + name;
  // Paths are UTF-8, which a narrow path means only on some systems.
  const std::u8string utf8(path.begin(), path.end());
  // The stream is a temporary that closes at the end of this statement, so the file is complete by
  // the time the path is returned.
  std::ofstream(std::filesystem::path(utf8), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace fl::test
