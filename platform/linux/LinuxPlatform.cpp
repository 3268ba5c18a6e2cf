#include "platform/linux/LinuxPlatform.h"

#include <SDL.h>

#include "platform/InstallPlatform.h"
#include "platform/Platform.h"
#include "platform/ScreenGrabberChain.h"
#include "platform/WindowsByKind.h"
#include "platform/glib/GSettingsWallpaper.h"
#include "platform/glib/PortalScreenshot.h"
#include "platform/linux/LinuxIdleSession.h"
#include "platform/linux/LinuxInterruptions.h"
#include "platform/linux/SessionKind.h"
#include "platform/linux/WallpaperAsDesktop.h"
#include "platform/posix/PosixClock.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixInstanceGuard.h"
#include "platform/posix/PosixNetwork.h"
#include "platform/posix/PosixShell.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlOutputs.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/ttf/TtfFontService.h"
#include "platform/ttf/VerticalDpi.h"
#include "platform/wayland/GrimScreenGrabber.h"
#include "platform/wx/WxButtonFace.h"
#include "platform/wx/WxMessageBoxes.h"
#include "platform/wx/WxWindows.h"
#include "platform/x11/OpenGlProbe.h"
#include "platform/x11/X11ChildWindows.h"
#include "platform/x11/X11FrameworkDesktop.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11WindowWatch.h"

namespace fl {
namespace {

// The services live for the whole process; they are built on first use of this
// function and torn down only through Shutdown.
struct LinuxServices {
  explicit LinuxServices(const char* programName)
      : boxes(programName),
        dialogs(programName),
        children([programName] { return ButtonFaceColour(programName); }),
        windows(dialogs, children),
        idleSession(files) {}
  PosixFileSystem files;
  PosixInstanceGuard guard;
  PosixShell shell;
  WxMessageBoxes boxes;
  PosixClock clock;
  SdlBackend sdl;
  X11ScreenGrabber grabber;
  GSettingsWallpaper wallpaper;
  // A Wayland desktop: wlroots screen copying, else the desktop portal, else
  // what the wallpaper setting says it shows.
  GrimScreenGrabber grimGrabber{&FirstOutputRegion};
  PortalScreenshot portalGrabber;
  WallpaperAsDesktop wallpaperGrabber{wallpaper};
  ScreenGrabberChain waylandGrabber{{&grimGrabber, &portalGrabber, &wallpaperGrabber}};
  X11FrameworkDesktop frameworkDesktop;
  TtfFontService fonts;
  PosixNetwork network;
  WxWindows dialogs;
  X11ChildWindows children;
  WindowsByKind windows;
  X11WindowWatch windowWatch;
  LinuxInterruptions interruptions;
  LinuxIdleSession idleSession;
};

LinuxServices* services = nullptr;

void Shutdown() {
  if (!services) return;
  services->sdl.screen.Close();
  // Our windows go before the toolkit that made them.
  services->dialogs.Release();
  StopToolkit();
  SDL_Quit();
  services->guard.Release();
}

}  // namespace

void InstallLinuxPlatform(int argc, char** argv) {
  static bool wayland = false;
  if (!services) {
    wayland = ChooseWaylandSession(argc, argv);
    if (wayland) ChooseSdlVideoDriver("wayland");
    services = new LinuxServices(argc > 0 ? argv[0] : nullptr);
    services->fonts.SetDpi(MeasureVerticalDpi());
    // SDL reports the compositor's loss as a request to quit.
    if (wayland) services->sdl.events.SetQuitAction(&LinuxInterruptions::DisplayLost);
    // Other programs' windows and framework hacks are X11's own. So is the
    // software renderer's cheap path: on Wayland it presents through an OpenGL
    // texture, dearer than OpenGL on a software rasteriser (bench/wayland_cpu.sh),
    // so SDL chooses there.
    if (!wayland) {
      services->sdl.screen.SetSoftwareOpenGlCheck(&OnlySoftwareOpenGlHere);
      services->sdl.screen.SetForeignWindowWatch(&services->windowWatch);
    }
  }
  Platform& table = Sys();
  table.files = &services->files;
  table.guard = &services->guard;
  table.shell = &services->shell;
  table.boxes = &services->boxes;
  table.displays = &services->sdl.displays;
  table.clock = &services->clock;
  table.screen = &services->sdl.screen;
  table.input = &services->sdl.input;
  table.grabber = wayland ? static_cast<ScreenGrabber*>(&services->waylandGrabber) : &services->grabber;
  table.wallpaper = &services->wallpaper;
  table.frameworkDesktop = wayland ? nullptr : &services->frameworkDesktop;
  table.frameworks = true;
  table.fonts = &services->fonts;
  table.network = &services->network;
  table.windows = &services->windows;
  table.interruptions = &services->interruptions;
  table.idleSession = &services->idleSession;
  table.shutdown = &Shutdown;
}

std::vector<std::string> InstallPlatform(int argc, char** argv) {
  InstallLinuxPlatform(argc, argv);
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace fl
