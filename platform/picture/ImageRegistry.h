#pragma once
// Numbered images shown by windows and controls. An image registered from
// picture bytes is decoded when first asked for, so that registering the
// built-in pictures costs nothing in modes that never show them.
#include <cstdint>
#include <map>
#include <span>

#include "platform/picture/Picture.h"

namespace fl {

class ImageRegistry {
 public:
  // The bytes of a BMP, PNG or JPEG file; they must outlive the registry
  // (the program's own byte blocks do). Replaces what the id held.
  void RegisterBytes(int id, std::span<const std::uint8_t> bytes);
  // Replaces what the id held; an empty picture leaves the id empty.
  void RegisterPicture(int id, Picture picture);
  // The picture under the id, or nullptr when the id holds nothing or its
  // bytes cannot be decoded.
  const Picture* Find(int id);
  bool Exists(int id) { return Find(id) != nullptr; }
  // Counts every registration under the id, so that a control showing the
  // image can tell that it was replaced.
  std::uint64_t Generation(int id) const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::span<const std::uint8_t> bytes;
    Picture picture;
    bool decoded = false;
    std::uint64_t generation = 0;
  };
  Entry& Fresh(int id);
  std::map<int, Entry> entries_;
};

// The process's one registry.
ImageRegistry& Images();

}  // namespace fl
