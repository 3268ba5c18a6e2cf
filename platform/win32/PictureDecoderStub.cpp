// Placeholder until the Windows picture decoders exist: every picture reads as
// undecodable. Remove this file when they come.
#include "platform/picture/PictureDecoder.h"

namespace fl {

std::optional<Picture> DecodePng(std::span<const std::uint8_t>) { return std::nullopt; }
std::optional<Picture> DecodeJpeg(std::span<const std::uint8_t>) { return std::nullopt; }
std::optional<Picture> DecodeBmp(std::span<const std::uint8_t>) { return std::nullopt; }
std::optional<Picture> DecodePicture(std::span<const std::uint8_t>) { return std::nullopt; }
std::optional<Picture> LoadPictureFile(const std::string&) { return std::nullopt; }

}  // namespace fl
