#include "saver/FrameworkRun.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "platform/Clock.h"
#include "platform/FrameworkDesktop.h"
#include "platform/Interruptions.h"
#include "platform/Platform.h"
#include "platform/SpriteScreen.h"
#include "platform/picture/PictureDrawing.h"
#include "process/Process.h"
#include "saver/Capture.h"
#include "saver/ScreenRun.h"
#include "settings/Settings.h"

namespace fl {
namespace {

// The framework's window has no retrace to wait for; a steady 60 frames a
// second keeps the hack from taking a whole core.
constexpr std::uint64_t FrameMicroseconds = 1000000 / 60;

bool EndRequested() { return Sys().interruptions && Sys().interruptions->EndRequest(); }

// The helper's picture has the window's size, which the drawing size may not be.
Picture FittedToRun(Picture desktop) {
  if (desktop.width == Settings.videow && desktop.height == Settings.videoh) return desktop;
  std::optional<Picture> fitted = CreatePicture(Settings.videow, Settings.videoh);
  if (!fitted) return desktop;
  DrawPictureStretched(*fitted, desktop, 0, 0, fitted->width, fitted->height);
  return std::move(*fitted);
}

void RemoveCaptures() {
  RemoveDesktopCapture();
  RemoveWallpaperCopy();
}

// The framework has already covered the desktop, so a photograph of the screen
// would show its blank window: the desktop is what the framework's image helper
// gives, else the wallpaper, else black. A wallpaper that cannot be read shows
// no message box over a locked screen.
void PrepareBackground(std::uint64_t window) {
  if (Settings.background == 1 && Sys().frameworkDesktop) {
    if (std::optional<Picture> desktop = Sys().frameworkDesktop->Take(window, &EndRequested)) {
      KeepDesktopCapture(FittedToRun(std::move(*desktop)));
      return;
    }
    if (EndRequested()) return;  // the helper was stopped for it
  }
  if (Settings.background != 1 && Settings.background != 2) return;
  if (WriteWallpaperCopy()) {
    Settings.background = 2;
    return;
  }
  Settings.background = 3;
  Settings.blankr = Settings.blankg = Settings.blankb = 0;
}

void PaceFrame(std::uint64_t& due) {
  Clock* clock = Sys().clock;
  if (!clock) return;
  const std::uint64_t now = clock->Milliseconds() * 1000;
  due += FrameMicroseconds;
  if (due > now) {
    clock->Sleep(static_cast<int>((due - now) / 1000));
  } else {
    due = now;  // late frames are not made up for
  }
}

[[noreturn]] void End(SpriteScreen* screen) {
  if (screen) screen->Close();
  RemoveCaptures();
  EndProcess(0);
}

}  // namespace

void ApplyOverrides(const SettingOverrides& overrides) {
  auto apply = [](const std::optional<int>& value, auto& field, int low, int high) {
    if (value) field = static_cast<std::remove_reference_t<decltype(field)>>(std::clamp(*value, low, high));
  };
  apply(overrides.flakes, Settings.flakes, 10, 2000);
  apply(overrides.flakesize, Settings.flakesize, 5, 50);
  apply(overrides.wind, Settings.wind, 0, 3);
  apply(overrides.speed, Settings.speed, 1, 10);
  apply(overrides.background, Settings.background, 0, 3);
}

void FrameworkMode(const FrameworkTarget& target) {
  if (Interruptions* interruptions = Sys().interruptions) {
    interruptions->OnDisplayLost(&RemoveCaptures);
    interruptions->CatchEndRequests();
  }
  SpriteScreen* screen = Sys().screen;
  const bool root = target.kind == FrameworkTarget::Kind::Root;
  if (!screen || (!root && target.window <= 0) || !screen->InitSprites() || EndRequested()) End(nullptr);
  const std::uint64_t window = root ? 0 : static_cast<std::uint64_t>(target.window);
  if (!screen->OpenInWindow(window)) End(screen);
  screen->OutputSize(Settings.videow, Settings.videoh);
  PrepareBackground(window);
  if (EndRequested()) End(screen);
  SetUpRun();

  std::uint64_t due = Sys().clock ? Sys().clock->Milliseconds() * 1000 : 0;
  while (!EndRequested() && screen->WindowAlive()) {
    DrawFrame();
    screen->Flip();
    PaceFrame(due);
  }
  End(screen);
}

}  // namespace fl
