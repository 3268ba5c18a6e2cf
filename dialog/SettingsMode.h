#pragma once
// The settings mode: the settings window from its creation to its end.
#include "platform/Windows.h"

namespace fl {

// The owner of the settings window for the settings switch: the parent of the
// window named on the command line, or the system's owner for an unnamed one
// (none on some systems); 0 when that is no window.
NativeWindow SettingsOwner(NativeWindow named);

// Builds, fills and runs the settings window until OK saves, Cancel or the
// close box; owner 0 opens it without owner. Returns at once when no window
// can be shown.
void SettingsMode(NativeWindow owner);

// The reactions to the user, for the event loop and its tests.
// Puts "10" or "2000" into the flake count as soon as the typed text reads as
// 0 or as more than 2000; other numbers wait for OK.
void CorrectFlakeCount();
// Checks the required fields, reporting each empty one in turn; when all are
// filled, writes the controls back and saves. True when saved.
bool ConfirmSettings();

}  // namespace fl
