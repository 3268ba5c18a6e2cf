#include "platform/sdl/SdlDisplays.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/sdl/SdlVideo.h"

namespace fl {

int BitsPerPixel(unsigned int sdlPixelFormat) {
  if (SDL_BYTESPERPIXEL(sdlPixelFormat) == 4) return 32;
  return static_cast<int>(SDL_BITSPERPIXEL(sdlPixelFormat));
}

namespace {

// Runs the query with SDL video started, starting it for this query only when
// nobody else holds it; without a display the query is not run.
template <typename Query>
void WithVideo(Query query) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) return;
  const bool startedHere = !SdlVideoRunning();
  if (startedHere && !StartSdlVideo()) return;
  query();
  if (startedHere) StopSdlVideo();
}

DisplayMode FromSdl(const SDL_DisplayMode& mode) { return {mode.w, mode.h, BitsPerPixel(mode.format)}; }

}  // namespace

DisplayMode SdlDisplays::PrimaryMode() {
  DisplayMode result;
  WithVideo([&] {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) result = FromSdl(mode);
  });
  return result;
}

std::vector<DisplayMode> SdlDisplays::PrimaryModes() {
  std::vector<DisplayMode> result;
  WithVideo([&] {
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(0, i, &mode) == 0) result.push_back(FromSdl(mode));
    }
  });
  return result;
}

}  // namespace fl
