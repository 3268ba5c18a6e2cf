#pragma once

namespace fl {

// Runs action when the connection to the X server is lost (the server ended or
// the session is gone), then ends the process with exit code 0. Xlib cannot go
// on after such a loss, so nothing else is released.
void OnX11ConnectionLost(void (*action)());

}  // namespace fl
