#include "platform/sdl/SdlScreen.h"

#include <optional>
#include <vector>

#include "platform/sdl/ModeChoice.h"
#include "platform/sdl/SdlDisplays.h"
#include "platform/sdl/SdlVideo.h"

namespace fl {
namespace {

// The depths a full-screen mode can be asked for: 15 and 16 bits, and 24 or
// 32 for the 4-byte formats.
bool DepthSupported(int depth) { return depth == 15 || depth == 16 || depth == 24 || depth == 32; }

// A mode of display 0 of exactly this size (see ChooseMode).
std::optional<SDL_DisplayMode> FindMode(int width, int height, int depth) {
  std::vector<SDL_DisplayMode> listed;
  std::vector<ModeOption> options;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    listed.push_back(mode);
    options.push_back({mode.w, mode.h, BitsPerPixel(mode.format), mode.refresh_rate});
  }
  SDL_DisplayMode current;
  ModeOption desktop;
  if (SDL_GetDesktopDisplayMode(0, &current) == 0) {
    desktop = {current.w, current.h, BitsPerPixel(current.format), current.refresh_rate};
  }
  const int chosen = ChooseMode(options, width, height, depth, desktop);
  if (chosen < 0) return std::nullopt;
  return listed[static_cast<std::size_t>(chosen)];
}

}  // namespace

SdlScreen::~SdlScreen() { Shutdown(); }

void SdlScreen::Shutdown() {
  Close();
  if (videoStarted_) StopSdlVideo();
  videoStarted_ = false;
}

bool SdlScreen::InitSprites() {
  if (!videoStarted_) {
    if (!StartSdlVideo()) return false;
    videoStarted_ = true;
    // SDL starts with its own defaults for both.
    ApplyPointer();
    ApplyScreensaverRunning();
  }
  return SDL_GetNumDisplayModes(0) > 0;
}

bool SdlScreen::Open(int width, int height, int depth, const std::string& title) {
  Close();
  if (width <= 0 || height <= 0 || !DepthSupported(depth) || !InitSprites()) return false;
  // Relative motion keeps the pointer at the window's centre; it goes back
  // where the user left it when the display closes.
  SDL_GetGlobalMouseState(&pointerX_, &pointerY_);
  pointerSaved_ = true;
  if (!ShowFullScreen(width, height, depth, title)) {
    Close();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!renderer_) {
    Close();
    return false;
  }
  events_.WindowOpened(window_, pointerX_, pointerY_);
  ApplyPointer();
  return true;
}

bool SdlScreen::ShowFullScreen(int width, int height, int depth, const std::string& title) {
  const std::optional<SDL_DisplayMode> mode = FindMode(width, height, depth);
  if (!mode) return false;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED_DISPLAY(0),
                             SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), width, height,
                             SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN);
  if (!window_ || SDL_SetWindowDisplayMode(window_, &*mode) != 0) return false;
  SDL_ShowWindow(window_);
  // The mode switch can fail without an error from SDL (the X server may refuse
  // it); what counts is the mode the display shows now.
  SDL_DisplayMode current;
  return SDL_GetCurrentDisplayMode(0, &current) == 0 && current.w == width && current.h == height &&
         SDL_GetWindowDisplayIndex(window_) == 0 && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlScreen::Close() {
  // Textures belong to the renderer and go first.
  sprites_.Clear();
  if (window_) events_.WindowClosing();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  // Destroying the full-screen window gives the display back its desktop mode.
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (pointerSaved_) SDL_WarpMouseGlobal(pointerX_, pointerY_);
  pointerSaved_ = false;
}

void SdlScreen::Clear(std::uint32_t colour) {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 8),
                         static_cast<Uint8>(colour >> 16), 255);
  SDL_RenderClear(renderer_);
}

void SdlScreen::Flip() {
  if (renderer_) SDL_RenderPresent(renderer_);
  events_.Pump();
}

void SdlScreen::SetSmoothing(bool linear) {
  scaleMode_ = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  // Queued draws would otherwise be carried out with the new filter.
  if (renderer_) SDL_RenderFlush(renderer_);
  sprites_.SetScaleMode(scaleMode_);
}

void SdlScreen::ShowPointer(bool shown) {
  pointerShown_ = shown;
  ApplyPointer();
}

void SdlScreen::SetScreensaverRunning(bool running) {
  screensaverRunning_ = running;
  ApplyScreensaverRunning();
}

void SdlScreen::ApplyPointer() {
  if (SdlVideoRunning()) SDL_ShowCursor(pointerShown_ ? SDL_ENABLE : SDL_DISABLE);
}

void SdlScreen::ApplyScreensaverRunning() {
  if (!SdlVideoRunning()) return;
  if (screensaverRunning_) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace fl
