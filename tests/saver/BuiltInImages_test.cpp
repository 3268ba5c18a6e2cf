// The registration of the built-in pictures: each id holds the picture of its
// role (the file formats themselves are checked in tests/assets).
#include "saver/BuiltInImages.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/EmbeddedFiles.h"
#include "platform/picture/ImageRegistry.h"
#include "platform/picture/PictureDecoder.h"

namespace fl {
namespace {

struct Registered {
  int id;
  std::string file;
  int width, height;
};

TEST(BuiltInImages, EachIdHoldsThePictureOfItsRole) {
  // Expected id, embedded file and size for each built-in picture; ids 12 to 19 are the eight
  // flake thumbnails in order.
  const Registered kImages[] = {
      {0, "banner.bmp", 120, 310},   {1, "preview.bmp", 152, 112}, {5, "homepage.png", 16, 16},
      {6, "feedback.png", 16, 16},   {7, "update.png", 16, 16},    {11, "browse.png", 16, 16},
      {12, "thumb1.bmp", 50, 50},    {13, "thumb2.bmp", 50, 50},   {14, "thumb3.bmp", 50, 50},
      {15, "thumb4.bmp", 50, 50},    {16, "thumb5.bmp", 50, 50},   {17, "thumb6.bmp", 50, 50},
      {18, "thumb7.bmp", 50, 50},    {19, "thumb8.bmp", 50, 50},
  };
  // The registry is global, so it is emptied before and after to keep other tests' pictures out
  // and this test's pictures from leaking.
  Images().Clear();
  RegisterBuiltInImages();
  for (const Registered& expected : kImages) {
    SCOPED_TRACE(expected.file);
    const Picture* picture = Images().Find(expected.id);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, expected.width);
    EXPECT_EQ(picture->height, expected.height);
    // Comparing with a fresh decode of the same embedded file checks that the registered pixels
    // came from that file.
    const auto decoded = DecodePicture(EmbeddedFile(expected.file));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(picture->pixels, decoded->pixels);
  }
  // The ids between the roles stay empty, as does 20, one past the last thumbnail.
  for (int unused : {2, 3, 4, 8, 9, 10, 20}) EXPECT_FALSE(Images().Exists(unused)) << unused;
  // Thumbnail n maps to id 11 + n: 1 gives 12 and 8 gives 19.
  EXPECT_EQ(FlakeThumbnailImage(1), 12);
  EXPECT_EQ(FlakeThumbnailImage(8), 19);
  Images().Clear();
}

TEST(BuiltInImages, PreviewPictureComesBackAfterItWasReplaced) {
  Images().Clear();
  RegisterBuiltInImages();
  // Overwrites the preview id with a 2 x 2 picture; RegisterPreviewImage must put the 152 x 112
  // built-in back in its place.
  Images().RegisterPicture(PreviewImage, Picture{2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00u)});
  RegisterPreviewImage();
  const Picture* picture = Images().Find(PreviewImage);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 152);
  EXPECT_EQ(picture->height, 112);
  Images().Clear();
}

}  // namespace
}  // namespace fl
