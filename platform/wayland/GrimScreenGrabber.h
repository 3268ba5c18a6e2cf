#pragma once
#include <functional>
#include <string>

#include "platform/ScreenGrabber.h"

namespace fl {

// What the first output shows, through grim, the screen copier of wlroots
// compositors (sway, Hyprland, wayfire, labwc), found on PATH. It writes a PNG
// into a private folder that is gone again before Grab returns.
class GrimScreenGrabber : public ScreenGrabber {
 public:
  // region tells where the first output lies in the compositor's layout, as
  // grim's -g wants it ("X,Y WxH"); empty: the whole layout.
  explicit GrimScreenGrabber(std::function<std::string()> region) : region_(std::move(region)) {}
  bool Grab(Picture& picture) override;

 private:
  std::function<std::string()> region_;
};

}  // namespace fl
