#pragma once
#include <d3d9.h>

#include <cstdint>
#include <optional>

namespace fl {

// Pixel x of a row in one of the display formats (X8R8G8B8, R5G6B5,
// X1R5G5B5) as opaque 0xAARRGGBB, the short channels widened to 0..255;
// nothing for any other format.
std::optional<std::uint32_t> OpaquePixel(D3DFORMAT format, const std::uint8_t* row, int x);

}  // namespace fl
