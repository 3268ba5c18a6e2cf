#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace fl {

inline constexpr std::uint32_t kBmpRgb = 0;
inline constexpr std::uint32_t kBmpRle8 = 1;
inline constexpr std::uint32_t kBmpRle4 = 2;
inline constexpr std::uint32_t kBmpBitFields = 3;

// What a BMP file's headers say of its pixels.
struct BmpHeader {
  int width = 0;
  int height = 0;
  bool topDown = false;
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t compression = kBmpRgb;
  std::uint32_t masks[3] = {};  // red, green, blue of 16- and 32-bit pixels
  std::uint32_t palette[256] = {};  // opaque 0xAARRGGBB
  std::uint32_t paletteEntries = 0;
  std::size_t dataOffset = 0;
};

// The headers of a BMP of a kind we read (header, bit depth and coding),
// within the size limits of PictureLimits.h, whose palette and pixel data can
// be there; nothing for any other file. Read before anything is allocated.
std::optional<BmpHeader> ReadBmpHeader(std::span<const std::uint8_t> bytes);

}  // namespace fl
