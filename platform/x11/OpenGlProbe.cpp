#include "platform/x11/OpenGlProbe.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <array>
#include <cstring>

namespace fl {
namespace {

// From GLX_MESA_query_renderer; declared here so that no GL header or library
// is needed to build.
constexpr int kGlxRendererDeviceIdMesa = 0x8184;
using QueryRendererString = const char* (*)(Display*, int, int, int);
using QueryExtensions = const char* (*)(Display*, int);
using GetProcAddress = void* (*)(const unsigned char*);

bool HasExtension(Display* display, const char* name) {
  int opcode = 0, event = 0, error = 0;
  return XQueryExtension(display, name, &opcode, &event, &error) != 0;
}

std::optional<std::string> RendererName(Display* display) {
  void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return std::nullopt;
  std::optional<std::string> name;
  auto extensions = reinterpret_cast<QueryExtensions>(dlsym(library, "glXQueryExtensionsString"));
  auto address = reinterpret_cast<GetProcAddress>(dlsym(library, "glXGetProcAddressARB"));
  const char* list = extensions ? extensions(display, DefaultScreen(display)) : nullptr;
  if (address && list && std::strstr(list, "GLX_MESA_query_renderer")) {
    auto query = reinterpret_cast<QueryRendererString>(
        address(reinterpret_cast<const unsigned char*>("glXQueryRendererStringMESA")));
    const char* text = query ? query(display, DefaultScreen(display), 0, kGlxRendererDeviceIdMesa) : nullptr;
    if (text) name = text;
  }
  // The GL library stays loaded: unloading it while the display lives is
  // not safe, and SDL may load it again anyway.
  return name;
}

}  // namespace

OpenGlFacts ProbeOpenGl() {
  OpenGlFacts facts;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return facts;
  facts.glx = HasExtension(display, "GLX");
  const std::array<const char*, 3> direct = {"DRI3", "DRI2", "NV-GLX"};
  for (const char* name : direct) facts.directRendering = facts.directRendering || HasExtension(display, name);
  if (facts.glx && facts.directRendering) facts.renderer = RendererName(display);
  XCloseDisplay(display);
  return facts;
}

bool IsSoftwareRasteriser(std::string_view renderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (renderer.find(name) != std::string_view::npos) return true;
  }
  return false;
}

bool OnlySoftwareOpenGl(const OpenGlFacts& facts) {
  if (!facts.glx || !facts.directRendering) return true;
  return facts.renderer && IsSoftwareRasteriser(*facts.renderer);
}

bool OnlySoftwareOpenGlHere() { return OnlySoftwareOpenGl(ProbeOpenGl()); }

}  // namespace fl
