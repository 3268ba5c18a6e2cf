#pragma once
// The screensaver's frame drawn with SDL calls alone: the floor that the real
// frame loop is measured against.
#include <functional>

namespace fl::bench {

struct BareSdlLoopSetup {
  int width = 1920;  // a display mode the display has
  int height = 1080;
  int flakes = 2000;
  int smallestFlake = 1;  // side in pixels
  int largestFlake = 17;
  int warmUpFrames = 30;
  int frames = 300;
  // SDL's software renderer straight into the window, as the program takes
  // where OpenGL is only a software rasteriser; else SDL's own choice.
  bool software = false;
  // Called when the measured frames start and when they are done.
  std::function<void()> started;
  std::function<void()> finished;
};

// Opens a full-screen window at width x height without vsync and draws, per
// frame: a clear, one full-screen opaque linear-filtered picture, `flakes`
// rotated alpha-modulated sprites of one shared texture, a present. Returns the
// milliseconds per frame over `frames` frames after `warmUpFrames`, or a
// negative value when the display cannot be opened.
double RunBareSdlLoop(const BareSdlLoopSetup& setup);

}  // namespace fl::bench
