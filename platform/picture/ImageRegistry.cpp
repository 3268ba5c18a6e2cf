/*
 * Keeps numbered entries in a map. Every registration goes through Fresh, which resets the entry
 * but carries its generation forward by one. Find decodes registered bytes once, on first request,
 * and keeps either the picture or the failure.
 */
#include "platform/picture/ImageRegistry.h"

#include <utility>

#include "platform/picture/PictureDecoder.h"

namespace fl {

ImageRegistry::Entry& ImageRegistry::Fresh(int id) {
  Entry& entry = entries_[id];
  // The old generation is read before the reset so that the count keeps rising across
  // replacements; a new id starts at 1.
  const std::uint64_t generation = entry.generation + 1;
  entry = Entry{};
  entry.generation = generation;
  return entry;
}

void ImageRegistry::RegisterBytes(int id, std::span<const std::uint8_t> bytes) {
  Fresh(id).bytes = bytes;
}

void ImageRegistry::RegisterPicture(int id, Picture picture) {
  Entry& entry = Fresh(id);
  entry.decoded = true;
  if (!picture.Empty()) entry.picture = std::move(picture);
}

const Picture* ImageRegistry::Find(int id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (!entry.decoded) {
    // This is set before decoding so that bytes which fail to decode are not tried again on every
    // Find.
    entry.decoded = true;
    if (auto picture = DecodePicture(entry.bytes)) entry.picture = std::move(*picture);
  }
  return entry.picture.Empty() ? nullptr : &entry.picture;
}

std::uint64_t ImageRegistry::Generation(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? 0 : it->second.generation;
}

ImageRegistry& Images() {
  static ImageRegistry registry;
  return registry;
}

}  // namespace fl
