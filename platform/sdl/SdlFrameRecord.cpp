#include "platform/sdl/SdlFrameRecord.h"

#include <algorithm>
#include <cmath>

namespace fl {
namespace {

bool Same(const SdlFrameRecord::Op& a, const SdlFrameRecord::Op& b) {
  return a.kind == b.kind && a.colour == b.colour && a.x == b.x && a.y == b.y && a.opacity == b.opacity &&
         a.sprite.texture == b.sprite.texture && a.sprite.width == b.sprite.width &&
         a.sprite.height == b.sprite.height && a.sprite.angle == b.sprite.angle && a.scaled == b.scaled;
}

bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return false;
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

long Area(const SDL_Rect& rect) { return static_cast<long>(rect.w) * rect.h; }

}  // namespace

void SdlFrameRecord::AddClear(std::uint32_t colour, int width, int height) {
  Op op;
  op.kind = Op::Kind::Clear;
  op.colour = colour;
  op.bounds = {0, 0, width, height};
  ops_.push_back(std::move(op));
  outputWidth_ = width;
  outputHeight_ = height;
}

void SdlFrameRecord::AddDraw(Op::Kind kind, const SdlSprite& sprite, int x, int y, int opacity,
                             SDL_ScaleMode scaled, int width, int height) {
  outputWidth_ = width;
  outputHeight_ = height;
  // A turned sprite reaches past its square by up to a fifth of its side at
  // each edge; filtering adds a pixel.
  const int reach = sprite.angle % 360 == 0 ? 0 : (std::max(sprite.width, sprite.height) + 4) / 4 + 1;
  const SDL_Rect wanted{x - reach, y - reach, sprite.width + 2 * reach, sprite.height + 2 * reach};
  const SDL_Rect screen{0, 0, width, height};
  SDL_Rect bounds{};
  // Wholly off the screen: no area, but kept, so that frames stay comparable.
  if (!SDL_IntersectRect(&wanted, &screen, &bounds)) bounds = {};
  ops_.push_back(Op{kind, 0, sprite, x, y, opacity, scaled, bounds});
}

void SdlFrameRecord::Replay(SDL_Renderer* renderer, const Op& op, const SDL_Rect* clip) const {
  switch (op.kind) {
    case Op::Kind::Clear:
      SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(op.colour), static_cast<Uint8>(op.colour >> 8),
                             static_cast<Uint8>(op.colour >> 16), 255);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      // A clear ignores the clip rectangle; a fill keeps to it.
      if (clip) {
        SDL_RenderFillRect(renderer, clip);
      } else {
        SDL_RenderClear(renderer);
      }
      break;
    case Op::Kind::Opaque:
      DrawOpaque(renderer, op.sprite, op.x, op.y, op.scaled);
      break;
    case Op::Kind::Blended:
      DrawBlended(renderer, op.sprite, op.x, op.y, op.opacity);
      break;
  }
}

void SdlFrameRecord::DrawAll(SDL_Renderer* renderer) const {
  for (const Op& op : ops_) Replay(renderer, op, nullptr);
}

void SdlFrameRecord::AddDamage(const SDL_Rect& before, const SDL_Rect& now) {
  const bool hadArea = before.w > 0 && before.h > 0, hasArea = now.w > 0 && now.h > 0;
  if (!hadArea || !hasArea) {
    if (hadArea) damage_.push_back(before);
    if (hasArea) damage_.push_back(now);
  } else if (Meets(before, now)) {
    SDL_Rect both{};
    SDL_UnionRect(&before, &now, &both);
    damage_.push_back(both);
  } else {
    damage_.push_back(before);
    damage_.push_back(now);
  }
}

bool SdlFrameRecord::Covers(const Op& op) const {
  return op.kind != Op::Kind::Blended && op.bounds.x == 0 && op.bounds.y == 0 && op.bounds.w == outputWidth_ &&
         op.bounds.h == outputHeight_;
}

bool SdlFrameRecord::DrawAndShowChanges(SDL_Renderer* renderer, SDL_Window* window) {
  const bool comparable = !previous_.empty() && previous_.size() == ops_.size();
  damage_.clear();
  redraw_.assign(ops_.size(), 0);
  long damaged = 0;
  auto damage = [&](const SDL_Rect& before, const SDL_Rect& now) {
    const std::size_t first = damage_.size();
    AddDamage(before, now);
    for (std::size_t added = first; added < damage_.size(); ++added) damaged += Area(damage_[added]);
  };
  for (std::size_t i = 0; comparable && i < ops_.size(); ++i) {
    if (Same(ops_[i], previous_[i])) continue;
    // A changed picture over the whole screen changes everything.
    if (Covers(ops_[i]) || Covers(previous_[i])) return false;
    damage(previous_[i].bounds, ops_[i].bounds);
    redraw_[i] = 1;
  }
  // What did not change but lies in a changed area is drawn again whole, and
  // so becomes changed area itself (drawing it clipped to overlapping areas
  // would blend it twice).
  for (bool grown = comparable; grown;) {
    grown = false;
    for (std::size_t i = 0; i < ops_.size(); ++i) {
      if (redraw_[i] || Covers(ops_[i])) continue;
      for (std::size_t d = 0; d < damage_.size(); ++d) {
        if (!Meets(ops_[i].bounds, damage_[d])) continue;
        redraw_[i] = 1;
        damage(ops_[i].bounds, ops_[i].bounds);
        grown = true;
        break;
      }
    }
  }
  // Past about a third of the screen a whole redraw is cheaper than many pieces.
  if (!comparable || damaged * 3 > static_cast<long>(outputWidth_) * outputHeight_) return false;
  // First what lies under everything, for each changed area (drawing an opaque
  // picture twice gives the same pixels), then the rest, each once and whole.
  covering_.clear();
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    if (Covers(ops_[i])) covering_.push_back(i);
  }
  for (const SDL_Rect& area : damage_) {
    SDL_RenderSetClipRect(renderer, &area);
    for (std::size_t i : covering_) Replay(renderer, ops_[i], &area);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    if (redraw_[i]) Replay(renderer, ops_[i], nullptr);
  }
  SDL_RenderFlush(renderer);
  if (!damage_.empty()) SDL_UpdateWindowSurfaceRects(window, damage_.data(), static_cast<int>(damage_.size()));
  previous_.swap(ops_);
  return true;
}

void SdlFrameRecord::Shown() { previous_.swap(ops_); }

}  // namespace fl
