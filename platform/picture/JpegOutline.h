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
  // The coefficients of the whole picture, which a decoder keeps when the
  // file has more than one scan: 2 bytes each, 64 per 8 x 8 block of every
  // component at its sampling. 0 when the frame header does not say.
  std::int64_t coefficientBytes = 0;

  // What a decoder holds beyond the picture: the coefficients of a file of
  // several scans, nothing for one of a single scan.
  std::int64_t DecoderBytes() const { return scans > 1 ? coefficientBytes : 0; }
};

// Walks the segments of a JPEG file, skipping the coded data, up to the
// end-of-image marker or where the file breaks off; for decoders that cannot be
// given our limits and must not see a file that breaks them. Nothing when the
// file is no JPEG or has no frame header (or one of height 0, which only a
// later marker would set) before its first scan.
std::optional<JpegOutline> OutlineJpeg(std::span<const std::uint8_t> bytes);

// The limits of PictureLimits.h for a JPEG file of fileBytes with this
// outline: its size, the cost of decoding it, its scans, and at most
// kMaxPixelsPerCompressedByte pixels per byte.
bool JpegWithinLimits(const JpegOutline& outline, std::size_t fileBytes);

}  // namespace fl
