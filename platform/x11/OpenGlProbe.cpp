#include "platform/x11/OpenGlProbe.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstring>

namespace fl {
namespace {

// From GLX_MESA_query_renderer; declared here so that no GL header or library
// is needed to build.
constexpr int kGlxRendererDeviceIdMesa = 0x8184;
using QueryRendererString = const char* (*)(Display*, int, int, int);
using QueryExtensions = const char* (*)(Display*, int);
using GetProcAddress = void* (*)(const unsigned char*);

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

OpenGlFacts ProbeOpenGl(Display* display) {
  OpenGlFacts facts;
  if (!display) return facts;
  // One round trip for the whole list: a busy server answers slowly.
  int count = 0;
  char** names = XListExtensions(display, &count);
  for (int i = 0; i < count; ++i) {
    const std::string_view name = names[i];
    facts.glx = facts.glx || name == "GLX";
    facts.directRendering = facts.directRendering || name == "DRI3" || name == "DRI2" || name == "NV-GLX";
  }
  if (names) XFreeExtensionList(names);
  if (facts.glx && facts.directRendering) facts.renderer = RendererName(display);
  return facts;
}

OpenGlFacts ProbeOpenGl() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  const OpenGlFacts facts = ProbeOpenGl(display);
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

bool OnlySoftwareOpenGlHere(void* display) {
  return OnlySoftwareOpenGl(display ? ProbeOpenGl(static_cast<Display*>(display)) : ProbeOpenGl());
}

}  // namespace fl
