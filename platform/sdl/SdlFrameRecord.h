#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/SdlSprites.h"

namespace fl {

// One frame's draws, kept so that the next frame redraws and presents only
// what changed. On a renderer that draws into the window's memory (SDL's
// software one) most of a snow frame is the same background as before:
// copying it and sending it to the X server every frame costs more than all
// the flakes. Replaying each changed area from the bottom up (clear,
// background, everything over it) gives the same pixels as a whole redraw.
class SdlFrameRecord {
 public:
  struct Op {
    enum class Kind : std::uint8_t { Clear, Opaque, Blended } kind = Kind::Clear;
    std::uint32_t colour = 0;  // Clear
    SdlSprite sprite;          // Opaque and Blended, as it stood when drawn
    // Blended: the pre-turned picture drawn instead of the sprite's texture.
    const SdlTurnedSprites::Turned* turned = nullptr;
    int x = 0, y = 0, opacity = 0;
    SDL_ScaleMode scaled = SDL_ScaleModeNearest;  // the filter in force when drawn
    SDL_Rect bounds{};  // the part of the screen it can change
  };

  // Clears the record, keeping its room.
  void Begin() { ops_.clear(); }
  void AddClear(std::uint32_t colour, int width, int height);
  void AddDraw(Op::Kind kind, const SdlSprite& sprite, const SdlTurnedSprites::Turned* turned, int x, int y,
               int opacity, SDL_ScaleMode scaled, int width, int height);
  bool Empty() const { return ops_.empty(); }

  // Draws the whole frame.
  void DrawAll(SDL_Renderer* renderer, SDL_Window* window);
  // Redraws only what differs from the previous frame, shows it in the window
  // and makes this frame the previous one; false when that is not possible or
  // not worth it: then the caller draws and presents all, and calls Shown.
  bool DrawAndShowChanges(SDL_Renderer* renderer, SDL_Window* window);
  // This frame, drawn and shown in full, becomes the previous one.
  void Shown();
  // The next frame is drawn in full (the window's content was lost).
  void Forget() { previous_.clear(); }
  // Whether the commonest draws go straight into the window's pixels instead
  // of through SDL's renderer (the same pixels either way); window pictures
  // (SdlSprite::windowPicture) are drawn only so.
  void SetDirect(bool direct) { direct_ = direct; }

 private:
  // The window's pixels, when they are RGB888 words that can be drawn into.
  struct Canvas {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in words
    int width = 0;
    int height = 0;
  };
  Canvas CanvasOf(SDL_Renderer* renderer, SDL_Window* window) const;
  // Draws op straight into the canvas; false when it is not one of the draws
  // done so (then SDL draws it).
  bool DrawDirect(const Canvas& canvas, const Op& op, const SDL_Rect* clip);
  void Replay(SDL_Renderer* renderer, const Canvas& canvas, const Op& op, const SDL_Rect* clip);
  void AddDamage(const SDL_Rect& before, const SDL_Rect& now);
  // An opaque draw or clear of the whole screen: what everything else lies on.
  bool Covers(const Op& op) const;

  std::vector<Op> ops_;
  std::vector<Op> previous_;
  std::vector<SDL_Rect> damage_;
  std::vector<char> redraw_;  // per op of this frame
  std::vector<std::size_t> covering_;
  int outputWidth_ = 0, outputHeight_ = 0;
  bool direct_ = true;
  bool queued_ = false;  // SDL holds draws not carried out yet
};

}  // namespace fl
