#pragma once
#include "platform/ForeignWindowWatch.h"

struct _XDisplay;

namespace fl {

// Watches over a connection of its own, so that no request of the drawing
// library's connection is needed; errors about the watched window on any
// connection only mark it gone.
class X11WindowWatch : public ForeignWindowWatch {
 public:
  ~X11WindowWatch() override;
  std::uint64_t Watch(std::uint64_t window) override;
  bool Alive() override;
  void Stop() override;

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace fl
