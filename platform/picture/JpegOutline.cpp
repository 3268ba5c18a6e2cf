#include "platform/picture/JpegOutline.h"

#include <algorithm>

#include "platform/picture/PictureLimits.h"

namespace fl {
namespace {

constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(std::uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Start-of-frame markers of every coding: C0..CF but DHT (C4), JPG (C8) and DAC (CC).
bool StartsFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The position of the next marker's FF after coded data that starts at `at`:
// FF 00 is a coded FF and restart markers belong to the coded data.
std::size_t SkipCodedData(std::span<const std::uint8_t> bytes, std::size_t at) {
  for (; at + 1 < bytes.size(); ++at) {
    if (bytes[at] != 0xFF) continue;
    const std::uint8_t next = bytes[at + 1];
    if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) return at;
  }
  return bytes.size();
}

// The coefficient store of a frame header's components (at: its length
// field), rounded to whole sampling units as decoders allocate it.
std::int64_t CoefficientBytes(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t length,
                              std::int64_t width, std::int64_t height) {
  const std::size_t components = length >= 8 && at + 8 <= bytes.size() ? bytes[at + 7] : 0;
  if (components == 0 || length < 8 + 3 * components || at + 8 + 3 * components > bytes.size()) return 0;
  auto sampling = [&](std::size_t i, bool vertical) {
    const std::uint8_t factors = bytes[at + 8 + 3 * i + 1];
    return std::int64_t{vertical ? factors & 0x0F : factors >> 4};
  };
  std::int64_t largestH = 1, largestV = 1;
  for (std::size_t i = 0; i < components; ++i) {
    if (sampling(i, false) < 1 || sampling(i, false) > 4 || sampling(i, true) < 1 || sampling(i, true) > 4) return 0;
    largestH = std::max(largestH, sampling(i, false));
    largestV = std::max(largestV, sampling(i, true));
  }
  auto blocks = [](std::int64_t pixels, std::int64_t factor, std::int64_t largest) {
    const std::int64_t count = (pixels * factor + largest * 8 - 1) / (largest * 8);
    return (count + factor - 1) / factor * factor;
  };
  std::int64_t total = 0;
  for (std::size_t i = 0; i < components; ++i) {
    total += blocks(width, sampling(i, false), largestH) * blocks(height, sampling(i, true), largestV) * 128;
  }
  return total;
}

}  // namespace

std::optional<JpegOutline> OutlineJpeg(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) return std::nullopt;
  JpegOutline outline;
  bool framed = false;
  std::size_t at = 2;  // past the start-of-image marker
  while (at + 1 < bytes.size()) {
    if (bytes[at] != 0xFF) {
      at = SkipCodedData(bytes, at);  // stray bytes: on to the next marker
      continue;
    }
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    if (marker == kEndOfImage) break;
    if (StandsAlone(marker) || marker == 0x00) continue;
    if (at + 2 > bytes.size()) break;
    const std::size_t length = std::size_t{bytes[at]} << 8 | bytes[at + 1];
    if (length < 2) break;
    if (StartsFrame(marker) && !framed) {
      if (length < 8 || at + 7 > bytes.size()) return std::nullopt;
      outline.height = bytes[at + 3] << 8 | bytes[at + 4];
      outline.width = bytes[at + 5] << 8 | bytes[at + 6];
      outline.coefficientBytes = CoefficientBytes(bytes, at, length, outline.width, outline.height);
      framed = true;
    }
    at += length;
    if (marker == kStartOfScan) {
      if (!framed) return std::nullopt;
      ++outline.scans;
      at = SkipCodedData(bytes, at);
    }
  }
  if (!framed || outline.width == 0 || outline.height == 0) return std::nullopt;
  return outline;
}

bool JpegWithinLimits(const JpegOutline& outline, std::size_t fileBytes) {
  const std::int64_t pixels = std::int64_t{outline.width} * outline.height;
  return outline.scans <= kMaxJpegScans &&
         PictureDecodeAffordable(fileBytes, outline.width, outline.height, outline.DecoderBytes()) &&
         pixels <= static_cast<std::int64_t>(fileBytes) * kMaxPixelsPerCompressedByte;
}

}  // namespace fl
