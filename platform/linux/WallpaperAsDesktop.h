#pragma once
#include "platform/ScreenGrabber.h"
#include "platform/WallpaperSource.h"

namespace fl {

// The desktop as the wallpaper setting describes it, for a desktop that cannot
// be copied (a Wayland compositor without grim or a portal that answers): the
// picture stretched or tiled as its style says, else the desktop's plain
// colour. False when the setting names neither.
class WallpaperAsDesktop : public ScreenGrabber {
 public:
  explicit WallpaperAsDesktop(WallpaperSource& source) : source_(source) {}
  bool Grab(Picture& picture) override;

 private:
  WallpaperSource& source_;
};

}  // namespace fl
