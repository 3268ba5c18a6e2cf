// Backgrounds kept for the software renderer's own drawing give back the
// words they were made of, at either size of storage.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/SdlWindowPicture.h"

namespace fl {
namespace {

// Small enough for words, and large enough for 3 bytes a pixel.
constexpr int kSmall = 64;
constexpr int kLarge = 2100;

std::vector<std::uint32_t> Words(int side, int kind) {
  std::vector<std::uint32_t> words(static_cast<std::size_t>(side) * side);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto colour = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    switch (kind) {
      case 0:  // opaque, black among the colours
        words[i] = 0xFF000000u | (i % 5 == 0 ? 0 : colour);
        break;
      case 1:  // the black key
        words[i] = i % 5 == 0 ? 0 : 0xFF000000u | colour | 1;
        break;
      default:  // an alpha of its own
        words[i] = static_cast<std::uint32_t>(i * 31 % 256) << 24 | colour;
        break;
    }
  }
  return words;
}

TEST(SdlWindowPicture, GivesBackItsWordsAndCopiesItsColours) {
  for (const int side : {kSmall, kLarge}) {
    for (int kind = 0; kind < 3; ++kind) {
      const std::vector<std::uint32_t> words = Words(side, kind);
      const auto picture = SdlWindowPicture::FromWords(words.data(), side, side, side);
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->Words(), words) << side << " " << kind;
      std::vector<std::uint32_t> row(static_cast<std::size_t>(side) - 3);
      picture->CopyRow(3, side - 1, side - 3, row.data());
      for (int x = 3; x < side; ++x) {
        ASSERT_EQ(row[static_cast<std::size_t>(x) - 3] & 0xFFFFFFu,
                  words[static_cast<std::size_t>(side - 1) * side + x] & 0xFFFFFFu);
      }
    }
  }
}

TEST(SdlWindowPicture, RefusesNothingToHold) {
  const std::uint32_t word = 0;
  EXPECT_FALSE(SdlWindowPicture::FromWords(&word, 0, 1, 1));
  EXPECT_FALSE(SdlWindowPicture::FromWords(nullptr, 1, 1, 1));
}

}  // namespace
}  // namespace fl
