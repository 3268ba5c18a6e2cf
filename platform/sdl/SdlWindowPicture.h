#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace fl {

// A picture that fills the screen pixel for pixel (a background), kept by the
// software renderer's frames to draw themselves (SdlFrameRecord). Up to 16 MB
// as 0xAARRGGBB words, whose rows are copied as they are; a larger one (3840 x
// 2160) as red, green and blue in 3 bytes a pixel, a quarter less memory (25
// instead of 33 MB) for a little more work per pixel drawn. Its alpha is then
// kept beside them only when the black key does not tell it already: every
// pixel opaque, or only transparent black (0) among opaque colours, which is
// what a picture without transparency of its own becomes (ApplyPictureAlpha).
class SdlWindowPicture {
 public:
  // From 0xAARRGGBB words, width x height, pitch in words; null when empty.
  static std::shared_ptr<const SdlWindowPicture> FromWords(const std::uint32_t* words, int width, int height,
                                                           int pitch);
  static constexpr std::size_t kLargestWords = std::size_t{16} << 20;  // bytes

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixels of row y from column x on, count of them, into `to` as RGB888
  // pixels (what the unused top byte gets is left open): an opaque draw.
  void CopyRow(int x, int y, int count, std::uint32_t* to) const;
  // All the 0xAARRGGBB words again, row after row.
  std::vector<std::uint32_t> Words() const;

 private:
  int width_ = 0;
  int height_ = 0;
  bool keyed_ = false;  // 0 is transparent black
  std::vector<std::uint32_t> words_;  // or
  std::vector<std::uint8_t> rgb_;
  std::vector<std::uint8_t> alpha_;  // empty unless needed
};

}  // namespace fl
