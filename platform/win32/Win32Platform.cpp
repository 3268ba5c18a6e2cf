// The Windows implementation of every platform service, installed into Sys().
#include <windows.h>
#include <shellapi.h>

#include "platform/InstallPlatform.h"
#include "platform/Platform.h"
#include "platform/win32/system/ComThread.h"
#include "platform/win32/display/D3d9Screen.h"
#include "platform/win32/display/DisplayWindow.h"
#include "platform/win32/display/GdiFontService.h"
#include "platform/win32/display/RawInput.h"
#include "platform/win32/system/RegistryInstallRecord.h"
#include "platform/win32/system/RegistryWallpaper.h"
#include "platform/win32/system/Win32Clock.h"
#include "platform/win32/system/Win32Displays.h"
#include "platform/win32/system/Win32FileSystem.h"
#include "platform/win32/system/Win32InstanceGuard.h"
#include "platform/win32/system/Win32Interruptions.h"
#include "platform/win32/ui/Win32MessageBoxes.h"
#include "platform/win32/system/Win32ScreenGrabber.h"
#include "platform/win32/system/Win32Shell.h"
#include "platform/win32/system/Win32Text.h"
#include "platform/win32/ui/Win32Windows.h"
#include "platform/win32/system/WinsockNetwork.h"

namespace fl {
namespace {

// The services live for the whole process and are torn down only through Shutdown.
struct Win32Services {
  Win32FileSystem files;
  Win32InstanceGuard guard;
  Win32Shell shell;
  Win32Clock clock;
  Win32Displays displays;
  // The body runs after every member is built, so the display window is handed an input object
  // that already exists.
  Win32Services() { displayWindow.SetInput(&input); }
  DisplayWindow displayWindow;
  // Input, screen and grabber take references to members declared above them, which are therefore
  // built first and destroyed last.
  RawInput input{displayWindow};
  D3d9Screen screen{displayWindow};
  Win32ScreenGrabber grabber{screen};
  RegistryWallpaper wallpaper;
  GdiFontService fonts;
  WinsockNetwork network;
  Win32Interruptions interruptions;
  Win32MessageBoxes boxes;
  Win32Windows windows;
  RegistryInstallRecord installRecord;
};

// Made on the first InstallPlatform and never deleted; Shutdown releases resources while the
// objects stay in place.
Win32Services* services = nullptr;

void Shutdown() {
  if (!services) return;
  // The screen goes first, then the fine timer, the windows and COM, and the instance guard last.
  services->screen.Shutdown();
  services->clock.EndFineTimer();
  services->windows.Release();
  // COM is released only for the thread that calls Shutdown.
  ReleaseComOnThisThread();
  services->guard.Release();
}

// The parameters as typed, in UTF-8: the narrow argv of the C runtime holds
// them in the ANSI code page, which loses every character outside it.
std::vector<std::string> Parameters() {
  std::vector<std::string> parameters;
  int count = 0;
  // The first word is the program itself, skipped by starting at 1; a null result gives an empty
  // list, and the array is freed with LocalFree.
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words) return parameters;
  for (int i = 1; i < count; ++i) parameters.push_back(Narrow(words[i]));
  LocalFree(words);
  return parameters;
}

}  // namespace

// argc and argv go unused; the parameters come from the wide command line instead. A repeated call
// reuses the same services and writes the same pointers into the table.
std::vector<std::string> InstallPlatform(int, char**) {
  if (!services) services = new Win32Services;
  Platform& table = Sys();
  table.files = &services->files;
  table.guard = &services->guard;
  table.shell = &services->shell;
  table.clock = &services->clock;
  table.displays = &services->displays;
  table.screen = &services->screen;
  table.input = &services->input;
  table.grabber = &services->grabber;
  table.wallpaper = &services->wallpaper;
  table.fonts = &services->fonts;
  table.network = &services->network;
  table.interruptions = &services->interruptions;
  table.boxes = &services->boxes;
  table.windows = &services->windows;
  table.installRecord = &services->installRecord;
  table.shutdown = &Shutdown;
  return Parameters();
}

}  // namespace fl
