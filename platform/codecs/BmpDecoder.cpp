// BMP through SDL's reader. The header is checked here first, so that SDL only
// ever sees files whose size and layout are plausible and within our limits.
#include <SDL.h>

#include <new>

#include "platform/picture/BmpHeader.h"
#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureLimits.h"

namespace fl {
namespace {

// A palette picture through its palette; an index the palette lacks is damage.
bool IndexedToArgb(const SDL_Surface& surface, Picture& picture) {
  const SDL_Palette* palette = surface.format->palette;
  if (palette == nullptr) return false;
  const auto* rows = static_cast<const std::uint8_t*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y) {
    const std::uint8_t* row = rows + static_cast<std::size_t>(y) * surface.pitch;
    for (int x = 0; x < surface.w; ++x) {
      if (row[x] >= palette->ncolors) return false;
      const SDL_Color& c = palette->colors[row[x]];
      picture.At(x, y) = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
  }
  return true;
}

// 16-bit pixels one by one: SDL_GetRGB widens each field by repeating its
// bits, so full fields give 255 (SDL's bulk converter leaves 6-bit green at
// 252).
void SixteenBitToArgb(const SDL_Surface& surface, Picture& picture) {
  const auto* rows = static_cast<const std::uint8_t*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y) {
    const std::uint8_t* row = rows + static_cast<std::size_t>(y) * surface.pitch;
    for (int x = 0; x < surface.w; ++x) {
      Uint16 value = 0;
      SDL_memcpy(&value, row + 2 * x, 2);
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(value, surface.format, &r, &g, &b);
      picture.At(x, y) = 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
    }
  }
}

bool ConvertSurface(SDL_Surface& surface, Picture& picture) {
  picture.width = surface.w;
  picture.height = surface.h;
  picture.pixels.resize(static_cast<std::size_t>(surface.w) * surface.h);
  if (surface.format->BytesPerPixel == 1) return IndexedToArgb(surface, picture);
  if (surface.format->BytesPerPixel == 2) {
    SixteenBitToArgb(surface, picture);
    return true;
  }
  if (SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                        SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), surface.w * 4) != 0)
    return false;
  for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;  // the fourth byte is not alpha
  return true;
}

}  // namespace

std::optional<Picture> DecodeBmp(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxPictureFileBytes || !BmpHeaderPlausible(bytes)) return std::nullopt;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return std::nullopt;
  SDL_Surface* surface = SDL_LoadBMP_RW(source, 1);
  if (surface == nullptr) return std::nullopt;
  Picture picture;
  bool ok = false;
  try {
    ok = ConvertSurface(*surface, picture);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  SDL_FreeSurface(surface);
  if (!ok) return std::nullopt;
  return picture;
}

}  // namespace fl
