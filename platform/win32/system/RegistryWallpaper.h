#pragma once
#include "platform/WallpaperSource.h"

namespace fl {

// The wallpaper as the desktop shows it: the file from SystemParametersInfoW,
// the style from the user's "Control Panel\Desktop" registry key.
class RegistryWallpaper : public WallpaperSource {
 public:
  // The chosen file; where it has gone, the system's transcoded copy of it
  // when there is one.
  std::string Path() override;
  // WallpaperStyle 0 (tiled or centred, as TileWallpaper says) gives "0", so
  // that it tiles; any other style (stretched, fitted, filled, spanned) gives
  // its own number, which stretches. Without WallpaperStyle, TileWallpaper
  // alone decides: 1 tiles; else empty.
  std::string StyleText() override;
  // The desktop's system colour.
  std::optional<std::uint32_t> DesktopColour() override;
};

}  // namespace fl
