// Start-up of the screensaver at the defaults: from exec to the first frame of
// snow on the screen, seen from outside through the X server. Median of five
// starts; ends with "startup-ms: <ms>".
// Needs bench/run.sh startup_bench (an Xvfb and the program's path).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/ProgramUnderTest.h"

#include <X11/Xlib.h>

int main(int argc, char** argv) {
  using namespace fl::bench;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::printf("no X display\n");
    return 1;
  }
  PaintDesktop(display);
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    ConfigFolder config({});
    FirstFrameWatch watch(display);
    const double start = NowSeconds();
    const pid_t pid = Launch({ProgramPath(), "-s"}, config.Path());
    double seen = -1, cpu = -1;
    while (NowSeconds() - start < 15) {
      if (watch.Seen()) {
        seen = NowSeconds() - start;
        cpu = CpuSeconds(pid);
        break;
      }
      usleep(2000);
    }
    Stop(pid);
    // The CPU time tells apart what the program spends from waiting on a busy machine.
    std::printf("start %d: %.0f ms (%.0f ms of CPU)\n", run + 1, seen * 1000, cpu * 1000);
    std::fflush(stdout);
    if (seen < 0) return 1;
    times.push_back(seen * 1000);
    usleep(300000);  // the desktop back before the next start
  }
  XCloseDisplay(display);
  std::sort(times.begin(), times.end());
  std::printf("startup-ms: %.0f\n", times[times.size() / 2]);
  return 0;
}
