/*
 * Runs the screen on SDL's renderer, either full screen at a listed mode of display 0 or inside
 * another program's window. InitSprites starts SDL video once; Open then calls ShowFullScreen,
 * CreateRenderer and StartPresenting, and any failure ends in Close. StartPresenting decides
 * whether the renderer is SDL's software one: if so, draws and clears go into record_ and reach
 * the window at Flip, where only changed parts are shown; otherwise they go to SDL at once. Clears
 * are held in pendingClear_ until a later draw or present needs them. Close undoes Open and warps
 * the pointer back.
 */
#include "platform/sdl/SdlScreen.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include <SDL2/SDL_syswm.h>

#include "platform/ModeChoice.h"
#include "platform/sdl/SdlDisplays.h"
#include "platform/sdl/SdlFullScreenCheck.h"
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
    // A mode that fails to load is skipped in both vectors, so they stay aligned and the index
    // ChooseMode returns picks the matching SDL mode.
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
  // A negative index means no listed mode fits, and Open fails.
  if (chosen < 0) return std::nullopt;
  return listed[static_cast<std::size_t>(chosen)];
}

}  // namespace

SdlScreen::~SdlScreen() { Shutdown(); }

void SdlScreen::Shutdown() {
  Close();
  // Video is stopped only if InitSprites started it, so each start is matched by exactly one stop.
  if (videoStarted_) StopSdlVideo();
  videoStarted_ = false;
}

bool SdlScreen::InitSprites() {
  // Video starts once per screen; later calls only check that display 0 lists any modes.
  if (!videoStarted_) {
    if (!StartSdlVideo()) return false;
    videoStarted_ = true;
    // SDL starts with its own defaults for both.
    ApplyPointer();
    ApplyScreensaverRunning();
  }
  // SDL returns a negative count on error, which also gives false here.
  return SDL_GetNumDisplayModes(0) > 0;
}

bool SdlScreen::Open(int width, int height, int depth, const std::string& title) {
  // Whatever an earlier Open made is released first, so Open can be called again to change mode.
  Close();
  if (width <= 0 || height <= 0 || !DepthSupported(depth) || !InitSprites()) return false;
  // Relative motion keeps the pointer at the window's centre; it goes back
  // where the user left it when the display closes.
  SDL_GetGlobalMouseState(&pointerX_, &pointerY_);
  pointerSaved_ = true;
  // Close destroys whatever was made and, with pointerSaved_ now set, warps the pointer back.
  if (!ShowFullScreen(width, height, depth, title)) {
    Close();
    return false;
  }
  renderer_ = CreateRenderer();
  if (!renderer_) {
    Close();
    return false;
  }
  // StartPresenting needs the renderer; the event side learns about the window only after
  // presenting is set up.
  StartPresenting();
  covers_.Open();
  events_.WindowOpened(window_, pointerX_, pointerY_);
  ApplyPointer();
  return true;
}

void SdlScreen::StartPresenting() {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // software_ decides whether draws are recorded in record_ or go straight to SDL.
  software_ = std::strcmp(info.name ? info.name : "", "software") == 0;
  windowPictures_ = false;
  // Frames draw window pictures themselves only with direct drawing enabled and an RGB888 window
  // surface.
  if (software_ && direct_) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    windowPictures_ = surface && surface->format->format == SDL_PIXELFORMAT_RGB888;
  }
  record_.SetDirect(windowPictures_);
  SDL_DisplayMode shown{};
  SDL_GetWindowDisplayMode(window_, &shown);
  // SDL's software renderer never waits for the retrace on X11.
  pacer_.Start(shown.refresh_rate, !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
}

// Needs a watch; a zero target from it means the window cannot be used.
bool SdlScreen::OpenInWindow(std::uint64_t window) {
  Close();
  if (!watch_ || !InitSprites()) return false;
  const std::uint64_t target = watch_->Watch(window);
  if (target == 0) return false;
  foreign_ = true;
  const void* id = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(target));
  // The renderer the full-screen run would use, where the other program's
  // visual allows it; else SDL's software renderer, which needs nothing of it.
  SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
  window_ = SDL_CreateWindowFrom(id);
  // If the OpenGL attempt fails, the window is adopted again without OpenGL and given SDL's
  // software renderer.
  if (window_) renderer_ = CreateRenderer();
  if (!renderer_) {
    if (window_) SDL_DestroyWindow(window_);
    SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "0");
    window_ = SDL_CreateWindowFrom(id);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  // The other program's window may have gone away during setup.
  if (!renderer_ || !watch_->Alive()) {
    Close();
    return false;
  }
  StartPresenting();
  return true;
}

void SdlScreen::OutputSize(std::int32_t& width, std::int32_t& height) {
  // Both stay 0 while no renderer is open.
  width = height = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

// A full-screen window is never reported here; only adopted windows are watched.
bool SdlScreen::WindowAlive() { return foreign_ && watch_->Alive(); }

bool SdlScreen::WantSoftwareRenderer() {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // A renderer named by the user decides the question outright.
  if (named && *named) return SDL_strcasecmp(named, "software") == 0;
  if (!softwareCheck_) return false;
  // The check runs at most once per screen; its answer stays cached in softwareOpenGl_.
  if (softwareOpenGl_ < 0) {
    // The window's own connection: a new one costs round trips to the server.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    void* display = nullptr;
    // Off X11 the check gets a null display.
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
    softwareOpenGl_ = softwareCheck_(display) ? 1 : 0;
  }
  return softwareOpenGl_ == 1;
}

SDL_Renderer* SdlScreen::CreateRenderer() {
  // vsync_ is read only here, so SetVsync takes effect with the next renderer made.
  const Uint32 flags = vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0;
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!WantSoftwareRenderer()) return SDL_CreateRenderer(window_, -1, flags);
  // Straight into the window's shared-memory image, not through OpenGL (an
  // SDL_FRAMEBUFFER_ACCELERATION from the user still wins).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Here the hint names the software driver, so SDL's own choice follows it.
  if (named && *named) return SDL_CreateRenderer(window_, -1, flags);
  // Picks the driver index named "software"; if none can be created, SDL chooses.
  for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) {
      if (SDL_Renderer* made = SDL_CreateRenderer(window_, index, flags)) return made;
    }
  }
  return SDL_CreateRenderer(window_, -1, flags);
}

bool SdlScreen::ShowFullScreen(int width, int height, int depth, const std::string& title) {
  const std::optional<SDL_DisplayMode> mode = FindMode(width, height, depth);
  if (!mode) return false;
  // The window is created hidden so that its display mode is set before it appears.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED_DISPLAY(0),
                             SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), width, height,
                             SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN);
  // On failure window_ stays set, and Open's Close destroys it.
  if (!window_ || SDL_SetWindowDisplayMode(window_, &*mode) != 0) return false;
  SDL_ShowWindow(window_);
  return FullScreenShown(window_, width, height);
}

void SdlScreen::Close() {
  // Textures belong to the renderer and go first.
  sprites_.Clear();
  covers_.Close();
  // The event side is told while the window still exists.
  if (window_) events_.WindowClosing();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  // Destroying the full-screen window gives the display back its desktop mode.
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  // Only an adopted window has a watch to stop.
  if (foreign_) watch_->Stop();
  foreign_ = false;
  software_ = false;
  windowPictures_ = false;
  pendingClear_.reset();
  // The record starts an empty frame and forgets what was shown, so the next window is drawn in
  // full.
  record_.Begin();
  record_.Forget();
  recordDrawn_ = false;
  // Returns the pointer to where Open found it.
  if (pointerSaved_) SDL_WarpMouseGlobal(pointerX_, pointerY_);
  pointerSaved_ = false;
}

void SdlScreen::Clear(std::uint32_t colour) {
  if (!renderer_) return;
  // Held back until something else is drawn: a full-screen opaque picture
  // drawn first makes it needless.
  pendingClear_ = colour;
}

void SdlScreen::ApplyPendingClear() {
  if (!pendingClear_ || !renderer_) return;
  const std::uint32_t colour = *pendingClear_;
  // Reset before drawing so the clear is carried out only once.
  pendingClear_.reset();
  // On the software renderer the clear is recorded over the whole output size.
  if (software_) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    record_.AddClear(colour, width, height);
    return;
  }
  // The low byte is red, then green, then blue: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF,
  // always opaque.
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 8),
                         static_cast<Uint8>(colour >> 16), 255);
  SDL_RenderClear(renderer_);
}

void SdlScreen::Draw(SdlFrameRecord::Op::Kind kind, SdlSprite& sprite, int x, int y, int opacity) {
  if (software_) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SdlTurnedSprites::Turned* turned =
        kind == SdlFrameRecord::Op::Kind::Blended ? TurnedPicture(renderer_, sprite) : nullptr;
    record_.AddDraw(kind, sprite, turned, x, y, opacity, scaleMode_, width, height);
  } else if (kind == SdlFrameRecord::Op::Kind::Opaque) {
    DrawOpaque(renderer_, sprite, x, y, scaleMode_);
  } else {
    DrawBlended(renderer_, sprite, x, y, opacity);
  }
}

SDL_Renderer* SdlScreen::Renderer() {
  ApplyPendingClear();
  // The record is drawn in full once so that the renderer's pixels can be read; Present then does
  // not draw it again.
  if (software_ && renderer_ && !recordDrawn_) {
    record_.DrawAll(renderer_, window_);
    recordDrawn_ = true;
  }
  return renderer_;
}

void SdlScreen::Present() {
  ApplyPendingClear();
  if (!software_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // Now and then, and whenever the window lost its content, all of it.
  constexpr int kWholeEvery = 300;
  // Every 300 frames, or after an expose, forgetting the shown frame forces a whole redraw.
  if (events_.TakeWindowExposed() || ++framesSinceWhole_ >= kWholeEvery) record_.Forget();
  // When the record was already drawn or DrawAndShowChanges did not show the frame, it is drawn
  // whole and presented through SDL, and the count restarts.
  if (recordDrawn_ || !record_.DrawAndShowChanges(renderer_, window_)) {
    if (!recordDrawn_) record_.DrawAll(renderer_, window_);
    SDL_RenderPresent(renderer_);
    record_.Shown();
    framesSinceWhole_ = 0;
  }
  // The next frame's record starts empty.
  record_.Begin();
  recordDrawn_ = false;
}

bool SdlScreen::CoversOutput(const SdlSprite& sprite, int x, int y) const {
  int width = 0, height = 0;
  // A turned sprite never counts as covering, nor does any sprite when the output size cannot be
  // read.
  if (sprite.angle % 360 != 0 || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  // The long casts keep the sums from overflowing: at x = -10, width 1930 on a 1920-wide output,
  // -10 + 1930 = 1920 covers it.
  return x <= 0 && y <= 0 && static_cast<long>(x) + sprite.width >= width &&
         static_cast<long>(y) + sprite.height >= height;
}

void SdlScreen::Flip() {
  if (renderer_) {
    Present();
    // Only with vsync does the pacer decide how long to sleep after presenting.
    if (vsync_) std::this_thread::sleep_for(pacer_.AfterPresent(FramePacer::Clock::now()));
  }
  // Covers and events are handled even while no renderer is open.
  covers_.Refresh();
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
  // Without video running the setting waits until InitSprites applies it.
  if (SdlVideoRunning()) SDL_ShowCursor(pointerShown_ ? SDL_ENABLE : SDL_DISABLE);
}

void SdlScreen::ApplyScreensaverRunning() {
  if (!SdlVideoRunning()) return;
  if (screensaverRunning_) {
    // While screensaverRunning_ is set, SDL keeps the system screensaver off; otherwise it is
    // allowed again.
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace fl
