#pragma once
// The background files of a screensaver run: the desktop photographed before the
// display opens, or the wallpaper rendered at the configured screen size. Both
// live in DataFolder for the length of one run.
#include <optional>
#include <string>
#include <vector>

#include "platform/picture/Picture.h"

namespace fl {

// DataFolder + "desktop.bmp" and DataFolder + "wallpaper.bmp": the background
// files of a run, made just before it and removed after it.
std::string DesktopCapturePath();
std::string WallpaperCopyPath();

// Writes DataFolder + "desktop.bmp": what the screen shows, videow x videoh
// (DesktopMode when those are 0, as the run then falls back to it).
void CaptureDesktop();
// The picture the last CaptureDesktop wrote, handed over once: the scene makes
// its background from memory instead of reading the file back. None when no
// file was written.
std::optional<Picture> TakeDesktopCapture();
// Makes picture the one TakeDesktopCapture hands over, where the desktop comes
// from elsewhere than the screen; no file is written.
void KeepDesktopCapture(Picture picture);

// The wallpaper file, empty when none is set.
std::string ReadWallpaperPath();
// The wallpaper style as its leading integer: 0 tiles, anything else stretches.
int ReadWallpaperStyle();

// Writes DataFolder + "wallpaper.bmp": the wallpaper stretched over, or tiled
// across, a black picture of the size CaptureDesktop uses; the desktop's plain
// colour where the system has one and no picture can be loaded. When neither
// is there it shows an error and ends the process.
void PrepareWallpaper();
// The same file; false, with nothing written or shown, when neither is there.
bool WriteWallpaperCopy();

// Where tiles of length `tile` start along a side of length `limit`: 0, tile,
// 2 x tile, ... for every tile that reaches into the side (a tile starting at
// the limit or beyond would lie wholly outside and is left out).
std::vector<int> TilePositions(int tile, int limit);

void RemoveDesktopCapture();
void RemoveWallpaperCopy();

}  // namespace fl
