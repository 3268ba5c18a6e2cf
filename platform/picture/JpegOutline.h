#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace fl {

// What a JPEG file says of itself, read from its markers alone.
struct JpegOutline {
  int width = 0;
  int height = 0;
  // Start-of-scan markers: one for a baseline file, several for a progressive one.
  int scans = 0;
};

// Walks the segments of a JPEG file, skipping the coded data, up to the
// end-of-image marker or where the file breaks off; for decoders that cannot be
// given our limits and must not see a file that breaks them. Nothing when the
// file is no JPEG or has no frame header (or one of height 0, which only a
// later marker would set) before its first scan.
std::optional<JpegOutline> OutlineJpeg(std::span<const std::uint8_t> bytes);

}  // namespace fl
