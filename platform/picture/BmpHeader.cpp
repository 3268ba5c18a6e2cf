/*
 * Checks a BMP file's header and collects the layout the decoder needs: size, orientation, bits
 * per pixel, coding, channel masks and palette. Every offset the decoder will read is bounded
 * against the buffer here. The pixel data must be long enough for the stated size, or, for
 * run-length data, must not claim more pixels per byte than the limit allows.
 */
#include "platform/picture/BmpHeader.h"

#include "platform/picture/PictureLimits.h"

namespace fl {
namespace {

// Little-endian reads; every caller bounds at + 1 (or at + 3) by an earlier size check.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8;
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

void ReadMasks(std::span<const std::uint8_t> bytes, BmpHeader& header) {
  // For the larger header sizes, offset 54 falls inside the header itself.
  if (header.compression == kBmpBitFields) {  // right after the 40-byte part of the header
    for (std::size_t i = 0; i < 3; ++i) header.masks[i] = U32(bytes, 54 + 4 * i);
  } else if (header.bitsPerPixel == 16) {
    header.masks[0] = 0x7C00, header.masks[1] = 0x03E0, header.masks[2] = 0x001F;
  } else {
    header.masks[0] = 0xFF0000, header.masks[1] = 0xFF00, header.masks[2] = 0xFF;
  }
}

}  // namespace

std::optional<BmpHeader> ReadBmpHeader(std::span<const std::uint8_t> bytes) {
  const std::size_t size = bytes.size();
  // 26 bytes are enough to read the offset, the header size and the 12-byte header's fields.
  if (size < 26 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  BmpHeader header;
  header.dataOffset = U32(bytes, 10);
  const std::uint32_t headerSize = U32(bytes, 14);
  switch (headerSize) {
    case 12: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return std::nullopt;
  }
  // Every header field read below lies inside this length.
  if (size < 14 + std::size_t{headerSize}) return std::nullopt;

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t coloursUsed = 0;
  if (headerSize == 12) {  // the old core header: 16-bit sizes, 3-byte palette entries
    width = U16(bytes, 18);
    height = U16(bytes, 20);
    header.bitsPerPixel = U16(bytes, 24);
  } else {
    width = static_cast<std::int32_t>(U32(bytes, 18));
    height = static_cast<std::int32_t>(U32(bytes, 22));
    header.bitsPerPixel = U16(bytes, 28);
    header.compression = U32(bytes, 30);
    coloursUsed = U32(bytes, 46);
  }
  // A negative height marks rows stored from the top. For example, -100 gives height 100 with
  // topDown set.
  header.topDown = height < 0;
  if (header.topDown) height = -height;
  if (!PictureSizeAllowed(width, height)) return std::nullopt;
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);

  const std::uint32_t bits = header.bitsPerPixel;
  switch (bits) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: return std::nullopt;
  }
  // Run-length pictures are stored bottom-up only. In the 64-byte header of
  // the other operating system, 3 and 4 name codings we do not read.
  switch (header.compression) {
    case kBmpRgb: break;
    case kBmpRle8: if (bits != 8 || header.topDown) return std::nullopt; break;
    case kBmpRle4: if (bits != 4 || header.topDown) return std::nullopt; break;
    case kBmpBitFields:
      if ((bits != 16 && bits != 32) || headerSize == 64) return std::nullopt;
      break;
    default: return std::nullopt;
  }

  // tableEnd starts after the header and advances past masks and palette, so it can be checked
  // against the file size once.
  std::uint64_t tableEnd = 14 + std::uint64_t{headerSize};
  if (header.compression == kBmpBitFields && headerSize == 40) tableEnd += 12;  // masks follow the header
  const std::size_t paletteStart = tableEnd;
  const std::size_t entrySize = headerSize == 12 ? 3 : 4;
  if (bits <= 8) {
    const std::uint32_t fullPalette = 1u << bits;
    // For example, 4 bits with coloursUsed 0 or 20 gives 16 entries, while coloursUsed 5 gives 5.
    header.paletteEntries = (coloursUsed == 0 || coloursUsed > fullPalette) ? fullPalette : coloursUsed;
    tableEnd += std::uint64_t{header.paletteEntries} * entrySize;
  }
  // The data must start after the header and hold at least one byte.
  if (tableEnd > size || header.dataOffset < 14 + std::uint64_t{headerSize} || header.dataOffset >= size)
    return std::nullopt;

  const std::uint64_t dataBytes = size - header.dataOffset;
  if (header.compression == kBmpRle8 || header.compression == kBmpRle4) {
    if (width * height > static_cast<std::int64_t>(dataBytes) * kMaxPixelsPerCompressedByte) return std::nullopt;
  } else {
    // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 × 4 = 12 bytes.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (rowBytes * static_cast<std::uint64_t>(height) > dataBytes) return std::nullopt;
  }

  ReadMasks(bytes, header);
  for (std::uint32_t i = 0; i < header.paletteEntries; ++i) {
    // Entries are stored blue, green, red. Alpha is forced opaque.
    const std::size_t at = paletteStart + i * entrySize;
    header.palette[i] = 0xFF000000u | std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 1]} << 8 | bytes[at];
  }
  return header;
}

}  // namespace fl
