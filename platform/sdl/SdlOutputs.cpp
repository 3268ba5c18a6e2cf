/*
 * Formats display 0's desktop bounds as "X,Y WxH", starting SDL video only for this query when it
 * was not running, and stopping it again after.
 */
#include "platform/sdl/SdlOutputs.h"

#include <SDL2/SDL.h>

#include "platform/sdl/SdlVideo.h"

namespace fl {

std::string FirstOutputRegion() {
  const bool startedHere = !SdlVideoRunning();
  if (startedHere && !StartSdlVideo()) return std::string();
  SDL_Rect bounds{};
  std::string region;
  // A failed query or zero-sized bounds leaves the region empty.
  if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
    region = std::to_string(bounds.x) + "," + std::to_string(bounds.y) + " " + std::to_string(bounds.w) + "x" +
             std::to_string(bounds.h);
  }
  if (startedHere) StopSdlVideo();
  return region;
}

}  // namespace fl
