#pragma once

namespace fl {

// Dots per inch for text, the way desktop programs agree on it: the X resource
// Xft.dpi when set, else the X screen's vertical resolution, else 96. A
// monitor's physical resolution is not used: text would then differ in size
// from every other program's.
double MeasureVerticalDpi();

}  // namespace fl
