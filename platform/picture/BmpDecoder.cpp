// BMP, decoded here for both systems: the format is simple enough that our own
// reader is the safest one, it writes every row straight into the picture (no
// second copy of the pixels, so a large file costs no more than its picture),
// and both builds give the same verdict on the same file.
#include <new>

#include "platform/picture/BmpHeader.h"
#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureLimits.h"

namespace fl {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// One field of a packed pixel widened to 8 bits by repeating its bits, so that
// a full 5- or 6-bit field gives 255; wider fields keep their top 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1u) == 0) ++shift;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u) != 0) ++bits;
  }
  std::uint32_t Of(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    std::uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8) return (value >> (bits - 8)) & 0xFF;
    std::uint32_t widened = 0;
    for (int filled = 0; filled < 8; filled += bits) widened = widened << bits | value;
    return (widened >> ((8 + bits - 1) / bits * bits - 8)) & 0xFF;
  }
};

std::uint32_t* RowOf(Picture& picture, const BmpHeader& layout, int storedRow) {
  const int y = layout.topDown ? storedRow : layout.height - 1 - storedRow;
  return picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
}

bool DecodeRows(std::span<const std::uint8_t> data, const BmpHeader& layout, Picture& picture) {
  const std::size_t rowBytes = (static_cast<std::size_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
  const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
  const std::uint32_t bits = layout.bitsPerPixel;
  for (int stored = 0; stored < layout.height; ++stored) {
    const std::uint8_t* source = data.data() + rowBytes * static_cast<std::size_t>(stored);
    std::uint32_t* row = RowOf(picture, layout, stored);
    for (int x = 0; x < layout.width; ++x) {
      if (bits <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        const std::uint32_t index = (source[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= layout.paletteEntries) return false;
        row[x] = layout.palette[index];
      } else if (bits == 24) {
        const std::uint8_t* p = source + 3 * static_cast<std::size_t>(x);
        row[x] = kOpaque | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
      } else {
        const std::uint8_t* p = source + bits / 8 * static_cast<std::size_t>(x);
        std::uint32_t packed = 0;
        for (std::uint32_t i = bits / 8; i-- > 0;) packed = packed << 8 | p[i];  // little-endian
        row[x] = kOpaque | red.Of(packed) << 16 | green.Of(packed) << 8 | blue.Of(packed);
      }
    }
  }
  return true;
}

// Run-length data: pixels a code puts outside the picture are dropped, pixels
// no code reaches keep the first palette colour, and the data must end with
// the end-of-picture code.
bool DecodeRuns(std::span<const std::uint8_t> data, const BmpHeader& layout, Picture& picture) {
  const bool fourBit = layout.compression == kBmpRle4;
  std::fill(picture.pixels.begin(), picture.pixels.end(), layout.palette[0]);
  std::int64_t x = 0;
  std::int64_t stored = 0;  // rows counted from the bottom
  auto put = [&](std::uint32_t index) {
    if (index >= layout.paletteEntries) return false;
    if (x >= 0 && x < layout.width && stored >= 0 && stored < layout.height)
      RowOf(picture, layout, static_cast<int>(stored))[x] = layout.palette[index];
    ++x;
    return true;
  };
  std::size_t at = 0;
  while (at + 1 < data.size()) {
    const std::uint8_t count = data[at];
    const std::uint8_t value = data[at + 1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) {
        const std::uint32_t index = fourBit ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value;
        if (!put(index)) return false;
      }
    } else if (value == 0) {
      x = 0;
      ++stored;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (at + 1 >= data.size()) return false;
      x += data[at];
      stored += data[at + 1];
      at += 2;
    } else {
      const std::size_t bytes = fourBit ? (value + 1u) / 2 : value;
      if (at + bytes > data.size()) return false;
      for (int i = 0; i < value; ++i) {
        const std::uint8_t byte = data[at + (fourBit ? i / 2 : i)];
        if (!put(fourBit ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte)) return false;
      }
      at += (bytes + 1) / 2 * 2;
    }
  }
  return false;
}

}  // namespace

std::optional<Picture> DecodeBmp(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxPictureFileBytes) return std::nullopt;
  const std::optional<BmpHeader> header = ReadBmpHeader(bytes);
  if (!header) return std::nullopt;
  const BmpHeader& layout = *header;
  if (!PictureDecodeAffordable(bytes.size(), layout.width, layout.height, 0)) return std::nullopt;
  Picture picture;
  try {
    picture.pixels.resize(static_cast<std::size_t>(layout.width) * layout.height);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  picture.width = layout.width;
  picture.height = layout.height;
  const std::span<const std::uint8_t> data = bytes.subspan(layout.dataOffset);
  const bool runs = layout.compression == kBmpRle8 || layout.compression == kBmpRle4;
  if (!(runs ? DecodeRuns(data, layout, picture) : DecodeRows(data, layout, picture))) return std::nullopt;
  return picture;
}

}  // namespace fl
