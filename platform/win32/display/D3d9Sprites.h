#pragma once
#include <d3d9.h>
#include <wrl/client.h>

#include <vector>

#include "platform/win32/display/SpriteQuads.h"

namespace fl {

// A sprite: a texture, possibly shared with other sprites, drawn at its own
// size and fixed angle.
struct D3d9Sprite {
  Microsoft::WRL::ComPtr<IDirect3DTexture9> texture;
  int width = 0;
  int height = 0;
  int angle = 0;  // whole degrees, clockwise about the centre
  Turn turn;
  int pictureWidth = 0;
  int pictureHeight = 0;
  // Where the picture ends in the texture, which may be padded to a power of two.
  float right = 1;
  float bottom = 1;
};

// Whether the sprite is drawn pixel for pixel: its own size, not turned.
bool DrawnOneToOne(const D3d9Sprite& sprite);

// Sprites by id. Ids index a vector, so that a frame's thousands of lookups
// cost nothing; the vector grows to the largest id in use.
class D3d9SpriteTable {
 public:
  // Ids above this are refused rather than growing the table without bound.
  static constexpr int kMaxId = 1 << 20;
  static bool IdAllowed(int id) { return id >= 0 && id <= kMaxId; }

  // Puts the sprite under id, replacing what was there; false for a refused id.
  bool Put(int id, D3d9Sprite sprite);
  // The copy shares the texture and takes the source's size and angle.
  bool Copy(int source, int id);
  // Null when id holds nothing.
  D3d9Sprite* Find(int id);
  void Free(int id);
  // How many sprites hold this texture.
  long Users(const IDirect3DTexture9* texture) const;
  void Clear();

 private:
  std::vector<D3d9Sprite> sprites_;
};

}  // namespace fl
