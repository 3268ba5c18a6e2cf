#pragma once
#include <functional>

#include "platform/Windows.h"

class wxDialog;

namespace fl {

class X11NativeWindows;

// The top-level frame of a dialog window: the exact client size, caption,
// system menu and close box, no minimise or maximise box, not resizable,
// centred on the screen or at the plan's place. With an owner that is a
// window it is transient for it and modal over it. The close box calls
// `closeAsked` and leaves the window to the program. Not yet shown.
wxDialog* MakeDialogFrame(const WindowPlan& plan, X11NativeWindows& x11, std::function<void()> closeAsked);

// The font the control rectangles were drawn for.
inline constexpr int kDialogFontPoints = 9;

}  // namespace fl
