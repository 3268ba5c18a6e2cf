/*
 * Covers every display after display 0 with a borderless, always-on-top, full-screen window
 * painted black. Open makes and paints the windows, Refresh repaints them every 120th call, and
 * Close destroys them.
 */
#include "platform/sdl/OtherDisplayCovers.h"

namespace fl {

void OtherDisplayCovers::Open() {
  // Closing first keeps a second Open from leaving the earlier windows open.
  Close();
  for (int display = 1; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
    // Full screen on the display's own mode, so that no mode changes there.
    SDL_Window* window = SDL_CreateWindow("", bounds.x, bounds.y, bounds.w, bounds.h,
                                          SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS |
                                              SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP);
    if (window) windows_.push_back(window);
  }
  Paint();
}

void OtherDisplayCovers::Refresh() {
  constexpr int kEvery = 120;  // frames
  // With no windows the count stays put; Paint resets it to 0, so 120 calls pass between repaints.
  if (windows_.empty() || ++frames_ < kEvery) return;
  Paint();
}

void OtherDisplayCovers::Paint() {
  frames_ = 0;
  for (SDL_Window* window : windows_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) continue;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
  }
}

void OtherDisplayCovers::Close() {
  for (SDL_Window* window : windows_) SDL_DestroyWindow(window);
  windows_.clear();
}

}  // namespace fl
