#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/FrameworkDesktop.h"

namespace fl::test {

// Hands out the picture the test set up, if any, and records the window asked for.
class FakeFrameworkDesktop : public FrameworkDesktop {
 public:
  std::optional<Picture> picture;
  std::optional<std::uint64_t> askedFor;
  std::function<void()> whileWorking;  // what happens while the helper works

  std::optional<Picture> Take(std::uint64_t window, const std::function<bool()>&) override {
    askedFor = window;
    if (whileWorking) whileWorking();
    return picture;
  }
};

}  // namespace fl::test
