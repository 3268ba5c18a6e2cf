#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace fl {

// What a PNG file says of itself, read from its chunk list alone.
struct PngOutline {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
  // An alpha channel, or a tRNS chunk before the pixel data.
  bool hasTransparency = false;
  // The file with only the chunks that make the picture (IHDR, PLTE, tRNS,
  // IDAT, IEND); empty when the file holds no others and can be read as it is.
  std::vector<std::uint8_t> pictureChunks;
};

// Checks a PNG against the limits of PictureLimits.h (the cost of decoding
// included) before a decoder that
// cannot be given those limits sees it: the size, the expansion of its pixel
// data, no unknown critical chunk, and the checksums of the chunks up to the
// end of the pixel data, as libpng checks them (a decoder that does not would
// show a damaged file that another refuses). A damaged critical chunk refuses
// the file; a damaged tRNS is dropped, as libpng drops it. Ancillary chunks
// (text, colour profiles, gamma) are dropped, so that no decoder inflates or
// applies them: pictures come out as their samples say, as libpng gives them
// by default; withPictureChunks false leaves pictureChunks empty for a caller
// that reads the file itself. A chunk cut short by the end of the file ends
// the list. Nothing when the file is not a PNG or breaks a limit.
std::optional<PngOutline> OutlinePng(std::span<const std::uint8_t> bytes, bool withPictureChunks = true);

}  // namespace fl
