/*
 * Gives every test one shared private X display and one toolkit backend, made on first use.
 * Display's members are built in declaration order, so DISPLAY, WAYLAND_DISPLAY and GDK_BACKEND
 * are set before the backend starts. started is true only when both the server and the backend
 * came up.
 */
#include "tests/platform/wx/WxTestDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/platform/TestEnvironment.h"
#include "platform/wx/WxMessageBoxes.h"

namespace fl::test {
namespace {

struct Display {
  XvfbServer server{"1024x768x24", {"-dpi", "96"}};
  ScopedEnv display{"DISPLAY", server.Display()};
  ScopedEnv wayland{"WAYLAND_DISPLAY", std::nullopt};
  ScopedEnv backend{"GDK_BACKEND", std::string("x11")};
  WxWindows windows{"wx_windows_tests"};
  bool started = server.Running() && windows.Start();
};

Display* shared = nullptr;

Display& Shared() {
  if (!shared) {
    shared = new Display();
    // Windows go before the toolkit, the toolkit before the server.
    std::atexit([] {
      shared->windows.Release();
      StopToolkit();
      delete shared;
      shared = nullptr;
    });
  }
  return *shared;
}

}  // namespace

WxWindows& TestWindows() {
  Display& display = Shared();
  // A failed start is recorded as a non-fatal failure, but the backend is still returned, so
  // callers need no null check.
  if (!display.started) ADD_FAILURE() << "no display for the toolkit";
  return display.windows;
}

const char* TestDisplayName() { return Shared().server.Display().c_str(); }

}  // namespace fl::test
