#pragma once

namespace fl {

// Whether the program talks to a Wayland compositor or an X server: Wayland
// when WAYLAND_DISPLAY names one, preferred over XWayland, unless an
// SDL_VIDEODRIVER set by the user decides, or an X server is there too and the
// process is to draw into an X window: a screensaver framework's hack or the
// preview in a control panel. With X11 chosen
// inside a Wayland session the toolkit is pointed at the same X server (unless
// GDK_BACKEND says otherwise), so that dialogs can own and be owned by X windows.
bool ChooseWaylandSession(int argc, char** argv);

// Whether the environment variable is set to something.
bool VariableSet(const char* name);

}  // namespace fl
