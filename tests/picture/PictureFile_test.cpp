/*
 * Tests LoadPictureFile on real files in a temporary folder. A one-pixel BMP is read back, one
 * under a non-ASCII UTF-8 name too. An empty path, a missing file, a folder, an empty file and a
 * text file must each give no picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/picture/PictureDecoder.h"
#include "tests/picture/PictureFixtures.h"

namespace fl::test {
namespace {

TEST(LoadPictureFile, ReadsAFileAndRefusesWhatIsNoPictureFile) {
  TempFolder folder;
  // An empty path means the folder could not be created, so the test stops before writing
  // anywhere.
  ASSERT_FALSE(folder.path().empty());
  const std::string good =
      WriteTempFile(folder.path(), "good.bmp", BuildBmp({1, 1, 24, 0, 40, {}, {}, {}, {0x30, 0x20, 0x10, 0}}));
  std::optional<Picture> picture = LoadPictureFile(good);
  ASSERT_TRUE(picture.has_value());
  // BMP stores blue, green, red, so the bytes 0x30, 0x20, 0x10 read back as 0xFF102030.
  EXPECT_EQ(picture->pixels, std::vector<std::uint32_t>{0xFF102030});

  // UTF-8 names of any script.
  const std::string snow = WriteTempFile(folder.path(), "\xC3\xA9t\xC3\xA9-\xE9\x9B\xAA.bmp",
                                         BuildBmp({1, 1, 24, 0, 40, {}, {}, {}, {0x60, 0x50, 0x40, 0}}));
  picture = LoadPictureFile(snow);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->pixels, std::vector<std::uint32_t>{0xFF405060});

  std::filesystem::create_directory(std::filesystem::path(folder.path()) / "folder.png");
  for (const std::string& path : {std::string(), folder.path() + "/missing.png", folder.path() + "/folder.png",
                                  WriteTempFile(folder.path(), "empty.png", {}),
                                  WriteTempFile(folder.path(), "text.jpg", {'h', 'i', '\n'})}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(LoadPictureFile(path).has_value());
  }
}

}  // namespace
}  // namespace fl::test
