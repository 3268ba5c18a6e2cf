#pragma once
#include "platform/FrameworkDesktop.h"

namespace fl {

// The desktop through the XScreenSaver image helper (xscreensaver-getimage),
// drawn onto a pixmap of our own and read back.
class X11FrameworkDesktop : public FrameworkDesktop {
 public:
  std::optional<Picture> Take(std::uint64_t window, const std::function<bool()>& giveUp) override;
};

}  // namespace fl
