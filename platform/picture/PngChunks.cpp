#include "platform/picture/PngChunks.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <zlib.h>

#include "platform/picture/PictureLimits.h"

namespace fl {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian32(const std::uint8_t* at) {
  return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

bool Named(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// The chunk's type and data against its stored CRC-32.
bool ChecksumMatches(const std::uint8_t* chunk, std::uint32_t length) {
  const uLong computed = crc32(crc32(0L, Z_NULL, 0), chunk + 4, static_cast<uInt>(length) + 4);
  return computed == BigEndian32(chunk + 8 + length);
}

int Channels(int colourType) {
  switch (colourType) {
    case 0: return 1;  // grey
    case 2: return 3;  // RGB
    case 3: return 1;  // palette
    case 4: return 2;  // grey and alpha
    case 6: return 4;  // RGBA
    default: return 0;
  }
}

// The header's fields within what the format allows and our limits.
bool HeaderAllowed(const PngOutline& outline, std::size_t fileSize) {
  const int channels = Channels(outline.colourType);
  // A decoder may be handed a second copy of the file without its extra chunks.
  const auto copyOfTheFile = static_cast<std::int64_t>(fileSize);
  if (channels == 0 || !PictureDecodeAffordable(fileSize, outline.width, outline.height, copyOfTheFile)) return false;
  switch (outline.bitDepth) {
    case 1: case 2: case 4: case 8: case 16: break;
    default: return false;
  }
  const std::uint64_t filteredRowBytes = (std::uint64_t{outline.width} * outline.bitDepth * channels + 7) / 8 + 1;
  return filteredRowBytes * outline.height <= fileSize * static_cast<std::uint64_t>(kMaxPngExpansion);
}

}  // namespace

std::optional<PngOutline> OutlinePng(std::span<const std::uint8_t> bytes, bool withPictureChunks) {
  const std::size_t size = bytes.size();
  if (size < 8 + 12 + 13 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
  const std::uint8_t* header = bytes.data() + 8;
  if (BigEndian32(header) != 13 || !Named(header + 4, "IHDR")) return std::nullopt;
  PngOutline outline;
  outline.width = BigEndian32(header + 8);
  outline.height = BigEndian32(header + 12);
  outline.bitDepth = header[16];
  outline.colourType = header[17];
  if (!HeaderAllowed(outline, size)) return std::nullopt;
  outline.hasTransparency = (outline.colourType & 4) != 0;

  // Spans of the file to keep; one span while nothing is dropped.
  std::vector<std::pair<std::size_t, std::size_t>> kept{{0, 8}};
  bool dropped = false;
  bool seenPixels = false;
  std::size_t at = 8;
  while (at < size) {
    if (size - at < 8) {  // a cut chunk header: the decoder sees the cut as it is
      kept.emplace_back(at, size - at);
      break;
    }
    const std::uint32_t length = BigEndian32(bytes.data() + at);
    const std::uint8_t* type = bytes.data() + at + 4;
    if (length > 0x7FFFFFFFu) return std::nullopt;
    const std::size_t whole = std::min<std::size_t>(std::size_t{length} + 12, size - at);
    const bool critical = (type[0] & 0x20) == 0;
    const bool isPixels = Named(type, "IDAT");
    // What follows the pixel data is never read by libpng; a chunk cut short
    // fails in any decoder on its own.
    const bool checked = (!seenPixels || isPixels) && whole == std::size_t{length} + 12;
    const bool intact = !checked || ChecksumMatches(bytes.data() + at, length);
    bool keep = false;
    if (isPixels) {
      seenPixels = true;
      keep = true;
    } else if (Named(type, "IHDR") || Named(type, "PLTE") || Named(type, "IEND")) {
      keep = true;
    } else if (Named(type, "tRNS")) {
      // libpng ignores a tRNS after the pixel data.
      keep = !seenPixels && intact;
      outline.hasTransparency |= keep;
    } else if (critical) {
      return std::nullopt;
    }
    if (critical && !intact) return std::nullopt;
    if (keep) {
      if (!Named(type, "IDAT") && length > kMaxPngChunkBytes) return std::nullopt;
      if (!dropped && kept.size() == 1)
        kept.front().second = at + whole;
      else
        kept.emplace_back(at, whole);
    } else {
      dropped = true;
    }
    at += whole;
    if (Named(type, "IEND")) break;
  }
  if (!dropped || !withPictureChunks) return outline;
  try {
    std::size_t total = 0;
    for (const auto& span : kept) total += span.second;
    outline.pictureChunks.reserve(total);
    for (const auto& [from, count] : kept)
      outline.pictureChunks.insert(outline.pictureChunks.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return outline;
}

}  // namespace fl
