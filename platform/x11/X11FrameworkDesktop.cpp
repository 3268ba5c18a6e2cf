#include "platform/x11/X11FrameworkDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/picture/PictureDrawing.h"
#include "platform/posix/ChildRun.h"
#include "platform/posix/ProgramSearch.h"
#include "platform/x11/X11ErrorLog.h"
#include "platform/x11/XImageRows.h"

namespace fl {
namespace {

// Reading a desktop the framework saved takes a fraction of a second, and
// unmapping a managed window to photograph what lies beneath a third more; a
// helper still busy after this is given up, so that the snow starts anyway.
constexpr std::chrono::milliseconds kHelperLimit{3000};

// The helper names what it drew in this property of the window: "desktop" for
// the desktop. It draws colour bars, exits with 0 and removes the name when it
// may not or cannot grab the desktop, so the name is the one reliable sign.
constexpr const char* kDrawnName = "_SCREENSAVER_IMAGE_FILENAME";

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

std::string Id(unsigned long id) { return std::to_string(id); }

bool DesktopDrawn(Display* display, Window window, Atom name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, name, 0, 16, False, XA_STRING, &type, &format, &count, &after, &data) !=
      Success) {
    return false;
  }
  const bool desktop =
      data != nullptr && format == 8 && std::string(reinterpret_cast<char*>(data), count) == "desktop";
  if (data != nullptr) XFree(data);
  return desktop;
}

bool ReadPixmap(Display* display, Pixmap pixmap, const Visual& visual, Picture& picture) {
  XImage* image = XGetImage(display, pixmap, 0, 0, static_cast<unsigned>(picture.width),
                            static_cast<unsigned>(picture.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const ChannelMasks masks{visual.red_mask, visual.green_mask, visual.blue_mask};
  const bool copied = CopyXImageRows(*image, masks, picture.width, picture.height, picture);
  XDestroyImage(image);
  return copied;
}

}  // namespace

std::optional<Picture> X11FrameworkDesktop::Take(std::uint64_t window, const std::function<bool()>& giveUp) {
  // X resource ids have 29 bits; a larger number must not wrap onto another window.
  if (window > 0x1fffffff) return std::nullopt;
  const std::string helper =
      FindProgram("xscreensaver-getimage", {"/usr/libexec/xscreensaver", "/usr/lib/xscreensaver"});
  if (helper.empty()) return std::nullopt;
  std::unique_ptr<Display, DisplayCloser> connection(XOpenDisplay(nullptr));
  if (!connection) return std::nullopt;
  Display* display = connection.get();
  X11ErrorLog errors(display);

  const Window target = window == 0 ? DefaultRootWindow(display) : static_cast<Window>(window);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, target, &attributes) || !errors.Checkpoint() || attributes.visual == nullptr) {
    return std::nullopt;
  }
  std::optional<Picture> picture = CreatePicture(attributes.width, attributes.height);
  if (!picture) return std::nullopt;

  // Black where the helper draws nothing: it centres a picture that does not fit.
  const Pixmap pixmap = XCreatePixmap(display, target, static_cast<unsigned>(attributes.width),
                                      static_cast<unsigned>(attributes.height), static_cast<unsigned>(attributes.depth));
  XGCValues values{};
  values.foreground = 0;
  const GC gc = XCreateGC(display, pixmap, GCForeground, &values);
  XFillRectangle(display, pixmap, gc, 0, 0, static_cast<unsigned>(attributes.width),
                 static_cast<unsigned>(attributes.height));
  XFreeGC(display, gc);
  // A name left by an earlier image hack in the same window must not count.
  const Atom drawnName = XInternAtom(display, kDrawnName, False);
  XDeleteProperty(display, target, drawnName);
  bool drawn = errors.Checkpoint();

  // -1: it did not run to its end (exit codes are 0 to 255).
  const int exitCode =
      drawn ? RunChild({helper, "--no-images", "--no-video", Id(target), Id(pixmap)}, kHelperLimit, giveUp).value_or(-1)
            : -1;
  drawn = drawn && exitCode == 0 && DesktopDrawn(display, target, drawnName) && errors.Checkpoint();
  if (drawn) drawn = ReadPixmap(display, pixmap, *attributes.visual, *picture) && errors.Checkpoint();
  XFreePixmap(display, pixmap);

  // A helper stopped half-way may have left the window unmapped to look beneath it.
  XWindowAttributes after{};
  if (exitCode != 0 && attributes.map_state == IsViewable && XGetWindowAttributes(display, target, &after) &&
      after.map_state == IsUnmapped) {
    XMapRaised(display, target);
  }
  errors.Checkpoint();
  if (!drawn) return std::nullopt;
  return picture;
}

}  // namespace fl
