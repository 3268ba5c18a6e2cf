#pragma once
// The table of platform services. Portable code reaches the system only through
// these interfaces; the program installs the real implementations at start-up
// (platform/linux), tests install small fakes.

namespace fl {

class FileSystem;
class InstanceGuard;
class Shell;
class MessageBoxes;
class Displays;
class Clock;
class SpriteScreen;
class InputDevice;
class ScreenGrabber;
class WallpaperSource;
class FrameworkDesktop;
class FontService;
class Network;
class Windows;
class Interruptions;
class InstallRecord;
class IdleSession;

struct Platform {
  FileSystem* files = nullptr;
  InstanceGuard* guard = nullptr;
  Shell* shell = nullptr;
  MessageBoxes* boxes = nullptr;
  Displays* displays = nullptr;
  Clock* clock = nullptr;
  SpriteScreen* screen = nullptr;
  InputDevice* input = nullptr;
  ScreenGrabber* grabber = nullptr;
  WallpaperSource* wallpaper = nullptr;
  FrameworkDesktop* frameworkDesktop = nullptr;
  FontService* fonts = nullptr;
  Network* network = nullptr;
  Windows* windows = nullptr;
  Interruptions* interruptions = nullptr;
  InstallRecord* installRecord = nullptr;  // absent where no setup program records one
  // The idle watcher's session; absent where the system starts the screensaver itself.
  IdleSession* idleSession = nullptr;
  // Screensaver frameworks start display hacks here (-root, -window-id).
  bool frameworks = false;
  // Releases every service that was started; called once by EndProcess.
  void (*shutdown)() = nullptr;
};

// The one table of the process.
Platform& Sys();

}  // namespace fl
