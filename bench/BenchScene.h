#pragma once
// The scene both frame benchmarks draw: a full-screen picture background with
// a gradient (so no renderer can treat it as a flat colour) under the flakes.
#include <cstdint>
#include <string>

#include "platform/picture/PictureDrawing.h"
#include "saver/BmpWriter.h"
#include "settings/Settings.h"

namespace fl::bench {

// Writes the background picture once, into folder (ending with its separator).
inline std::string BenchBackground(const std::string& folder, const std::string& name, int width, int height) {
  static std::string path;
  if (path.empty()) {
    Picture picture = CreatePicture(width, height).value();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        picture.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 255 / width) << 16 | 0x4000u |
                           static_cast<std::uint32_t>(y * 255 / height);
      }
    }
    path = folder + name;
    WriteBmpFile(path, picture, 24);
  }
  return path;
}

// Settings of one measured run: the defaults but for the display, the picture
// background, the flakes and a steady wind.
inline void UseBenchScene(int width, int height, const std::string& background, int flakes, int flakeSize) {
  SetDefaultSettings();
  Settings.videow = width;
  Settings.videoh = height;
  Settings.videod = 32;
  Settings.exiton = 0;
  Settings.background = 0;
  Settings.backgroundimage = background;
  Settings.flakes = flakes;
  Settings.flakesize = flakeSize;
  Settings.wind = 1;
}

}  // namespace fl::bench
