// The checks made before a decoder that takes no limits sees a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "platform/picture/JpegOutline.h"
#include "platform/picture/PictureLimits.h"
#include "platform/picture/PngChunks.h"
#include "tests/picture/PictureFixtures.h"

namespace fl::test {
namespace {

// A whole chunk: length, type, data and checksum.
Bytes Chunk(const char* type, const Bytes& data) {
  // 12 extra bytes: 4 for the length, 4 for the type and 4 for the CRC.
  Bytes chunk;
  chunk.reserve(data.size() + 12);
  // The length is big-endian and counts only the data, not the type or CRC.
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(data.size() >> shift));
  for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::uint8_t>(type[i]));
  for (std::uint8_t byte : data) chunk.push_back(byte);
  // crc32(0, Z_NULL, 0) yields zlib's starting value; the CRC covers the type and data
  // (data.size() + 4 bytes from offset 4) but not the length.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk.data() + 4, static_cast<uInt>(data.size() + 4));
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(crc >> shift));
  return chunk;
}

Bytes Png(std::uint32_t width, std::uint32_t height, int colourType, std::initializer_list<Bytes> chunks) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // IHDR holds 13 bytes: big-endian width and height, bit depth 8, the colour type, and
  // compression, filter and interlace left at 0.
  Bytes header(13, 0);
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    header[4 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  header[8] = 8;
  header[9] = static_cast<std::uint8_t>(colourType);
  const Bytes ihdr = Chunk("IHDR", header);
  png.insert(png.end(), ihdr.begin(), ihdr.end());
  // Chunks are appended exactly as given, so a test can choose their order, leave out IEND, or add
  // none at all.
  for (const Bytes& chunk : chunks) png.insert(png.end(), chunk.begin(), chunk.end());
  return png;
}

Bytes ReadSeed(const char* name) {
  // Read relative to the working directory; a file that cannot be opened gives an empty vector.
  std::ifstream in(std::string("../fuzz/corpus/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HasChunk(const Bytes& png, const char* type) {
  // Looks for the four letters anywhere in the bytes, chunk data included, not only at chunk
  // boundaries.
  return std::search(png.begin(), png.end(), type, type + 4) != png.end();
}

TEST(PngOutline, KeepsOnlyThePictureChunksAndSeesTransparency) {
  const Bytes idat = Chunk("IDAT", Bytes(64, 1));
  const Bytes iend = Chunk("IEND", {});
  const Bytes trns = Chunk("tRNS", {0, 0, 0, 0, 0, 0});

  std::optional<PngOutline> plain = OutlinePng(Png(4, 4, 2, {idat, iend}));
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->width, 4u);
  EXPECT_FALSE(plain->hasTransparency);
  // With only IDAT and IEND after IHDR, nothing is dropped and pictureChunks stays empty.
  EXPECT_TRUE(plain->pictureChunks.empty()) << "nothing to drop: the file is read as it is";

  // gAMA, zTXt and tIME are ancillary chunks that the outline drops, and tRNS comes before IDAT
  // here.
  const Bytes withExtras = Png(4, 4, 2, {Chunk("gAMA", {0, 0, 0xB1, 0x8F}), trns, Chunk("zTXt", Bytes(100, 'z')), idat,
                                         Chunk("tIME", Bytes(7, 0)), iend});
  std::optional<PngOutline> kept = OutlinePng(withExtras);
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(kept->hasTransparency);
  // The rewrite keeps the same IHDR followed by tRNS, IDAT and IEND, in their original order.
  EXPECT_EQ(kept->pictureChunks, Png(4, 4, 2, {trns, idat, iend}));

  std::optional<PngOutline> late = OutlinePng(Png(4, 4, 2, {idat, trns, iend}));
  ASSERT_TRUE(late.has_value());
  EXPECT_FALSE(late->hasTransparency) << "a tRNS after the pixel data does not count";
  EXPECT_FALSE(HasChunk(late->pictureChunks, "tRNS"));

  // Colour type 6 is RGB with alpha, so transparency needs no tRNS.
  std::optional<PngOutline> alpha = OutlinePng(Png(4, 4, 6, {idat, iend}));
  ASSERT_TRUE(alpha.has_value());
  EXPECT_TRUE(alpha->hasTransparency);
}

TEST(PngOutline, RefusesWhatBreaksTheLimits) {
  const Bytes idat = Chunk("IDAT", Bytes(64, 1));
  const Bytes iend = Chunk("IEND", {});
  Bytes notPng = Png(4, 4, 2, {idat, iend});
  // Byte 1 is the 'P' of the signature.
  notPng[1] = 'Q';
  Bytes cutHeader = Png(4, 4, 2, {});
  // 8 signature bytes, then 4 length and 4 type bytes, then only 4 of IHDR's 13 bytes: the width
  // alone.
  cutHeader.resize(20);
  const std::pair<const char*, Bytes> cases[] = {
      {"not a PNG", notPng},
      {"17000 pixels wide", Png(17000, 1, 2, {idat, iend})},
      {"8000 x 4000 from a few bytes", Png(8000, 4000, 2, {idat, iend})},
      {"colour type 5", Png(4, 4, 5, {idat, iend})},
      {"an unknown critical chunk", Png(4, 4, 2, {Chunk("ABCD", {1}), idat, iend})},
      {"an oversized palette", Png(4, 4, 3, {Chunk("PLTE", Bytes(kMaxPngChunkBytes + 3, 0)), idat, iend})},
      {"the header only, cut", cutHeader},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(OutlinePng(file).has_value());
  }
}

TEST(JpegOutline, ReadsTheFrameSizeAndCountsTheScans) {
  std::optional<JpegOutline> baseline = OutlineJpeg(ReadSeed("jpeg/colour.jpg"));
  ASSERT_TRUE(baseline.has_value());
  EXPECT_EQ(baseline->width, 16);
  EXPECT_EQ(baseline->height, 16);
  EXPECT_EQ(baseline->scans, 1);
  std::optional<JpegOutline> progressive = OutlineJpeg(ReadSeed("jpeg/progressive.jpg"));
  ASSERT_TRUE(progressive.has_value());
  EXPECT_EQ(progressive->width, 16);
  EXPECT_EQ(progressive->height, 8);
  EXPECT_GT(progressive->scans, 5);

  // Many empty scans in a few bytes, as a hostile file would have them.
  Bytes many{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00};
  for (int i = 0; i < kMaxJpegScans + 10; ++i) {
    // An SOS of length 8 for component 1 over coefficients 0 to 63, then one entropy byte and FF
    // 00, which is a stuffed byte and not a marker.
    const std::uint8_t scan[] = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0xFF, 0x00};
    many.insert(many.end(), std::begin(scan), std::end(scan));
  }
  std::optional<JpegOutline> hostile = OutlineJpeg(many);
  ASSERT_TRUE(hostile.has_value());
  // Scans past kMaxJpegScans are still counted, not cut off.
  EXPECT_EQ(hostile->scans, kMaxJpegScans + 10);

  Bytes noFrame = many;
  // Erasing bytes 2 to 15 removes the whole 13-byte SOF0 segment, leaving SOI followed directly by
  // scans.
  noFrame.erase(noFrame.begin() + 2, noFrame.begin() + 15);
  // Refused files: SOI with a lone FF, scans with no frame, and a frame header cut after the
  // height field (9 bytes).
  for (const Bytes& file : {Bytes{0xFF, 0xD8, 0xFF}, noFrame, Bytes(many.begin(), many.begin() + 9)}) {
    EXPECT_FALSE(OutlineJpeg(file).has_value());
  }
}

// A JPEG of markers only: a frame header of the given coding and components
// ((horizontal << 4 | vertical) sampling each), then `scans` empty scans.
Bytes JpegHeaders(std::uint8_t frameMarker, int width, int height, std::initializer_list<std::uint8_t> sampling,
                  int scans) {
  // The segment length is 8 (2 length, 1 precision, 2 height, 2 width, 1 count) plus 3 bytes per
  // component.
  Bytes file{0xFF, 0xD8, 0xFF, frameMarker, 0, static_cast<std::uint8_t>(8 + 3 * sampling.size()), 8,
             static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
             static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
             static_cast<std::uint8_t>(sampling.size())};
  std::uint8_t id = 1;
  for (std::uint8_t factors : sampling) file.insert(file.end(), {id++, factors, 0});
  // Each scan names component 1 only and carries no entropy data; EOI closes the file.
  for (int i = 0; i < scans; ++i) file.insert(file.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
  file.insert(file.end(), {0xFF, 0xD9});
  return file;
}

TEST(JpegOutline, CostsTheCoefficientsAFileOfSeveralScansKeeps) {
  constexpr std::uint8_t kBaseline = 0xC0, kProgressive = 0xC2;
  constexpr std::size_t kMegabyte = 1000 * 1000;
  struct Case {
    const char* name;
    Bytes file;
    std::size_t fileBytes;  // as the decoder would be handed it
    std::int64_t coefficientBytes;
    bool withinLimits;
  };
  // Blocks of 8 x 8 coefficients at 2 bytes each are 128 bytes. For 8K 4:2:0, luma has 960 x 540 =
  // 518400 blocks and each chroma plane 480 x 270 = 129600, giving 777600 in all. For 16000 x
  // 2500, 2500 / 8 rounds up to 313.
  const Case cases[] = {
      {"16 x 16, 4:2:0: four luma blocks and one of each chroma", JpegHeaders(kProgressive, 16, 16, {0x22, 0x11, 0x11}, 3),
       4096, 6 * 128, true},
      {"17 x 9, 4:4:4: partial blocks count whole", JpegHeaders(kProgressive, 17, 9, {0x11, 0x11, 0x11}, 3), 4096,
       3 * 6 * 128, true},
      {"an 8K progressive photo, 4:2:0", JpegHeaders(kProgressive, 7680, 4320, {0x22, 0x11, 0x11}, 10),
       12 * kMegabyte, 777600 * 128, true},
      {"an 8K progressive picture, 4:4:4", JpegHeaders(kProgressive, 7680, 4320, {0x11, 0x11, 0x11}, 10),
       12 * kMegabyte, 3 * 518400 * 128ll, false},
      {"the same in one scan keeps no coefficients", JpegHeaders(kBaseline, 7680, 4320, {0x11, 0x11, 0x11}, 1),
       12 * kMegabyte, 3 * 518400 * 128ll, true},
      {"40 million pixels from a 110 MB file", JpegHeaders(kBaseline, 16000, 2500, {0x11, 0x11, 0x11}, 1),
       110 * kMegabyte, 3 * 2000 * 313 * 128ll, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<JpegOutline> outline = OutlineJpeg(c.file);
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->coefficientBytes, c.coefficientBytes);
    // coefficientBytes is reported whatever the scan count; only JpegWithinLimits, given the file
    // size as well, tells a single baseline scan apart from a progressive file.
    EXPECT_EQ(JpegWithinLimits(*outline, c.fileBytes), c.withinLimits);
  }
}

}  // namespace
}  // namespace fl::test
