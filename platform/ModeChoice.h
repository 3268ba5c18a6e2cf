#pragma once
#include <vector>

namespace fl {

struct ModeOption {
  int width = 0;
  int height = 0;
  int bits = 0;     // as BitsPerPixel counts them
  int refresh = 0;  // Hz, 0 when unknown
};

// The usual refresh rate of a display, taken for sizes other than the
// desktop's, where the display states no preference.
inline constexpr int kUsualRefresh = 60;

// Which of the display's modes to open for width x height x depth: one of that
// size, of the asked depth where there is one (24 asks for the 4-byte formats).
// Since the snow moves per frame, its speed follows the refresh rate: at the
// desktop's size the desktop's current rate is taken, else the rate nearest
// kUsualRefresh (the lower of two as near); never simply the fastest.
// The index into modes, or -1 when no mode has that size.
int ChooseMode(const std::vector<ModeOption>& modes, int width, int height, int depth, const ModeOption& desktop);

}  // namespace fl
