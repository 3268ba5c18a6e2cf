#include "saver/Capture.h"

#include <algorithm>
#include <optional>

#include "process/Process.h"
#include "platform/Displays.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/WallpaperSource.h"
#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureDrawing.h"
#include "saver/BmpWriter.h"
#include "saver/ScreenBitmap.h"
#include "settings/IniFile.h"
#include "settings/Messages.h"
#include "settings/Settings.h"
#include "settings/TextTable.h"

namespace fl {
std::string DesktopCapturePath() { return DataFolder + "desktop.bmp"; }
std::string WallpaperCopyPath() { return DataFolder + "wallpaper.bmp"; }

namespace {

std::optional<Picture> desktopCapture;

void Remove(const std::string& path) {
  if (Sys().files) Sys().files->RemoveFile(path);
}

void DrawWallpaper(Picture& canvas, const Picture& wallpaper) {
  if (ReadWallpaperStyle() != 0) {
    DrawPictureStretched(canvas, wallpaper, 0, 0, canvas.width, canvas.height);
    return;
  }
  const std::vector<int> columns = TilePositions(wallpaper.width, canvas.width);
  for (int y : TilePositions(wallpaper.height, canvas.height)) {
    for (int x : columns) DrawPicture(canvas, wallpaper, x, y);
  }
}

// The display offers the mode, or tells no modes at all, or the mode fits
// inside the desktop's.
bool DisplayCanShow(int width, int height) {
  if (width <= DesktopMode.width && height <= DesktopMode.height) return true;
  const std::vector<DisplayMode> modes = Sys().displays ? Sys().displays->PrimaryModes() : std::vector<DisplayMode>{};
  return modes.empty() || std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& mode) {
           return mode.width == width && mode.height == height;
         });
}

// The configured mode, unless it has no size (a config.ini written where no
// display was known stores 0 x 0) or is larger than any mode the display
// offers (one carried over from another machine or edited by hand may name
// any size, 160 MB of picture for 16384 x 2441): the run falls back to the
// desktop's mode then anyway.
DisplayMode CaptureMode() {
  if (Settings.videow > 0 && Settings.videoh > 0 && DisplayCanShow(Settings.videow, Settings.videoh))
    return {Settings.videow, Settings.videoh, Settings.videod};
  return DesktopMode;
}

}  // namespace

void CaptureDesktop() {
  const DisplayMode mode = CaptureMode();
  desktopCapture = GrabScreen(mode.width, mode.height);
  // Kept only when the file exists, so that the background is the same either way.
  if (desktopCapture && !WriteBmpFile(DesktopCapturePath(), *desktopCapture, BmpBitsForDepth(mode.depth))) {
    desktopCapture.reset();
  }
}

std::optional<Picture> TakeDesktopCapture() {
  std::optional<Picture> taken = std::move(desktopCapture);
  desktopCapture.reset();
  return taken;
}

void KeepDesktopCapture(Picture picture) { desktopCapture = std::move(picture); }

std::string ReadWallpaperPath() {
  if (!Sys().wallpaper) return std::string();
  std::string path = Sys().wallpaper->Path();
  return path == "(None)" ? std::string() : path;
}

int ReadWallpaperStyle() {
  return Sys().wallpaper ? LeadingInteger(Sys().wallpaper->StyleText()) : 0;
}

std::vector<int> TilePositions(int tile, int limit) {
  std::vector<int> positions;
  if (limit <= 0) return positions;
  if (tile <= 0) return {0};
  for (int position = 0;; position += tile) {
    positions.push_back(position);
    if (position >= limit - tile) break;  // the next tile would start at or past the limit
  }
  return positions;
}

bool WriteWallpaperCopy() {
  std::optional<Picture> wallpaper = LoadPictureFile(ReadWallpaperPath());
  if (wallpaper && wallpaper->Empty()) wallpaper.reset();
  // A desktop without a readable picture shows its plain colour, where the
  // system has one: that is the wallpaper then.
  const std::optional<std::uint32_t> colour =
      wallpaper || !Sys().wallpaper ? std::nullopt : Sys().wallpaper->DesktopColour();
  if (!wallpaper && !colour) return false;
  const DisplayMode mode = CaptureMode();
  std::optional<Picture> canvas = CreatePicture(mode.width, mode.height);
  if (!canvas) return true;
  if (wallpaper) {
    DrawWallpaper(*canvas, *wallpaper);
  } else {
    std::fill(canvas->pixels.begin(), canvas->pixels.end(), *colour);
  }
  WriteBmpFile(WallpaperCopyPath(), *canvas, BmpBitsForDepth(mode.depth));
  return true;
}

void PrepareWallpaper() {
  if (WriteWallpaperCopy()) return;
  ShowError(GetText("Msg", "Wallpaper not found"));
  EndProcess();
}

void RemoveDesktopCapture() {
  desktopCapture.reset();
  Remove(DesktopCapturePath());
}
void RemoveWallpaperCopy() { Remove(WallpaperCopyPath()); }

}  // namespace fl
