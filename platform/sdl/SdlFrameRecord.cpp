#include "platform/sdl/SdlFrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>

namespace fl {
namespace {

bool Same(const SdlFrameRecord::Op& a, const SdlFrameRecord::Op& b) {
  return a.kind == b.kind && a.colour == b.colour && a.x == b.x && a.y == b.y && a.opacity == b.opacity &&
         a.sprite.texture == b.sprite.texture && a.sprite.windowPicture == b.sprite.windowPicture &&
         a.sprite.width == b.sprite.width &&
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

void SdlFrameRecord::AddDraw(Op::Kind kind, const SdlSprite& sprite, const SdlTurnedSprites::Turned* turned, int x,
                             int y, int opacity, SDL_ScaleMode scaled, int width, int height) {
  outputWidth_ = width;
  outputHeight_ = height;
  SDL_Rect wanted{};
  if (turned) {
    // A pre-turned picture covers exactly its own rectangle.
    wanted = {x - turned->padX, y - turned->padY, turned->width, turned->height};
  } else {
    // A turned sprite reaches past its square by up to a fifth of its side at
    // each edge; filtering adds a pixel.
    const int reach = sprite.angle % 360 == 0 ? 0 : (std::max(sprite.width, sprite.height) + 4) / 4 + 1;
    wanted = {x - reach, y - reach, sprite.width + 2 * reach, sprite.height + 2 * reach};
  }
  const SDL_Rect screen{0, 0, width, height};
  SDL_Rect bounds{};
  // Wholly off the screen: no area, but kept, so that frames stay comparable.
  if (!SDL_IntersectRect(&wanted, &screen, &bounds)) bounds = {};
  ops_.push_back(Op{kind, 0, sprite, turned, x, y, opacity, scaled, bounds});
}

SdlFrameRecord::Canvas SdlFrameRecord::CanvasOf(SDL_Renderer* renderer, SDL_Window* window) const {
  if (!direct_ || !window || SDL_GetRenderTarget(renderer) != nullptr) return {};
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || surface->format->format != SDL_PIXELFORMAT_RGB888 ||
      surface->pitch % 4 != 0) {
    return {};
  }
  return {static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

namespace {

// The part of rect on the canvas and inside clip (when given).
bool Visible(const SDL_Rect& rect, int width, int height, const SDL_Rect* clip, SDL_Rect& visible) {
  const SDL_Rect screen{0, 0, width, height};
  if (!SDL_IntersectRect(&rect, &screen, &visible)) return false;
  return !clip || SDL_IntersectRect(&visible, clip, &visible);
}

// x / 255 for x up to 255 x 255, without a division.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL 2's blend of count ARGB8888 words modulated by alpha (below 255) into
// RGB888 ones (its generated blitter): a = source alpha x alpha / 255; each
// channel = source x a / 255 + destination x (255 - a) / 255. Without a branch,
// so that the compiler can do several pixels at once: a pixel whose a is 0
// keeps its colour anyway.
void BlendRow(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int count, std::uint32_t alpha) {
  for (int x = 0; x < count; ++x) {
    const std::uint32_t source = from[x], under = to[x];
    const std::uint32_t a = Div255((source >> 24) * alpha), keep = 255 - a;
    const std::uint32_t red = Div255(((source >> 16) & 0xFFu) * a) + Div255(((under >> 16) & 0xFFu) * keep);
    const std::uint32_t green = Div255(((source >> 8) & 0xFFu) * a) + Div255(((under >> 8) & 0xFFu) * keep);
    const std::uint32_t blue = Div255((source & 0xFFu) * a) + Div255((under & 0xFFu) * keep);
    to[x] = red << 16 | green << 8 | blue;
  }
}

}  // namespace

// What SDL's software renderer does for these draws, pixel for pixel, without
// its cost per draw: a fill with the colour mapped to RGB888, a copy of a
// window picture's colours, and SDL 2's blend of an ARGB8888 source modulated
// by an alpha below 255 into RGB888 (BlendRow).
bool SdlFrameRecord::DrawDirect(const Canvas& canvas, const Op& op, const SDL_Rect* clip) {
  if (!canvas.pixels) return false;
  switch (op.kind) {
    case Op::Kind::Clear: {
      SDL_Rect area{};
      if (!Visible({0, 0, canvas.width, canvas.height}, canvas.width, canvas.height, clip, area)) return true;
      const std::uint32_t value = (op.colour & 0xFFu) << 16 | (op.colour & 0xFF00u) | (op.colour >> 16 & 0xFFu);
      for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint32_t* row = canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch + area.x;
        std::fill(row, row + area.w, value);
      }
      return true;
    }
    case Op::Kind::Opaque: {
      const SdlWindowPicture* picture = op.sprite.windowPicture.get();
      if (!picture || !DrawnOneToOne(op.sprite)) return false;
      SDL_Rect area{};
      if (!Visible({op.x, op.y, op.sprite.width, op.sprite.height}, canvas.width, canvas.height, clip, area)) {
        return true;
      }
      for (int y = area.y; y < area.y + area.h; ++y) {
        picture->CopyRow(area.x - op.x, y - op.y, area.w,
                         canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch + area.x);
      }
      return true;
    }
    case Op::Kind::Blended: {
      if (op.opacity <= 0) return true;  // as DrawBlended: nothing drawn
      const SdlTurnedSprites::Turned* turned = op.turned;
      if (!turned || op.opacity >= 255 || turned->pixels.size() < static_cast<std::size_t>(turned->width) *
                                                                   static_cast<std::size_t>(turned->height)) {
        return false;
      }
      const int left = op.x - turned->padX, top = op.y - turned->padY;
      SDL_Rect area{};
      if (!Visible({left, top, turned->width, turned->height}, canvas.width, canvas.height, clip, area)) return true;
      const auto alpha = static_cast<std::uint32_t>(op.opacity);
      for (int y = area.y; y < area.y + area.h; ++y) {
        BlendRow(turned->pixels.data() + static_cast<std::ptrdiff_t>(y - top) * turned->width + (area.x - left),
                 canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch + area.x, area.w, alpha);
      }
      return true;
    }
  }
  return false;
}

void SdlFrameRecord::Replay(SDL_Renderer* renderer, const Canvas& canvas, const Op& op, const SDL_Rect* clip) {
  if (canvas.pixels && (op.kind != Op::Kind::Blended || op.opacity > 0)) {
    // SDL's queued draws land first.
    if (queued_) SDL_RenderFlush(renderer);
    queued_ = false;
    if (DrawDirect(canvas, op, clip)) return;
  }
  SDL_RenderSetClipRect(renderer, clip);
  queued_ = true;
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
      DrawBlendedAs(renderer, op.sprite, op.turned, op.x, op.y, op.opacity);
      break;
  }
  if (clip) SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlFrameRecord::DrawAll(SDL_Renderer* renderer, SDL_Window* window) {
  queued_ = false;
  const Canvas canvas = CanvasOf(renderer, window);
  for (const Op& op : ops_) Replay(renderer, canvas, op, nullptr);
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
  queued_ = false;
  const Canvas canvas = CanvasOf(renderer, window);
  for (const SDL_Rect& area : damage_) {
    for (std::size_t i : covering_) Replay(renderer, canvas, ops_[i], &area);
  }
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    if (redraw_[i]) Replay(renderer, canvas, ops_[i], nullptr);
  }
  SDL_RenderFlush(renderer);
  if (!damage_.empty()) SDL_UpdateWindowSurfaceRects(window, damage_.data(), static_cast<int>(damage_.size()));
  previous_.swap(ops_);
  return true;
}

void SdlFrameRecord::Shown() { previous_.swap(ops_); }

}  // namespace fl
