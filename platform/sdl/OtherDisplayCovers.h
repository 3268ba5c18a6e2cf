#pragma once
#include <SDL2/SDL.h>

#include <vector>

namespace fl {

// Black windows over every display but the first while the full-screen run
// shows on that one, so that no monitor goes on showing the desktop.
class OtherDisplayCovers {
 public:
  ~OtherDisplayCovers() { Close(); }
  void Open();
  // Paints them black again now and then: nothing repaints a window whose
  // content was lost.
  void Refresh();
  void Close();

 private:
  void Paint();
  std::vector<SDL_Window*> windows_;
  int frames_ = 0;
};

}  // namespace fl
