#pragma once
#include <vector>

#include "platform/ScreenGrabber.h"

namespace fl {

// Several ways to read the screen, tried in order until one works.
class ScreenGrabberChain : public ScreenGrabber {
 public:
  explicit ScreenGrabberChain(std::vector<ScreenGrabber*> grabbers) : grabbers_(std::move(grabbers)) {}
  bool Grab(Picture& picture) override;

 private:
  std::vector<ScreenGrabber*> grabbers_;
};

}  // namespace fl
