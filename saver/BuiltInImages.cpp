/*
 * Registers pictures embedded in the program, looked up by file name, under the fixed ids of
 * BuiltInImages.h. RegisterBuiltInImages goes through RegisterPreviewImage, so image 1 is
 * registered the same way whether only the preview needs it or every window does.
 */
#include "saver/BuiltInImages.h"

#include <string>

#include "assets/EmbeddedFiles.h"
#include "platform/picture/ImageRegistry.h"

namespace fl {

void RegisterPreviewImage() { Images().RegisterBytes(PreviewImage, EmbeddedFile("preview.bmp")); }

void RegisterBuiltInImages() {
  ImageRegistry& images = Images();
  images.RegisterBytes(BannerImage, EmbeddedFile("banner.bmp"));
  RegisterPreviewImage();
  images.RegisterBytes(HomepageIcon, EmbeddedFile("homepage.png"));
  images.RegisterBytes(FeedbackIcon, EmbeddedFile("feedback.png"));
  images.RegisterBytes(UpdateIcon, EmbeddedFile("update.png"));
  images.RegisterBytes(BrowseIcon, EmbeddedFile("browse.png"));
  // thumb1.bmp to thumb8.bmp become images 12 to 19.
  for (int type = 1; type <= 8; ++type) {
    images.RegisterBytes(FlakeThumbnailImage(type), EmbeddedFile("thumb" + std::to_string(type) + ".bmp"));
  }
}

}  // namespace fl
