// The whole screensaver against the peer snow program (Debian's xsnow 3.6) on
// the same X server, snow against snow: each snows over the same desktop for
// 20 seconds, in alternating order, and the CPU time of each (program plus X
// server) is read from /proc. Ends with "peer-cpu-ratio flakes=<N>: <median
// ratio>".
//
// The program runs at its defaults but for the flakes: the desktop as its
// background, `flakes` flakes of 1 to `flakesize` pixels. xsnow draws only its
// snow: no Santa, trees, stars, meteors, moon, aurora or birds, no snow lying
// on windows or the screen's bottom, no blown snow, no wind; at most `flakes`
// flakes at once, made fast enough to stay at that many, of a size that covers
// as many pixels on average as ours (its flakes are m to 2m pixels a side,
// -snowsize m; ours 1 to flakesize).
//
//   peer_bench [flakes [flakesize [rounds]]]     defaults 500 17 3
//
// Needs bench/run.sh peer_bench (an Xvfb, the program's path; SIZE=WxH for
// another screen size) and xsnow (apt-get install xsnow).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ProgramUnderTest.h"

#include <X11/Xlib.h>

namespace {

using namespace fl::bench;

constexpr double kSettle = 3;   // seconds before measuring: start-up is not snow
constexpr double kMeasure = 20;

struct Cost {
  double own = 0;     // % of one core
  double server = 0;  // % of one core spent by the X server meanwhile
  double Total() const { return own + server; }
};

Cost Measure(const std::vector<std::string>& argv, const std::vector<std::string>& config) {
  ConfigFolder folder(config);
  const pid_t pid = Launch(argv, folder.Path());
  usleep(static_cast<useconds_t>(kSettle * 1e6));
  const pid_t server = XServerPid();
  const double ownBefore = CpuSeconds(pid), serverBefore = server ? CpuSeconds(server) : 0;
  const double start = NowSeconds();
  usleep(static_cast<useconds_t>(kMeasure * 1e6));
  const double ownAfter = CpuSeconds(pid), serverAfter = server ? CpuSeconds(server) : 0;
  const double spent = NowSeconds() - start;
  Stop(pid);
  usleep(500000);
  if (ownBefore < 0 || ownAfter < 0) return {-1, -1};
  return {100 * (ownAfter - ownBefore) / spent, 100 * (serverAfter - serverBefore) / spent};
}

// xsnow's -snowsize m gives flakes of m to 2m pixels a side (1.5 m on average
// each way); ours are 1 to flakeSize pixels square. The m whose flakes cover as
// many pixels on average, within xsnow's 1 to 40.
int PeerSnowSize(int flakeSize) {
  double squares = 0;
  for (int side = 1; side <= flakeSize; ++side) squares += static_cast<double>(side) * side;
  const double meanSide = std::sqrt(squares / std::max(1, flakeSize));
  return std::clamp(static_cast<int>(std::lround(meanSide / 1.5)), 1, 40);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int flakes = argc > 1 ? std::atoi(argv[1]) : 500;
  const int flakeSize = argc > 2 ? std::atoi(argv[2]) : 17;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  if (access("/usr/games/xsnow", X_OK) != 0) {
    std::printf("xsnow is missing: apt-get install xsnow\n");
    return 1;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::printf("no X display\n");
    return 1;
  }
  PaintDesktop(display);
  XCloseDisplay(display);

  const std::vector<std::string> program = {ProgramPath(), "-s"};
  const std::vector<std::string> config = {"flakes = " + std::to_string(flakes),
                                           "flakesize = " + std::to_string(flakeSize)};
  // Snow only, on the root window, as many flakes at once as ours (made at 4
  // times that many a second, which keeps it at the cap), of about our size.
  const int peerSize = PeerSnowSize(flakeSize);
  const std::vector<std::string> peer = {"/usr/games/xsnow", "-defaults", "-noconfig", "-nomenu", "-root",
                                         "-nosanta", "-notrees", "-stars", "0", "-nometeors", "-moon", "0",
                                         "-aurora", "0", "-showbirds", "0", "-nokeepsnow", "-noblowsnow",
                                         "-nowind", "-flakecountmax", std::to_string(flakes), "-snowflakes",
                                         std::to_string(std::max(100, flakes * 4)), "-snowsize",
                                         std::to_string(peerSize)};
  {
    Display* shown = XOpenDisplay(nullptr);
    const int width = shown ? DisplayWidth(shown, DefaultScreen(shown)) : 0;
    const int height = shown ? DisplayHeight(shown, DefaultScreen(shown)) : 0;
    if (shown) XCloseDisplay(shown);
    std::printf("screen %dx%d\n", width, height);
  }
  std::printf("program: the desktop as background, %d flakes of 1 to %d px (turned, scaled, blended)\n", flakes,
              flakeSize);
  std::printf("xsnow: snow only (no Santa, trees, stars, meteors, moon, aurora, birds, lying or blown snow, wind),"
              " at most %d flakes of %d to %d px (-snowsize %d)\n",
              flakes, peerSize, 2 * peerSize - 1, peerSize);
  std::fflush(stdout);
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    Cost ours, theirs;
    if (round % 2 == 0) {
      ours = Measure(program, config);
      theirs = Measure(peer, {});
    } else {
      theirs = Measure(peer, {});
      ours = Measure(program, config);
    }
    if (ours.own < 0 || theirs.own < 0 || theirs.Total() <= 0) {
      std::printf("round %d: a program ended early\n", round + 1);
      return 1;
    }
    ratios.push_back(ours.Total() / theirs.Total());
    std::printf("round %d: program %.1f %% + X %.1f %% = %.1f %%; xsnow %.1f %% + X %.1f %% = %.1f %%; ratio %.2f\n",
                round + 1, ours.own, ours.server, ours.Total(), theirs.own, theirs.server, theirs.Total(),
                ratios.back());
    std::fflush(stdout);
  }
  std::printf("peer-cpu-ratio flakes=%d: %.2f\n", flakes, Median(ratios));
  return 0;
}
