#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/picture/Picture.h"

namespace fl {

// The desktop as a screensaver framework saw it before it covered the screen,
// fetched by the framework's own image helper under the user's own rules for
// grabbing the desktop.
class FrameworkDesktop {
 public:
  virtual ~FrameworkDesktop() = default;
  // The desktop behind window (the root window for 0), opaque, at the window's
  // size. None when the helper is missing, may not grab the desktop, fails or
  // takes too long, or as soon as giveUp answers true while it works.
  virtual std::optional<Picture> Take(std::uint64_t window, const std::function<bool()>& giveUp) = 0;
};

}  // namespace fl
