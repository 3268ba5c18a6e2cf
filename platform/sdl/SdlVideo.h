#pragma once
// SDL's video subsystem, started and stopped by reference count so that the
// display query, the screen and the input can each hold it independently.

namespace fl {

// The video driver StartSdlVideo asks SDL for ("x11", the default, or
// "wayland"); name must outlive the process.
void ChooseSdlVideoDriver(const char* name);
// Sets the hints our backend depends on, then starts SDL video. False when
// there is no display to talk to; SDL prints nothing in that case.
bool StartSdlVideo();
// Releases one StartSdlVideo that succeeded.
void StopSdlVideo();
bool SdlVideoRunning();
// Whether the running video driver is SDL's Wayland one: no global pointer
// position, no warping, no mode switches there.
bool SdlOnWayland();

}  // namespace fl
