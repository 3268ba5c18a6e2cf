#include "platform/sdl/SdlEvents.h"

#include "platform/sdl/SdlScancodes.h"
#include "platform/sdl/SdlVideo.h"

namespace fl {

void SdlEvents::Pump() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      // Before the focus the pointer's travel since the window opened is
      // measured at once when it arrives (StartRelativeMouse).
      if (relativePending_) break;
      motion_.dx += event.motion.xrel;
      motion_.dy += event.motion.yrel;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        exposed_ = true;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && relativePending_) {
        relativePending_ = false;
        StartRelativeMouse();
      }
      break;
    case SDL_QUIT:
      if (quitAction_) quitAction_();
      break;
    case SDL_MOUSEWHEEL:
      // Away from the user counts positive, whatever the system's scroll setting.
      motion_.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    default:
      break;
  }
}

void SdlEvents::OnKey(SDL_Scancode scancode, bool down) {
  const auto index = static_cast<unsigned int>(scancode);
  if (index >= held_.size() || held_[index] == down) return;  // repeats and strays
  held_[index] = down;
  const std::uint8_t code = PcScanCode(scancode);
  if (down) {
    ++heldCount_[code];
    pressed_[code] = true;
  } else {
    --heldCount_[code];
  }
}

void SdlEvents::TakeKeys(KeyStates& down) {
  for (std::size_t code = 0; code < down.size(); ++code) {
    down[code] = heldCount_[code] > 0 || pressed_[code];
  }
  pressed_.fill(false);
}

MouseMotion SdlEvents::TakeMouse() {
  MouseMotion taken = motion_;
  motion_ = {};
  return taken;
}

void SdlEvents::Reset() {
  held_.fill(false);
  heldCount_.fill(0);
  pressed_.fill(false);
  motion_ = {};
}

bool SdlEvents::TakeWindowExposed() {
  const bool exposed = exposed_;
  exposed_ = false;
  return exposed;
}

void SdlEvents::WantRelativeMouse() {
  relativeWanted_ = true;
  if (window_) StartOrAwaitRelativeMouse();
}

void SdlEvents::WindowOpened(SDL_Window* window, int pointerX, int pointerY) {
  window_ = window;
  openedX_ = pointerX;
  openedY_ = pointerY;
  SDL_RaiseWindow(window_);
  if (relativeWanted_) StartOrAwaitRelativeMouse();
}

// Relative motion needs the keyboard focus (SDL recentres the pointer only for
// a focused window), and SDL's X11 driver reports a gained focus a little
// late. Instead of holding up the first frame for it, the start waits for the
// focus event, which a later pump brings.
// A Wayland compositor moves no pointer for its clients: nothing to wait for
// there (a seat may well have no keyboard at all).
void SdlEvents::StartOrAwaitRelativeMouse() {
  relativePending_ = !SdlOnWayland() && SDL_GetKeyboardFocus() != window_;
  if (!relativePending_) StartRelativeMouse();
}

void SdlEvents::WindowClosing() {
  if (window_ && SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
  Pump();
  window_ = nullptr;
  relativePending_ = false;
  Reset();
}

// SDL's relative mode keeps the pointer at the window's centre and reports how
// far it moved. After enabling it, SDL drops the first motion that arrives as a
// "first positioning"; a nudge of one pixel is that first motion, so that the
// user's first movement counts in full. Both warps flush the X connection, so
// what they produce is pumped and discarded here.
//
// What the user moved before, while the window opened and took the focus, is
// where the pointer stands now against where it stood before the window was
// made: SDL reports the first position it sees without motion, so its events
// miss that. A mode switch may move the pointer itself, so that measure holds
// only at the desktop's own size.
void SdlEvents::StartRelativeMouse() {
  Pump();
  MouseMotion user;
  user.wheel = motion_.wheel;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_DisplayMode desktop;
  // Wayland tells no pointer position outside our own windows.
  if (!SdlOnWayland() && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w == width &&
      desktop.h == height) {
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    user.dx = x - openedX_;
    user.dy = y - openedY_;
  }
  SDL_WarpMouseInWindow(window_, width / 2, height / 2);
  Pump();
  if (SDL_SetRelativeMouseMode(SDL_TRUE) == 0) {
    SDL_WarpMouseInWindow(window_, width / 2 + 1, height / 2);
    Pump();
  }
  motion_ = user;
}

}  // namespace fl
