#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureFile.h"

namespace fl {

std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes);
  if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
    return DecodePng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes);
  return std::nullopt;
}

std::optional<Picture> LoadPictureFile(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadPictureFile(path);
  if (!bytes) return std::nullopt;
  return DecodePicture(*bytes);
}

}  // namespace fl
