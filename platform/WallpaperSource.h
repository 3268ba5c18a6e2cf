#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace fl {

// The desktop's wallpaper setting.
class WallpaperSource {
 public:
  virtual ~WallpaperSource() = default;
  // Path of the wallpaper file; empty when none is set.
  virtual std::string Path() = 0;
  // The style as a number text: "0" tiles, any other number stretches; empty when unknown.
  virtual std::string StyleText() = 0;
  // The plain colour the desktop shows where no picture is (0xAARRGGBB,
  // opaque), where the system has one to show.
  virtual std::optional<std::uint32_t> DesktopColour() { return std::nullopt; }
};

}  // namespace fl
