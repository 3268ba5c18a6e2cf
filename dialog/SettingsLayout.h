#pragma once
// The settings window: one fixed-size dialog with a banner, a tab panel of six
// pages, three picture buttons, OK and Cancel.
#include <vector>

#include "platform/Windows.h"

namespace fl {

// Every control of the settings window in creation order, which is also the
// keyboard focus order. Captions and tooltips come from the text table.
std::vector<ControlPlan> SettingsLayout();

// Opens the settings window hidden, centred, with the client size of the
// Width and Height settings, above the owner (0: none), and creates every
// control. False when the window cannot be made; then no control exists.
bool BuildSettingsWindow(NativeWindow owner);

}  // namespace fl
