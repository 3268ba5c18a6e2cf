// Steady resident memory of the screensaver: after its first frame and five
// seconds of running, at 10, 500 (the default) and 2000 flakes. Ends with
// "rss-mb: <MB>" for the defaults.
// Needs bench/run.sh memory_bench (an Xvfb and the program's path).
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/ProgramUnderTest.h"

#include <X11/Xlib.h>

namespace {

double SteadyMegabytes(Display* display, int flakes) {
  using namespace fl::bench;
  ConfigFolder config({"flakes = " + std::to_string(flakes)});
  FirstFrameWatch watch(display);
  const pid_t pid = Launch({ProgramPath(), "-s"}, config.Path());
  const double start = NowSeconds();
  while (!watch.Seen() && NowSeconds() - start < 15) usleep(5000);
  sleep(5);
  const double megabytes = ResidentMegabytes(pid);
  Stop(pid);
  usleep(300000);
  return megabytes;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::printf("no X display\n");
    return 1;
  }
  fl::bench::PaintDesktop(display);
  const double few = SteadyMegabytes(display, 10);
  const double many = SteadyMegabytes(display, 2000);
  const double defaults = SteadyMegabytes(display, 500);
  XCloseDisplay(display);
  std::printf("resident: 10 flakes %.1f MB, 500 flakes %.1f MB, 2000 flakes %.1f MB (2000 - 10: %.1f MB)\n", few,
              defaults, many, many - few);
  std::printf("rss-mb: %.1f\n", defaults);
  return defaults > 0 ? 0 : 1;
}
