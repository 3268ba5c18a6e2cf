#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureFile.h"
#include "platform/picture/PictureFitting.h"

namespace fl {

namespace {

std::optional<Picture> DecodeBySignature(std::span<const std::uint8_t> bytes, std::int64_t fitPixels) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes);
  if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
    return DecodePng(bytes, fitPixels);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes, fitPixels);
  return std::nullopt;
}

}  // namespace

std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes, std::int64_t fitPixels) {
  std::optional<Picture> picture = DecodeBySignature(bytes, fitPixels);
  // Out of memory for the smaller copy, the whole picture (within the limits) still serves.
  if (picture) ShrinkToFit(*picture, fitPixels);
  return picture;
}

std::optional<Picture> LoadPictureFile(const std::string& path, std::int64_t fitPixels) {
  std::optional<Picture> picture;
  {
    std::optional<std::vector<std::uint8_t>> bytes = ReadPictureFile(path);
    if (!bytes) return std::nullopt;
    picture = DecodeBySignature(*bytes, fitPixels);
  }  // the file's bytes go before a smaller copy is made
  if (picture) ShrinkToFit(*picture, fitPixels);
  return picture;
}

}  // namespace fl
