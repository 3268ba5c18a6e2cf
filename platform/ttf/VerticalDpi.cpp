/*
 * Asks the X server for a text dpi. It tries the Xft.dpi resource, then the screen's pixel height
 * over its millimetres, and falls back to 96 when no display opens or neither value is plausible.
 */
#include "platform/ttf/VerticalDpi.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace fl {

namespace {

constexpr double kDefaultDpi = 96.0;

// Servers without a monitor report made-up or zero sizes; such a figure would
// give absurd text sizes.
bool Plausible(double dpi) { return dpi >= 30.0 && dpi <= 1000.0; }

double ResourceDpi(Display* display) {
  const char* value = XGetDefault(display, "Xft", "dpi");
  if (value == nullptr) return 0.0;
  char* end = nullptr;
  const double dpi = std::strtod(value, &end);
  // end != value rejects a value with no number at its start.
  return end != value && Plausible(dpi) ? dpi : 0.0;
}

double ScreenDpi(Display* display) {
  const int screen = DefaultScreen(display);
  const int millimetres = DisplayHeightMM(display, screen);
  if (millimetres <= 0) return 0.0;
  // 1080 pixels over 300 mm give 1080 x 25.4 / 300 = 91.44 dpi.
  const double dpi = DisplayHeight(display, screen) * 25.4 / millimetres;
  return Plausible(dpi) ? dpi : 0.0;
}

}  // namespace

double MeasureVerticalDpi() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return kDefaultDpi;
  double dpi = ResourceDpi(display);
  if (dpi == 0.0) dpi = ScreenDpi(display);
  XCloseDisplay(display);
  return dpi != 0.0 ? dpi : kDefaultDpi;
}

}  // namespace fl
