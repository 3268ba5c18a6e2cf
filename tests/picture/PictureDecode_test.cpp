/*
 * Tests the picture decoder on PNG and JPEG files built in memory by libpng and libjpeg, on BMPs
 * built byte by byte, and on the alpha rule that ApplyPictureAlpha applies to sprites. It also
 * covers damaged or oversized files, which must decode to nothing. Pixels are compared as
 * 0xAARRGGBB, and lossy JPEG results go through ExpectNear. Helpers rewrite header fields of
 * encoded files in place, recomputing the PNG CRC where one covers the change. The
 * decompression-bomb test runs in a child process so that its peak memory can be read on its own.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureDrawing.h"
#include "tests/picture/PictureFixtures.h"

namespace fl::test {
namespace {

TEST(PngDecode, ExpandsEveryColourTypeToArgb) {
  // In the 2-bit palette case, the byte 0b00011000 holds indices 0, 1 and 2, and the tRNS alphas 0
  // and 200 (0xC8) cover only the first two, so index 2 stays opaque. A 1-bit grey of 0 is the
  // transparent grey, so the black middle pixel becomes fully clear. The 16-bit channels 0xFFFF,
  // 0x8080 and 0x0000 keep their high bytes, giving 0xFFFF8000.
  const DecodeCase cases[] = {
      {"rgba", EncodePng({2, 1, PNG_COLOR_TYPE_RGBA, 8, {255, 0, 0, 128, 0, 0, 0, 255}}), 2, 1,
       {0x80FF0000, 0xFF000000}, true},
      {"2-bit palette with tRNS shorter than the palette",
       EncodePng({3, 1, PNG_COLOR_TYPE_PALETTE, 2, {0b00011000}, {0x112233, 0x445566, 0x778899}, {0, 200}}), 3, 1,
       {0x00112233, 0xC8445566, 0xFF778899}, true},
      {"grey", EncodePng({3, 1, PNG_COLOR_TYPE_GRAY, 8, {0x00, 0x80, 0xFF}}), 3, 1,
       {0xFF000000, 0xFF808080, 0xFFFFFFFF}, false},
      {"1-bit grey with a transparent grey",
       EncodePng({3, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10100000}, {}, {}, std::uint16_t{0}}), 3, 1,
       {0xFFFFFFFF, 0x00000000, 0xFFFFFFFF}, true},
      {"16-bit rgb", EncodePng({1, 1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00}}), 1, 1,
       {0xFFFF8000}, false},
      {"interlaced",
       EncodePng({3, 2, PNG_COLOR_TYPE_RGB, 8,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {}, {}, {}, true}),
       3, 2, {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112}, false},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// JPEG is lossy: colours are compared with a tolerance, in the middle of flat
// 8 x 8 areas.
void ExpectNear(std::uint32_t actual, std::uint32_t expected, const char* where) {
  // Names the checked spot in failure messages.
  SCOPED_TRACE(where);
  // JPEG has no alpha, so every pixel must come out opaque.
  EXPECT_EQ(actual >> 24, 0xFFu);
  // Shifts 0, 8 and 16 pick blue, green and red; each channel may differ from the expected value
  // by up to 6.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    EXPECT_NEAR(a, e, 6) << "channel at bit " << shift;
  }
}

// Builds a 16 x 16 JPEG whose 8 x 8 quadrants are flat colours, so each quadrant is made of whole
// blocks.
Bytes FourQuadrants(int components, bool progressive) {
  // 16 x 16: red, green / blue, white (CMYK: the same, stored inverted)
  const std::uint8_t rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  JpegLayout layout{16, 16, components, {}, progressive};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // (y / 8) * 2 + x / 8 picks the quadrant: for example, x 12 and y 3 give index 1, which is
      // green.
      const std::uint8_t* c = rgb[(y / 8) * 2 + x / 8];
      if (components == 4) {
        // K holds the largest channel, and the other three store each channel scaled up by 255 /
        // K, so a stored value times K / 255 gives the channel back: red gives (255, 0, 0, 255). A
        // K of 0 would stand for black, with all three set to 0.
        const std::uint8_t k = std::max({c[0], c[1], c[2]});
        for (int i = 0; i < 3; ++i) layout.samples.push_back(static_cast<std::uint8_t>(k == 0 ? 0 : 255 * c[i] / k));
        layout.samples.push_back(k);
      } else {
        layout.samples.insert(layout.samples.end(), c, c + 3);
      }
    }
  }
  return EncodeJpeg(layout);
}

TEST(JpegDecode, ColourGreyProgressiveAndCmykComeOutOpaque) {
  for (const auto& [name, file] : {std::pair{"colour", FourQuadrants(3, false)},
                                   std::pair{"progressive", FourQuadrants(3, true)},
                                   std::pair{"inverted CMYK", FourQuadrants(4, false)}}) {
    SCOPED_TRACE(name);
    std::optional<Picture> picture = DecodePicture(file);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 16);
    ASSERT_EQ(picture->height, 16);
    EXPECT_FALSE(picture->hasTransparency);
    // Points 3 and 12 lie in the middle of the quadrants, away from the edges where lossy blocks
    // blend colours.
    ExpectNear(picture->At(3, 3), 0xFF0000, "red");
    ExpectNear(picture->At(12, 3), 0x00FF00, "green");
    ExpectNear(picture->At(3, 12), 0x0000FF, "blue");
    ExpectNear(picture->At(12, 12), 0xFFFFFF, "white");
  }

  // An 8 x 8 grey JPEG of value 0x40 must expand to equal red, green and blue.
  std::optional<Picture> grey = DecodePicture(EncodeJpeg({8, 8, 1, Bytes(64, 0x40)}));
  ASSERT_TRUE(grey.has_value());
  for (std::uint32_t pixel : grey->pixels) ExpectNear(pixel, 0x404040, "grey");
}

// The decision made for a sprite: PNG transparency is kept only when asked
// for; every other picture is keyed on pure black.
TEST(PictureAlpha, PngKeepsItsTransparencyOthersGetTheBlackKey) {
  // RGBA pixels: opaque black, then red at alpha 128.
  const Bytes rgba = EncodePng({2, 1, PNG_COLOR_TYPE_RGBA, 8, {0, 0, 0, 255, 255, 0, 0, 128}});
  const Bytes paletteWithTrns =
      EncodePng({2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {0x000000, 0xFF0000}, {255, 128}});
  const Bytes rgb = EncodePng({2, 1, PNG_COLOR_TYPE_RGB, 8, {0, 0, 0, 255, 0, 0}});
  // The fourth bytes, 0xFF and 0x00, would reverse the outcome if read as alpha; the expected
  // values show that only the black key applies.
  const Bytes bmp32 = BuildBmp({2, 1, 32, 0, 40, {}, {}, {}, {0, 0, 0, 0xFF, 0, 0, 0xFF, 0x00}});
  struct Case {
    const char* name;
    // A reference to the bytes above, which outlive the cases.
    const Bytes& file;
    bool pictureAlpha;
    std::vector<std::uint32_t> expected;
  } cases[] = {
      {"PNG alpha, asked for", rgba, true, {0xFF000000, 0x80FF0000}},
      {"PNG tRNS, asked for", paletteWithTrns, true, {0xFF000000, 0x80FF0000}},
      {"PNG alpha, not asked for", rgba, false, {0x00000000, 0xFFFF0000}},
      {"PNG without transparency", rgb, true, {0x00000000, 0xFFFF0000}},
      {"32-bit BMP", bmp32, true, {0x00000000, 0xFFFF0000}},
  };
  // When asked for, PNG alpha is kept as decoded; otherwise pure black becomes fully clear
  // 0x00000000 and every other colour is made opaque, so red at alpha 128 becomes 0xFFFF0000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Picture> picture = DecodePicture(c.file);
    ASSERT_TRUE(picture.has_value());
    ApplyPictureAlpha(*picture, c.pictureAlpha);
    EXPECT_EQ(picture->pixels, c.expected);
  }

  // JPEG: a flat black block and a flat white one.
  Bytes samples(16 * 8, 0);
  // The left 8 columns stay 0 and the right 8 become 255, so each half is a flat area.
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) samples[y * 16 + x] = 255;
  std::optional<Picture> jpeg = DecodePicture(EncodeJpeg({16, 8, 1, samples}));
  ASSERT_TRUE(jpeg.has_value());
  ApplyPictureAlpha(*jpeg, true);
  // Exact values are expected: the centres of the flat areas decode to pure black, keyed to clear,
  // and pure white.
  EXPECT_EQ(jpeg->At(3, 3), 0x00000000u);
  EXPECT_EQ(jpeg->At(12, 3), 0xFFFFFFFFu);
}

// ---- hostile input ------------------------------------------------------

std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
  // Reads four bytes at `at` as one big-endian value, the byte order of PNG lengths and header
  // fields.
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void PutBigEndian32(Bytes& b, std::size_t at, std::uint32_t v) {
  // Writes v most significant byte first.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// The PNG with other dimensions in its header (and a matching CRC).
Bytes WithPngSize(Bytes png, std::uint32_t width, std::uint32_t height) {
  // After the 8-byte signature, the IHDR chunk has its length at 8, its type at 12, width at 16
  // and height at 20; its 13 data bytes end at 29, where its CRC sits.
  PutBigEndian32(png, 16, width);
  PutBigEndian32(png, 20, height);
  // The CRC covers the 4 type bytes plus the 13 data bytes, 17 bytes from offset 12, so the header
  // still passes its checksum and only the size is implausible.
  PutBigEndian32(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

// Offset of the first byte after the chunk type of the first chunk named `type`.
std::size_t PngChunkData(const Bytes& png, const char* type) {
  // Chunks start after the 8-byte signature, and each takes 12 bytes besides its data (length,
  // type, CRC), so the next chunk starts at at + 12 + length. The loop stops once a length and
  // type no longer fit, and the function answers 0 when no chunk matches.
  for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + BigEndian32(png, at)) {
    if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) return at + 8;
  }
  return 0;
}

// The JPEG with other dimensions in its frame header.
Bytes WithJpegSize(Bytes jpeg, int width, int height) {
  // Looks for the first SOF0 or SOF2 frame marker. After the 2-byte marker come a 2-byte length
  // and a 1-byte precision, so the height is at +5 and the width at +7, both big-endian. at + 9 <
  // size keeps byte +8 readable.
  for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
      jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[at + 6] = static_cast<std::uint8_t>(height);
      jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[at + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return jpeg;
}

// Deterministic pseudo-random bytes: one linear congruential step per byte, keeping bits 16 to 23,
// so the same seed always gives the same file.
Bytes Noise(std::size_t count, unsigned seed) {
  Bytes bytes(count);
  for (std::uint8_t& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 16);
  }
  return bytes;
}

// Keeps the first `keep` bytes, making a truncated file.
Bytes Cut(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

TEST(HostileInput, DamagedOrImplausibleFilesGiveNothing) {
  // Noise barely compresses, so the IDAT data stays near its raw 3072 bytes and offset 100 lies
  // inside it.
  const Bytes png = EncodePng({32, 32, PNG_COLOR_TYPE_RGB, 8, Noise(32 * 32 * 3, 1)});
  Bytes pngFlipped = png;
  // Flipping bits inside the compressed data damages the stream, and the chunk CRC, not
  // recomputed, no longer matches either.
  pngFlipped[PngChunkData(png, "IDAT") + 100] ^= 0x55;
  const Bytes jpeg = EncodeJpeg({64, 64, 3, Noise(64 * 64 * 3, 2)});
  Bytes jpegMarkerInData = jpeg;
  // Places an FF D9 end-of-image marker pair in the middle of the entropy-coded data.
  jpegMarkerInData[jpeg.size() / 2] = 0xFF;
  jpegMarkerInData[jpeg.size() / 2 + 1] = 0xD9;
  Bytes bmpHuge = BuildBmp({1, 1, 24, 0, 40, {}, {}, {}, {0, 0, 0, 0}});
  // Byte 18 holds the width and byte 22 the height, after the 14-byte file header and the 4-byte
  // header size; the top byte of each stays 0.
  for (std::size_t at : {18u, 22u}) {  // width and height 100000 (0x000186A0), little-endian
    bmpHuge[at] = 0xA0;
    bmpHuge[at + 1] = 0x86;
    bmpHuge[at + 2] = 0x01;
  }

  // Every case must make DecodePicture answer with no picture. The "from a few bytes" cases claim
  // far more pixels than the data they carry could hold.
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"unknown signature", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"PNG signature only", Cut(png, 8)},
      {"PNG cut in its pixel data", Cut(png, png.size() / 2)},
      {"PNG with a damaged pixel chunk", pngFlipped},
      {"PNG claiming 100000 x 100000", WithPngSize(png, 100000, 100000)},
      {"PNG claiming 16000 x 16000", WithPngSize(png, 16000, 16000)},
      {"PNG claiming 8000 x 4000 from a few bytes", WithPngSize(png, 8000, 4000)},
      {"PNG with a palette index beyond its palette",
       EncodePng({2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 5}, {0xFF0000, 0x00FF00}})},
      {"JPEG cut in its data", Cut(jpeg, jpeg.size() / 2)},
      {"JPEG with a marker in its data", jpegMarkerInData},
      {"JPEG claiming 60000 x 60000", WithJpegSize(jpeg, 60000, 60000)},
      {"JPEG claiming 8000 x 4000 from a few bytes", WithJpegSize(jpeg, 8000, 4000)},
      {"JPEG start marker only", {0xFF, 0xD8, 0xFF}},
      {"BMP claiming 100000 x 100000", bmpHuge},
      {"BMP with less pixel data than its size", BuildBmp({4, 4, 24, 0, 40, {}, {}, {}, Bytes(40, 7)})},
      {"BMP header only", Cut(BuildBmp({1, 1, 24, 0, 40, {}, {}, {}, {0, 0, 0, 0}}), 30)},
      {"BMP palette index beyond the palette", BuildBmp({2, 1, 8, 0, 40, {0, 0xFFFFFF}, {}, {}, {1, 5, 0, 0}})},
      {"BMP RLE8 index beyond the palette", BuildBmp({2, 1, 8, 1, 40, {0, 0xFFFFFF}, {}, {}, {2, 9, 0, 1}})},
      {"BMP RLE8 without its end", BuildBmp({4, 4, 8, 1, 40, {0, 0xFFFFFF}, {}, {}, {4, 1, 0, 0, 4, 1}})},
      {"BMP RLE8 stored top-down", BuildBmp({2, -1, 8, 1, 40, {0, 0xFFFFFF}, {}, {}, {2, 1, 0, 1}})},
      {"BMP RLE8 claiming 8000 x 4000", BuildBmp({8000, 4000, 8, 1, 40, {0, 0xFFFFFF}, {}, {}, {0, 1}})},
      {"BMP with 3 bits per pixel", BuildBmp({8, 1, 3, 0, 40, {}, {}, {}, Bytes(4, 0)})},
      {"BMP with 64 bits per pixel", BuildBmp({1, 1, 64, 0, 40, {}, {}, {}, Bytes(8, 0)})},
      {"BMP with 0 bits per pixel", BuildBmp({1, 1, 0, 0, 40, {}, {}, {}, Bytes(4, 0)})},
      {"BMP RLE8 on 24 bits", BuildBmp({1, 1, 24, 1, 40, {}, {}, {}, {0, 1}})},
      {"BMP holding a JPEG", BuildBmp({1, 1, 24, 4, 40, {}, {}, {}, Bytes(4, 0)})},
      {"BMP with an unknown header size", BuildBmp({1, 1, 24, 0, 20, {}, {}, {}, Bytes(4, 0)})},
      {"BMP of zero width", BuildBmp({0, 1, 24, 0, 40, {}, {}, {}, Bytes(4, 0)})},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(DecodePicture(file).has_value());
  }
}

// Builds one PNG chunk: the big-endian data length, the four type letters, the data, and a CRC
// over the type and data only.
Bytes PngChunk(const char* type, const Bytes& data) {
  Bytes chunk(4);
  PutBigEndian32(chunk, 0, static_cast<std::uint32_t>(data.size()));
  for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::uint8_t>(type[i]));
  for (std::uint8_t byte : data) chunk.push_back(byte);
  // The CRC starts at offset 4, past the length field.
  const auto crc = static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(data.size() + 4)));
  chunk.resize(chunk.size() + 4);
  PutBigEndian32(chunk, chunk.size() - 4, crc);
  return chunk;
}

// Compressed text chunks inflate about 1000-fold. Read and kept, 100 of them
// (a 1 MB file) would take 700 MB; the decoder must skip them. Measured in a
// child process, whose peak memory is its own.
TEST(HostileInput, CompressedTextChunksAreNotInflated) {
  // 7 MB of one letter, compressed at level 9, zlib's strongest.
  const Bytes text(7 * 1024 * 1024, 'a');
  Bytes packed(compressBound(text.size()));
  uLongf packedSize = packed.size();
  ASSERT_EQ(compress2(packed.data(), &packedSize, text.data(), text.size(), 9), Z_OK);
  packed.resize(packedSize);
  Bytes zTXt(3 + packed.size(), 0);  // keyword "k", its end, compression method 0
  zTXt[0] = 'k';
  std::copy(packed.begin(), packed.end(), zTXt.begin() + 3);
  Bytes bomb = EncodePng({1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}});
  const Bytes chunk = PngChunk("zTXt", zTXt);
  // Inserting at 33 (8 signature bytes plus 25 IHDR bytes: 12 of overhead and 13 of data) keeps
  // IHDR as the first chunk.
  for (int i = 0; i < 100; ++i) bomb.insert(bomb.begin() + 33, chunk.begin(), chunk.end());  // after IHDR

  // EXPECT_EXIT runs the block in a child process. It exits 0 only if the picture decoded, its one
  // pixel is 0xFF010203 from the RGB bytes 1, 2, 3, and the peak resident size that getrusage
  // reports stayed under 300 * 1024; on Linux that figure is in kilobytes, so the limit is about
  // 300 MB.
  EXPECT_EXIT(
      {
        std::optional<Picture> picture = DecodePicture(bomb);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::exit(picture && picture->pixels[0] == 0xFF010203 && usage.ru_maxrss < 300 * 1024 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace fl::test
