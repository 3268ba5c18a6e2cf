/*
 * Sets up the sprites of a run's scene: the background, an optional foreground picture and an
 * optional line of text. Settings.background picks the background. 0 is a user image zoomed to
 * videow x videoh, 1 the desktop capture, 2 the wallpaper copy, and 3 no sprite but a plain clear
 * colour. Cases 1 and 2 read what CaptureDesktop, KeepDesktopCapture or WriteWallpaperCopy left,
 * so those must come first.
 */
#include "saver/Scene.h"

#include <algorithm>
#include <optional>
#include <string>

#include "saver/Capture.h"
#include "platform/FontService.h"
#include "platform/Platform.h"
#include "platform/SpriteScreen.h"
#include "platform/picture/PictureDrawing.h"
#include "settings/Settings.h"

namespace fl {

// Changed only when the background is 3; other values leave both fields as they are.
std::uint32_t ClearColour = 0;
bool BackgroundVisible = true;

namespace {

void SetUpBackground(SpriteScreen& screen) {
  switch (Settings.background) {
    case 0:
      screen.LoadSprite(BackgroundSpriteId, Settings.backgroundimage, false);
      screen.ZoomSprite(BackgroundSpriteId, Settings.videow, Settings.videoh);
      break;
    case 1:
      // Straight from the capture when this process made it: reading the file
      // back costs as much as writing it.
      if (std::optional<Picture> desktop = TakeDesktopCapture()) {
        ApplyPictureAlpha(*desktop, false);
        screen.MakeSprite(BackgroundSpriteId, *desktop);
      } else {
        // With nothing handed over in memory, the file on disk is the only source.
        screen.LoadSprite(BackgroundSpriteId, DesktopCapturePath(), false);
      }
      break;
    case 2:
      screen.LoadSprite(BackgroundSpriteId, WallpaperCopyPath(), false);
      break;
    case 3:
      ClearColour = BlankColour(Settings.blankr, Settings.blankg, Settings.blankb);
      BackgroundVisible = false;
      break;
    // Any other value makes no background sprite.
    default:
      break;
  }
}

// The rendered text on a fully transparent picture of exactly the measured size.
Picture FittedTo(const Picture& rendered, int width, int height) {
  // Otherwise the picture is cropped or padded to the measured size. For example, rendered 120 x
  // 24 against a measured 118 x 26 copies 118 x 24 and leaves two rows of 0.
  if (rendered.width == width && rendered.height == height) return rendered;
  Picture fitted;
  fitted.width = width;
  fitted.height = height;
  fitted.hasTransparency = true;
  fitted.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const int rows = std::min(height, rendered.height);
  const int columns = std::min(width, rendered.width);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) fitted.At(x, y) = rendered.At(x, y);
  }
  return fitted;
}

void SetUpText(SpriteScreen& screen, FontService& fonts) {
  fonts.CreateFont(TextFontId, "Arial", 20);
  // Without the font there is no text sprite, and nothing else is affected.
  if (!fonts.FontExists(TextFontId)) return;
  TextExtent extent = fonts.MeasureText(TextFontId, Settings.foregroundtext);
  // An empty text or a failed measure gives no sprite.
  if (extent.width > 0 && extent.height > 0) {
    Picture rendered;
    if (fonts.RenderText(TextFontId, Settings.foregroundtext, rendered) && !rendered.Empty()) {
      screen.MakeSprite(TextSpriteId, FittedTo(rendered, extent.width, extent.height));
    }
  }
  // The font is freed whether or not a sprite was made; only the sprite outlives this call.
  fonts.FreeFont(TextFontId);
}

}  // namespace

// Packs red into the low byte, then green, then blue. (255, 0, 0) gives 255 and (0, 0, 255) gives
// 0xFF0000. Values outside 0 to 255 carry into the next byte: red 256 equals green 1.
std::uint32_t BlankColour(std::int32_t red, std::int32_t green, std::int32_t blue) {
  // Unsigned arithmetic wraps where signed arithmetic could overflow; the low 32
  // bits are the same either way.
  auto wide = [](std::int32_t value) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(value)); };
  return static_cast<std::uint32_t>(wide(red) + 256u * wide(green) + 65536u * wide(blue));
}

void SetUpScene() {
  SpriteScreen* screen = Sys().screen;
  if (!screen) return;
  SetUpBackground(*screen);
  if (Settings.foreground != 0) screen->LoadSprite(ForegroundSpriteId, Settings.foregroundimage, true);
  // Text needs both the setting and a font service; without either the scene simply has no text.
  if (Settings.foregroundtxt != 0 && Sys().fonts) SetUpText(*screen, *Sys().fonts);
}

}  // namespace fl
