#pragma once
#include <cstdint>
#include <span>

namespace fl {

// True when the bytes are a BMP of a kind we read (header, bit depth and
// coding), within the size limits of PictureLimits.h, and whose pixel data can
// be there, and whose run-length codes name only colours of its palette:
// checked before any decoder sees the file.
bool BmpHeaderPlausible(std::span<const std::uint8_t> bytes);

}  // namespace fl
