// The checks made before a decoder that takes no limits sees a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/picture/JpegOutline.h"
#include "platform/picture/PictureLimits.h"
#include "platform/picture/PngChunks.h"
#include "tests/picture/PictureFixtures.h"

namespace fl::test {
namespace {

// Chunk lengths and types; CRCs are not checked here, so they are left zero.
Bytes Chunk(const char* type, const Bytes& data) {
  Bytes chunk;
  chunk.reserve(data.size() + 12);
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(data.size() >> shift));
  for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::uint8_t>(type[i]));
  for (std::uint8_t byte : data) chunk.push_back(byte);
  for (int i = 0; i < 4; ++i) chunk.push_back(0);
  return chunk;
}

Bytes Png(std::uint32_t width, std::uint32_t height, int colourType, std::initializer_list<Bytes> chunks) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header(13, 0);
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    header[4 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  header[8] = 8;
  header[9] = static_cast<std::uint8_t>(colourType);
  const Bytes ihdr = Chunk("IHDR", header);
  png.insert(png.end(), ihdr.begin(), ihdr.end());
  for (const Bytes& chunk : chunks) png.insert(png.end(), chunk.begin(), chunk.end());
  return png;
}

Bytes ReadSeed(const char* name) {
  std::ifstream in(std::string("../fuzz/corpus/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HasChunk(const Bytes& png, const char* type) {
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
  EXPECT_TRUE(plain->pictureChunks.empty()) << "nothing to drop: the file is read as it is";

  const Bytes withExtras = Png(4, 4, 2, {Chunk("gAMA", {0, 0, 0xB1, 0x8F}), trns, Chunk("zTXt", Bytes(100, 'z')), idat,
                                         Chunk("tIME", Bytes(7, 0)), iend});
  std::optional<PngOutline> kept = OutlinePng(withExtras);
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(kept->hasTransparency);
  EXPECT_EQ(kept->pictureChunks, Png(4, 4, 2, {trns, idat, iend}));

  std::optional<PngOutline> late = OutlinePng(Png(4, 4, 2, {idat, trns, iend}));
  ASSERT_TRUE(late.has_value());
  EXPECT_FALSE(late->hasTransparency) << "a tRNS after the pixel data does not count";
  EXPECT_FALSE(HasChunk(late->pictureChunks, "tRNS"));

  std::optional<PngOutline> alpha = OutlinePng(Png(4, 4, 6, {idat, iend}));
  ASSERT_TRUE(alpha.has_value());
  EXPECT_TRUE(alpha->hasTransparency);
}

TEST(PngOutline, RefusesWhatBreaksTheLimits) {
  const Bytes idat = Chunk("IDAT", Bytes(64, 1));
  const Bytes iend = Chunk("IEND", {});
  Bytes notPng = Png(4, 4, 2, {idat, iend});
  notPng[1] = 'Q';
  Bytes cutHeader = Png(4, 4, 2, {});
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
    const std::uint8_t scan[] = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0xFF, 0x00};
    many.insert(many.end(), std::begin(scan), std::end(scan));
  }
  std::optional<JpegOutline> hostile = OutlineJpeg(many);
  ASSERT_TRUE(hostile.has_value());
  EXPECT_EQ(hostile->scans, kMaxJpegScans + 10);

  Bytes noFrame = many;
  noFrame.erase(noFrame.begin() + 2, noFrame.begin() + 15);
  for (const Bytes& file : {Bytes{0xFF, 0xD8, 0xFF}, noFrame, Bytes(many.begin(), many.begin() + 9)}) {
    EXPECT_FALSE(OutlineJpeg(file).has_value());
  }
}

}  // namespace
}  // namespace fl::test
