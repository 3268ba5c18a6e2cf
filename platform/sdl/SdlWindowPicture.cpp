/*
 * Stores a full-screen picture either as a copy of its 32-bit words or, past kLargestWords bytes,
 * as packed 3-byte pixels. In the packed form, alpha comes from a black key or a separate byte
 * plane. FromWords picks the form once. CopyRow then serves opaque rows from either form, using
 * SSSE3 when the CPU has it, and Words rebuilds full 0xAARRGGBB words from whichever form was
 * kept.
 */
#include "platform/sdl/SdlWindowPicture.h"

#include <cstddef>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace fl {
namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// 4 pixels at a time: 12 bytes of red, green and blue spread into 4 words
// with a top byte of 0. Reads 4 bytes past the 12, so it stops while at least
// 2 pixels are left (the caller does the rest); returns the pixels done.
__attribute__((target("ssse3"))) int SpreadRgb(const std::uint8_t* from, std::uint32_t* to, int count) {
  // Shuffle indices place each pixel's 3 bytes in a word; -1 writes 0, which clears the top byte.
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int i = 0;
  // A 16-byte load at pixel i reaches byte 3i + 15, and i + 6 <= count keeps that inside the row's
  // data. For count 10 the loop does pixels 0 to 7 and leaves 2.
  for (; i + 6 <= count; i += 4) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_shuffle_epi8(bytes, spread));
  }
  return i;
}
#endif

}  // namespace

static_assert(std::endian::native == std::endian::little, "rows are read as little-endian words");

std::shared_ptr<const SdlWindowPicture> SdlWindowPicture::FromWords(const std::uint32_t* words, int width,
                                                                   int height, int pitch) {
  if (!words || width <= 0 || height <= 0 || pitch < width) return nullptr;
  auto made = std::make_shared<SdlWindowPicture>();
  made->width_ = width;
  made->height_ = height;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // 1920 x 1080 needs 8.3 MB of words and is kept as words; 3840 x 2160 needs 33 MB and is packed.
  if (count * 4 <= kLargestWords) {
    made->words_.resize(count);
    for (int y = 0; y < height; ++y) {
      std::memcpy(made->words_.data() + static_cast<std::size_t>(y) * width,
                  words + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(width) * 4);
    }
    return made;
  }
  // One byte more: rows are read 4 bytes at a time (CopyRow).
  made->rgb_.resize(count * 3 + 1);
  bool opaque = true, keyable = true;
  std::uint8_t* rgb = made->rgb_.data();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = words + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x, rgb += 3) {
      const std::uint32_t word = row[x];
      // Bytes are packed low byte first (blue, green, red in memory), so a little-endian 4-byte
      // read gives back 0x00RRGGBB.
      rgb[0] = static_cast<std::uint8_t>(word);
      rgb[1] = static_cast<std::uint8_t>(word >> 8);
      rgb[2] = static_cast<std::uint8_t>(word >> 16);
      const std::uint32_t alpha = word >> 24;
      opaque = opaque && alpha == 0xFF;
      // Keyed: transparent black, or an opaque colour other than black.
      keyable = keyable && (word == 0 || (alpha == 0xFF && (word & 0xFFFFFFu) != 0));
    }
  }
  // Opaque pictures keep no alpha at all, and keyable ones let colour 0 mean transparent; only the
  // rest pay one byte a pixel.
  if (!opaque && keyable) {
    made->keyed_ = true;
  } else if (!opaque) {
    made->alpha_.resize(count);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        made->alpha_[static_cast<std::size_t>(y) * width + x] =
            static_cast<std::uint8_t>(words[static_cast<std::ptrdiff_t>(y) * pitch + x] >> 24);
      }
    }
  }
  return made;
}

void SdlWindowPicture::CopyRow(int x, int y, int count, std::uint32_t* to) const {
  if (!words_.empty()) {
    std::memcpy(to, words_.data() + static_cast<std::size_t>(y) * width_ + x, static_cast<std::size_t>(count) * 4);
    return;
  }
  const std::uint8_t* from = rgb_.data() + (static_cast<std::size_t>(y) * width_ + x) * 3;
#if defined(__x86_64__) && defined(__GNUC__)
  // Checked once per process, on the first packed row copied.
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3) {
    const int done = SpreadRgb(from, to, count);
    from += 3 * done;
    to += done;
    count -= done;
  }
#endif
  for (int i = 0; i < count; ++i, from += 3) {
    // Blue, green, red and the next pixel's blue, as a little-endian word.
    std::uint32_t word;
    // The picture's last pixel reads the spare byte FromWords added past the end.
    std::memcpy(&word, from, 4);
    to[i] = word & 0xFFFFFFu;
  }
}

std::vector<std::uint32_t> SdlWindowPicture::Words() const {
  if (!words_.empty()) return words_;
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  std::vector<std::uint32_t> words(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t colour = static_cast<std::uint32_t>(rgb_[3 * i]) |
                                 static_cast<std::uint32_t>(rgb_[3 * i + 1]) << 8 |
                                 static_cast<std::uint32_t>(rgb_[3 * i + 2]) << 16;
    // Opaque black never occurs in a keyed picture, so colour 0 there can only have been
    // transparent.
    const std::uint32_t alpha = !alpha_.empty() ? alpha_[i] : keyed_ && colour == 0 ? 0 : 0xFF;
    words[i] = alpha << 24 | colour;
  }
  return words;
}

}  // namespace fl
