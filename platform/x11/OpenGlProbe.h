#pragma once
// What kind of OpenGL the X server's screen offers, found without making a GL
// context (making one costs half a second on a software rasteriser).
#include <optional>
#include <string>
#include <string_view>

struct _XDisplay;

namespace fl {

struct OpenGlFacts {
  bool glx = false;              // the server speaks GLX at all
  bool directRendering = false;  // a DRI or vendor extension that hardware drivers need
  // The driver's renderer name (what GL_RENDERER says), where the client
  // library can tell it without a context.
  std::optional<std::string> renderer;
};

// Asks the X server over this connection; loads the GL library only when the
// server could offer direct rendering.
OpenGlFacts ProbeOpenGl(_XDisplay* display);
// The same over a connection of its own to the server named by DISPLAY.
OpenGlFacts ProbeOpenGl();

// Mesa's software rasterisers by their renderer names.
bool IsSoftwareRasteriser(std::string_view renderer);

// True when OpenGL here can only be a software rasteriser, or is missing:
// without direct rendering the client falls back to one, and a renderer name
// that says so settles it. A vendor driver that cannot name itself without a
// context is taken as hardware.
bool OnlySoftwareOpenGl(const OpenGlFacts& facts);

// ProbeOpenGl and OnlySoftwareOpenGl together; a null display means a
// connection of its own.
bool OnlySoftwareOpenGlHere(void* display = nullptr);

}  // namespace fl
