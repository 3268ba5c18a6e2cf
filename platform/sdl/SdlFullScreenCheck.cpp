/*
 * Tells whether the window shows full screen at width by height on display 0.
 */
#include "platform/sdl/SdlFullScreenCheck.h"

#include "platform/sdl/SdlVideo.h"

namespace fl {

bool FullScreenShown(SDL_Window* window, int width, int height) {
  if (SDL_GetWindowDisplayIndex(window) != 0) return false;
  // On Wayland only the window's own size is compared; elsewhere display 0's current mode must
  // match and the window must be flagged full screen.
  if (SdlOnWayland()) {
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(window, &shownWidth, &shownHeight);
    return shownWidth == width && shownHeight == height;
  }
  SDL_DisplayMode current;
  return SDL_GetCurrentDisplayMode(0, &current) == 0 && current.w == width && current.h == height &&
         (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace fl
