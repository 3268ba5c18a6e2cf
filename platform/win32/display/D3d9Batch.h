#pragma once
#include <d3d9.h>

#include <vector>

#include "platform/win32/display/SpriteQuads.h"

namespace fl {

// Pre-transformed, coloured, textured corners.
struct SpriteVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};
inline constexpr DWORD kSpriteVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// How a queued quad is drawn.
struct QuadStyle {
  IDirect3DTexture9* texture = nullptr;
  bool blended = false;  // by texture alpha times the vertex alpha; else replaced
  bool linear = false;   // bilinear filter; else the nearest texel
  bool operator==(const QuadStyle&) const = default;
};

// Quads of one style are drawn together with a single call: a frame's
// thousands of flakes, which share one texture, are one draw. Nothing is
// allocated once the largest frame has been seen.
class D3d9Batch {
 public:
  // The device's states are unknown again (a new or reset device).
  void Forget();
  // Queues a quad; a change of style draws what was queued first.
  void Add(IDirect3DDevice9& device, const QuadStyle& style, const Quad& quad, float right, float bottom,
           D3DCOLOR colour);
  // Draws what is queued; the textures it names must live until then.
  void Flush(IDirect3DDevice9& device);

 private:
  void Apply(IDirect3DDevice9& device);

  std::vector<SpriteVertex> vertices_;
  std::vector<WORD> indices_;
  QuadStyle queued_;
  QuadStyle deviceStyle_;
  bool deviceKnown_ = false;
};

}  // namespace fl
