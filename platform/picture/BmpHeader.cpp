#include "platform/picture/BmpHeader.h"

#include "platform/picture/PictureLimits.h"

namespace fl {
namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8;
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

// Every palette index a run-length stream names lies inside the palette: the
// stream is walked up to its end code or the end of the data (positions are
// the decoder's business). Some decoders would take an index beyond the
// palette for a colour of its own.
bool RleIndicesInPalette(std::span<const std::uint8_t> data, bool fourBit, std::uint64_t entries) {
  auto inPalette = [&](std::uint8_t value, std::size_t count) {
    if (!fourBit) return value < entries;
    return static_cast<std::uint64_t>(value >> 4) < entries && (count < 2 || static_cast<std::uint64_t>(value & 0x0F) < entries);
  };
  std::size_t at = 0;
  while (at + 1 < data.size()) {
    const std::uint8_t count = data[at];
    const std::uint8_t value = data[at + 1];
    at += 2;
    if (count > 0) {
      if (!inPalette(value, count)) return false;
      continue;
    }
    if (value == 0) continue;       // end of line
    if (value == 1) return true;    // end of picture
    if (value == 2) {               // move by the next two bytes
      at += 2;
      continue;
    }
    // An absolute run of `value` pixels, padded to a whole word.
    const std::size_t bytes = fourBit ? (value + 1u) / 2 : value;
    for (std::size_t i = 0; i < bytes && at + i < data.size(); ++i) {
      const std::size_t pixelsHere = fourBit && i == bytes - 1 && value % 2 == 1 ? 1 : 2;
      if (!inPalette(data[at + i], fourBit ? pixelsHere : 1)) return false;
    }
    at += (bytes + 1) / 2 * 2;
  }
  return true;
}

}  // namespace

bool BmpHeaderPlausible(std::span<const std::uint8_t> bytes) {
  const std::size_t size = bytes.size();
  if (size < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const std::uint32_t dataOffset = U32(bytes, 10);
  const std::uint32_t headerSize = U32(bytes, 14);
  switch (headerSize) {
    case 12: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return false;
  }
  if (size < 14 + std::size_t{headerSize}) return false;

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t coloursUsed = 0;
  if (headerSize == 12) {  // the old core header: 16-bit sizes, 3-byte palette entries
    width = U16(bytes, 18);
    height = U16(bytes, 20);
    bitsPerPixel = U16(bytes, 24);
  } else {
    width = static_cast<std::int32_t>(U32(bytes, 18));
    height = static_cast<std::int32_t>(U32(bytes, 22));
    bitsPerPixel = U16(bytes, 28);
    compression = U32(bytes, 30);
    coloursUsed = U32(bytes, 46);
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (!PictureSizeAllowed(width, height)) return false;

  switch (bitsPerPixel) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  // Run-length pictures are stored bottom-up only. In the 64-byte header of
  // the other operating system, 3 and 4 name codings we do not read.
  switch (compression) {
    case kRgb: break;
    case kRle8: if (bitsPerPixel != 8 || topDown) return false; break;
    case kRle4: if (bitsPerPixel != 4 || topDown) return false; break;
    case kBitFields:
      if ((bitsPerPixel != 16 && bitsPerPixel != 32) || headerSize == 64) return false;
      break;
    default: return false;
  }

  std::uint64_t tableEnd = 14 + std::uint64_t{headerSize};
  if (compression == kBitFields && headerSize == 40) tableEnd += 12;  // masks follow the header
  std::uint64_t entries = 0;
  if (bitsPerPixel <= 8) {
    const std::uint64_t fullPalette = std::uint64_t{1} << bitsPerPixel;
    entries = (coloursUsed == 0 || coloursUsed > fullPalette) ? fullPalette : coloursUsed;
    tableEnd += entries * (headerSize == 12 ? 3 : 4);
  }
  if (tableEnd > size || dataOffset < 14 + std::uint64_t{headerSize} || dataOffset >= size) return false;

  const std::uint64_t dataBytes = size - dataOffset;
  if (compression == kRle8 || compression == kRle4) {
    return width * height <= static_cast<std::int64_t>(dataBytes) * kMaxPixelsPerCompressedByte &&
           RleIndicesInPalette(bytes.subspan(dataOffset), compression == kRle4, entries);
  }
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
  return rowBytes * static_cast<std::uint64_t>(height) <= dataBytes;
}

}  // namespace fl
