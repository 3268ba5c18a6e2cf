/*
 * Keeps sprites in a vector indexed by id, where a slot with no texture counts as empty. Put grows
 * the vector as needed. Find treats out-of-range and empty slots alike as absent. Free empties a
 * slot without shrinking the vector.
 */
#include "platform/win32/display/D3d9Sprites.h"

#include <algorithm>
#include <utility>

namespace fl {

bool DrawnOneToOne(const D3d9Sprite& sprite) {
  // Angles such as 720 or -360 count as unturned; -90 does not, since % keeps the sign.
  return sprite.angle % 360 == 0 && sprite.width == sprite.pictureWidth && sprite.height == sprite.pictureHeight;
}

bool D3d9SpriteTable::Put(int id, D3d9Sprite sprite) {
  if (!IdAllowed(id) || !sprite.texture) return false;
  const auto index = static_cast<std::size_t>(id);
  // Putting id 1000 into an empty table makes 1001 slots.
  if (index >= sprites_.size()) sprites_.resize(index + 1);
  sprites_[index] = std::move(sprite);
  return true;
}

bool D3d9SpriteTable::Copy(int source, int id) {
  const D3d9Sprite* original = Find(source);
  if (!original) return false;
  // A copy, not a reference: Put may move the table.
  return Put(id, *original);
}

D3d9Sprite* D3d9SpriteTable::Find(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= sprites_.size()) return nullptr;
  D3d9Sprite& sprite = sprites_[static_cast<std::size_t>(id)];
  return sprite.texture ? &sprite : nullptr;
}

void D3d9SpriteTable::Free(int id) {
  if (D3d9Sprite* sprite = Find(id)) *sprite = {};
}

long D3d9SpriteTable::Users(const IDirect3DTexture9* texture) const {
  return std::count_if(sprites_.begin(), sprites_.end(),
                       [texture](const D3d9Sprite& sprite) { return sprite.texture.Get() == texture; });
}

void D3d9SpriteTable::Clear() { sprites_.clear(); }

}  // namespace fl
