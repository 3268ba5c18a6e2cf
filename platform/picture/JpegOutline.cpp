#include "platform/picture/JpegOutline.h"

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

}  // namespace fl
