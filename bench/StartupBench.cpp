// Time from starting `frostlight -s` to its first frame on the screen: the
// program runs with a plain blue background over a red root window, and the
// frame counts as shown once most sample points of the root window turn blue.
// Usage: startup_bench [PROGRAM [RUNS]] (PROGRAM defaults to the frostlight
// beside the bench folder). Needs an X display (bench/run.sh starts one).
// Prints each run and ends with "first-frame-ms: median <m> min <a> max <b>".
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

unsigned long Place(unsigned value, unsigned long mask) {
  unsigned long shifted = value;
  for (unsigned long m = mask; m != 0 && (m & 1) == 0; m >>= 1) shifted <<= 1;
  return shifted & mask;
}

void PaintRootRed(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Visual* visual = DefaultVisual(display, DefaultScreen(display));
  XSetWindowBackground(display, root, Place(0xFF, visual->red_mask));
  XClearWindow(display, root);
  XSync(display, False);
}

bool Blue(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  const Visual* visual = DefaultVisual(display, DefaultScreen(display));
  return (pixel & visual->blue_mask) == visual->blue_mask && (pixel & visual->red_mask) == 0;
}

bool MostlyBlue(Display* display) {
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  int blue = 0;
  for (int i = 1; i <= 5; ++i) blue += Blue(display, width * i / 6, height * i / 6);
  return blue >= 3;
}

// A fresh configuration and runtime folder, so that no earlier run's lock or
// settings count.
std::string PrepareHome(int run) {
  const fs::path home = fs::temp_directory_path() / ("frostlight-startup-" + std::to_string(getpid()) + "-" +
                                                     std::to_string(run));
  fs::remove_all(home);
  const fs::path data = home / "config" / "Larkmoor" / "Frostlight Screensaver";
  fs::create_directories(data);
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all);
  std::ofstream(data / "config.ini") << "\xEF\xBB\xBF\r\n[Screensaver]\r\nbackground = 3\r\nblankr = 0\r\n"
                                        "blankg = 0\r\nblankb = 255\r\nflakes = 10\r\n";
  return home.string();
}

void Stop(pid_t child) {
  kill(child, SIGTERM);
  for (int i = 0; i < 300; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) return;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// Milliseconds to the first frame, negative when none came within 30 s.
double OneRun(Display* display, const std::string& program, int run) {
  const std::string home = PrepareHome(run);
  PaintRootRed(display);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
    execl(program.c_str(), program.c_str(), "-s", static_cast<char*>(nullptr));
    _exit(127);
  }
  double result = -1;
  while (Milliseconds(start, Clock::now()) < 30000) {
    if (MostlyBlue(display)) {
      result = Milliseconds(start, Clock::now());
      break;
    }
    if (waitpid(child, nullptr, WNOHANG) == child) {
      fs::remove_all(home);
      return -1;
    }
    usleep(1000);
  }
  Stop(child);
  fs::remove_all(home);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program =
      argc > 1 ? argv[1] : (fs::canonical("/proc/self/exe").parent_path().parent_path() / "frostlight").string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  std::printf("program: %s\n", program.c_str());
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const double ms = OneRun(display, program, run);
    if (ms < 0) {
      std::fprintf(stderr, "run %d: no first frame\n", run + 1);
      XCloseDisplay(display);
      return 1;
    }
    std::printf("run %d: %.1f ms\n", run + 1, ms);
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("first-frame-ms: median %.1f min %.1f max %.1f\n", times[times.size() / 2], times.front(), times.back());
  XCloseDisplay(display);
  return 0;
}
