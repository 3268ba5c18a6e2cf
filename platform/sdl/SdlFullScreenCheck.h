#pragma once
#include <SDL2/SDL.h>

namespace fl {

// Whether a full-screen window just shown on display 0 shows at width x height.
// On X11 the mode switch can fail without an error from SDL (the server may
// refuse it): what counts is the mode the display shows. A Wayland compositor
// sets no modes: SDL scales the window's buffer to the output (the modes it
// lists beside the output's own are such scaled ones), and the window turns
// full screen only once its first frame is shown, so its size is what counts.
bool FullScreenShown(SDL_Window* window, int width, int height);

}  // namespace fl
