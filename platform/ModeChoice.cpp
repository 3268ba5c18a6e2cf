/*
 * Picks the index of a display mode of the asked size, preferring the asked depth and the refresh
 * rate nearest the desktop's or the usual one.
 */
#include "platform/ModeChoice.h"

#include <cstdlib>

namespace fl {

int ChooseMode(const std::vector<ModeOption>& modes, int width, int height, int depth, const ModeOption& desktop) {
  // 24 bits is served by the 4-byte formats, which count as 32.
  const int wantedBits = depth == 24 ? 32 : depth;
  const bool desktopSize = width == desktop.width && height == desktop.height;
  const int wantedRefresh = desktopSize && desktop.refresh > 0 ? desktop.refresh : kUsualRefresh;

  auto size = [&](const ModeOption& mode) { return mode.width == width && mode.height == height; };
  bool depthOffered = false;
  // The first pass learns whether any mode of the size has the wanted bits, so the second pass
  // filters on depth only then.
  for (const ModeOption& mode : modes) depthOffered = depthOffered || (size(mode) && mode.bits == wantedBits);

  int chosen = -1;
  for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
    const ModeOption& mode = modes[static_cast<std::size_t>(i)];
    // X11 keeps the desktop's depth, so without the asked one any depth of the size serves.
    if (!size(mode) || (depthOffered && mode.bits != wantedBits)) continue;
    if (chosen < 0) {
      chosen = i;
      continue;
    }
    const ModeOption& best = modes[static_cast<std::size_t>(chosen)];
    const int distance = std::abs(mode.refresh - wantedRefresh);
    const int bestDistance = std::abs(best.refresh - wantedRefresh);
    // With 60 wanted, modes at 59 and 61 tie at distance 1 and the lower, 59, wins; 75 loses to
    // either.
    if (distance < bestDistance || (distance == bestDistance && mode.refresh < best.refresh)) chosen = i;
  }
  return chosen;
}

}  // namespace fl
