/*
 * Encodes a picture as an uncompressed BMP in memory and writes it through the platform file
 * system. EncodeBmp builds the 14-byte file header and the 40-byte info header, then copies the
 * pixel rows bottom-up, each padded to a multiple of four bytes. WriteBmpFile adds only the file
 * write. Every refusal comes back as an empty string, which WriteBmpFile turns into false.
 */
#include "saver/BmpWriter.h"

#include <cstdint>

#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace fl {
namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;

void PutU16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The low half goes first, so all fields come out little-endian, as BMP stores them.
void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

std::string EncodeBmp(const Picture& picture, int bitsPerPixel) {
  if (bitsPerPixel != 24 && bitsPerPixel != 32) return std::string();
  // A pixel vector shorter than width x height would make the row copy read past its end.
  if (picture.Empty() ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return std::string();
  const std::uint64_t bytesPerPixel = static_cast<std::uint64_t>(bitsPerPixel) / 8;
  // Rows are padded to four bytes. For example, width 3 at 24 bits gives 9 bytes, rounded up to
  // 12.
  const std::uint64_t rowSize = (picture.width * bytesPerPixel + 3) / 4 * 4;
  const std::uint64_t imageSize = rowSize * static_cast<std::uint64_t>(picture.height);
  // The file size field is 32 bits wide, so any image whose total would not fit is refused.
  if (kHeadersSize + imageSize > UINT32_MAX) return std::string();

  std::string out;
  out.reserve(static_cast<std::size_t>(kHeadersSize + imageSize));
  out += "BM";
  PutU32(out, static_cast<std::uint32_t>(kHeadersSize + imageSize));
  PutU16(out, 0);
  PutU16(out, 0);
  PutU32(out, kHeadersSize);

  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(picture.width));
  PutU32(out, static_cast<std::uint32_t>(picture.height));  // positive: rows bottom-up
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint32_t>(bitsPerPixel));
  PutU32(out, 0);  // no compression
  PutU32(out, static_cast<std::uint32_t>(imageSize));
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);

  // Row by row into the reserved buffer; the padding stays zero.
  const std::size_t headers = out.size();
  out.resize(static_cast<std::size_t>(kHeadersSize + imageSize), '\0');
  const std::size_t step = static_cast<std::size_t>(bytesPerPixel);
  // Output row 0 is the bottom picture row, which matches the positive height written in the
  // header.
  for (int y = picture.height - 1, row = 0; y >= 0; --y, ++row) {
    char* target = out.data() + headers + static_cast<std::size_t>(row) * static_cast<std::size_t>(rowSize);
    const std::uint32_t* source = &picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)];
    for (int x = 0; x < picture.width; ++x, target += step) {
      const std::uint32_t pixel = source[x];
      target[0] = static_cast<char>(pixel & 0xFF);
      target[1] = static_cast<char>((pixel >> 8) & 0xFF);
      target[2] = static_cast<char>((pixel >> 16) & 0xFF);
      // Only the 32-bit form keeps the top byte; at 24 bits it is dropped.
      if (step == 4) target[3] = static_cast<char>(pixel >> 24);
    }
  }
  return out;
}

bool WriteBmpFile(const std::string& path, const Picture& picture, int bitsPerPixel) {
  const std::string bytes = EncodeBmp(picture, bitsPerPixel);
  if (bytes.empty() || Sys().files == nullptr) return false;
  return Sys().files->WriteFile(path, bytes);
}

// Any depth up to 24, including 16 or less, is written as 24-bit. Anything deeper is written as
// 32-bit.
int BmpBitsForDepth(int depth) { return depth <= 24 ? 24 : 32; }

}  // namespace fl
