/*
 * Collects sprite quads as screen-space vertices and draws each run of same-style quads with one
 * indexed call. Add queues four corners per quad. It draws the queue first when the style changes
 * or the 16-bit index limit is reached. Flush extends a shared index list, lets Apply set only the
 * device states that differ from those it last set, then draws and empties the queue. Forget must
 * follow any device change so that Apply sets every state again.
 */
#include "platform/win32/display/D3d9Batch.h"

namespace fl {
namespace {

// 16-bit indices reach 65536 vertices.
constexpr std::size_t kMaxQuads = 65536 / 4;
// Texel centres sit on pixel centres.
constexpr float kPixelCentre = 0.5f;

}  // namespace

void D3d9Batch::Forget() {
  vertices_.clear();
  deviceKnown_ = false;
}

void D3d9Batch::Add(IDirect3DDevice9& device, const QuadStyle& style, const Quad& quad, float right, float bottom,
                    D3DCOLOR colour) {
  // At 16384 queued quads (65536 vertices, indices 0 to 65535) the queue is drawn before a new
  // corner could need index 65536.
  if (!vertices_.empty() && (!(style == queued_) || vertices_.size() / 4 >= kMaxQuads)) Flush(device);
  queued_ = style;
  // Corner i of the quad takes texture coordinates (0,0), (right,0), (right,bottom), (0,bottom) in
  // turn.
  const float u[4] = {0, right, right, 0};
  const float v[4] = {0, 0, bottom, bottom};
  for (std::size_t i = 0; i < quad.size(); ++i) {
    vertices_.push_back({quad[i].x - kPixelCentre, quad[i].y - kPixelCentre, 0, 1, colour, u[i], v[i]});
  }
}

void D3d9Batch::Flush(IDirect3DDevice9& device) {
  if (vertices_.empty()) return;
  const std::size_t quads = vertices_.size() / 4;
  // Two triangles a quad; the index list only ever grows.
  for (std::size_t quad = indices_.size() / 6; quad < quads; ++quad) {
    const auto first = static_cast<WORD>(quad * 4);
    // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
    for (WORD corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<WORD>(first + corner));
  }
  Apply(device);
  device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(vertices_.size()),
                                static_cast<UINT>(quads * 2), indices_.data(), D3DFMT_INDEX16, vertices_.data(),
                                sizeof(SpriteVertex));
  // Clearing keeps the capacity, so later frames reuse it.
  vertices_.clear();
}

void D3d9Batch::Apply(IDirect3DDevice9& device) {
  if (!deviceKnown_ || queued_.texture != deviceStyle_.texture) device.SetTexture(0, queued_.texture);
  if (!deviceKnown_ || queued_.blended != deviceStyle_.blended) {
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, queued_.blended ? TRUE : FALSE);
  }
  if (!deviceKnown_ || queued_.linear != deviceStyle_.linear) {
    const DWORD filter = queued_.linear ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    device.SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    device.SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
  }
  deviceStyle_ = queued_;
  deviceKnown_ = true;
}

}  // namespace fl
