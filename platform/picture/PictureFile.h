#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fl {

// The whole file at path (UTF-8) when it is an ordinary file of at most
// kMaxPictureFileBytes that can be read: a folder, a pipe or a device gives
// nothing, as do an empty, missing or unreadable file. One per system.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path);

}  // namespace fl
