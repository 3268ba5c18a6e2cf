/*
 * Reads one pixel of a surface row and returns it as opaque 0xAARRGGBB, widening 5- and 6-bit
 * channels to 8 bits with rounding.
 */
#include "platform/win32/display/D3d9Pixels.h"

#include <cstring>

namespace fl {
namespace {

// Rounded to the nearest of 0..255.
std::uint32_t Widen(std::uint32_t value, int bits) {
  const std::uint32_t top = (1u << bits) - 1;
  // For 5 bits top is 31: value 16 gives (4080 + 15) / 31 = 132, and value 31 gives 255.
  return (value * 255 + top / 2) / top;
}

std::uint32_t Opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

}  // namespace

std::optional<std::uint32_t> OpaquePixel(D3DFORMAT format, const std::uint8_t* row, int x) {
  switch (format) {
    case D3DFMT_X8R8G8B8: {
      std::uint32_t value = 0;
      std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
      return value | 0xFF000000u;  // the fourth byte is padding
    }
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5: {
      std::uint16_t value = 0;
      std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 2, sizeof value);
      if (format == D3DFMT_R5G6B5) return Opaque(Widen(value >> 11, 5), Widen(value >> 5 & 63, 6), Widen(value & 31, 5));
      // The top bit of X1R5G5B5 is dropped by the mask.
      return Opaque(Widen(value >> 10 & 31, 5), Widen(value >> 5 & 31, 5), Widen(value & 31, 5));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace fl
