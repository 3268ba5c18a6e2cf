/*
 * Measures and draws text with GDI fonts kept in a map by id, all sharing one memory DC that Start
 * creates on the first font, reading the primary monitor's dpi at the same time. CreateFont turns
 * points into pixels with that dpi and replaces any font already under the id. RenderText measures
 * first, then draws white text on black into a top-down 32-bit DIB section, with bitmap and font
 * selected only while drawing. It then turns each pixel's grey level into alpha over white.
 * SelectedObject and DibSection put back the DC's objects and free the bitmap on every return.
 */
#include "platform/win32/display/GdiFontService.h"

#include <climits>
#include <new>

#include "platform/picture/PictureLimits.h"
#include "platform/win32/ui/Win32Dpi.h"
#include "platform/win32/system/Win32Text.h"

namespace fl {
namespace {

// The header keeps the DC and fonts as void*; these casts give back the GDI handle types.
HDC AsDc(void* dc) { return static_cast<HDC>(dc); }
HFONT AsFont(void* font) { return static_cast<HFONT>(font); }

// The run shows on the primary monitor: its dpi, not the system's, which is
// the primary's at sign-in only.
int ScreenDpi() { return win32::MonitorDpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

// Selects a font into a DC for the life of the object.
class SelectedObject {
 public:
  // previous_ is what SelectObject returned: the object the DC held before, or null or HGDI_ERROR
  // when selecting failed.
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    // Putting the old object back leaves the font or bitmap no longer selected, so it can be
    // deleted afterwards.
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  bool ok() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A 32-bit top-down DIB section, deleted with the object.
class DibSection {
 public:
  DibSection(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down: index i of pixels() is row i / width, column i %
    // width, the order RenderText copies in.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // On failure bitmap_ stays null, which callers check through bitmap().
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  }
  ~DibSection() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
  }
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;
  HBITMAP bitmap() const { return bitmap_; }
  const std::uint32_t* pixels() const { return static_cast<const std::uint32_t*>(bits_); }

 private:
  HBITMAP bitmap_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace

GdiFontService::~GdiFontService() {
  // No font is selected into the DC between calls, since SelectedObject restores it, so each font
  // can be deleted here before the DC.
  for (auto& [id, font] : fonts_) DeleteObject(AsFont(font));
  fonts_.clear();
  if (dc_ != nullptr) DeleteDC(AsDc(dc_));
}

bool GdiFontService::Start() {
  if (dc_ == nullptr) {
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ == nullptr) return false;
    // The dpi is read once; fonts made later keep using it.
    dpi_ = ScreenDpi();
  }
  return true;
}

bool GdiFontService::CreateFont(int id, const std::string& face, int points) {
  // Freeing first means a failed create leaves the id without a font rather than with the old one.
  FreeFont(id);
  if (points <= 0 || face.empty() || !Start()) return false;
  // MulDiv rounds: 12 points at 96 dpi gives 12 * 96 / 72 = 16 pixels; at 144 dpi, 24. It returns
  // -1 on overflow, which the next check rejects.
  const int pixels = MulDiv(points, dpi_, 72);
  if (pixels <= 0 || pixels > 10000) return false;
  const std::wstring faceName = Widen(face);
  // LOGFONT's face name holds LF_FACESIZE wide characters including the terminator, so longer
  // names are refused.
  if (faceName.size() >= LF_FACESIZE) return false;
  // A negative height asks for the em size rather than the cell height.
  HFONT font = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, faceName.c_str());
  if (font == nullptr) return false;
  fonts_[id] = font;
  return true;
}

bool GdiFontService::FontExists(int id) { return fonts_.count(id) != 0; }

void GdiFontService::FreeFont(int id) {
  const auto found = fonts_.find(id);
  if (found == fonts_.end()) return;
  DeleteObject(AsFont(found->second));
  fonts_.erase(found);
}

TextExtent GdiFontService::MeasureText(int id, const std::string& text) {
  const auto found = fonts_.find(id);
  // An unknown id or empty text gives a 0 x 0 extent, which RenderText takes as failure.
  if (found == fonts_.end() || text.empty()) return {};
  const std::wstring wide = Widen(text);
  if (wide.empty() || wide.size() > INT_MAX) return {};
  SelectedObject selected(AsDc(dc_), found->second);
  SIZE size{};
  if (!selected.ok() || !GetTextExtentPoint32W(AsDc(dc_), wide.c_str(), static_cast<int>(wide.size()), &size))
    return {};
  if (size.cx <= 0 || size.cy <= 0) return {};
  return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

bool GdiFontService::RenderText(int id, const std::string& text, Picture& picture) {
  const TextExtent extent = MeasureText(id, text);
  // The canvas is sized exactly to the measured text.
  if (extent.width == 0 || !PictureSizeAllowed(extent.width, extent.height)) return false;
  DibSection canvas(extent.width, extent.height);
  if (canvas.bitmap() == nullptr) return false;
  const std::wstring wide = Widen(text);
  {
    // Bitmap is selected before font, so the destructors restore the font first and then the
    // bitmap, leaving the DC as it was.
    SelectedObject bitmap(AsDc(dc_), canvas.bitmap());
    // The id is known to exist here, since MeasureText found it.
    SelectedObject font(AsDc(dc_), fonts_[id]);
    if (!bitmap.ok() || !font.ok()) return false;
    // White on black: each pixel's grey level is the glyph's coverage.
    const RECT whole{0, 0, extent.width, extent.height};
    FillRect(AsDc(dc_), &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(AsDc(dc_), TRANSPARENT);
    SetTextColor(AsDc(dc_), RGB(255, 255, 255));
    SetTextAlign(AsDc(dc_), TA_TOP | TA_LEFT | TA_NOUPDATECP);
    const BOOL drawn = TextOutW(AsDc(dc_), 0, 0, wide.c_str(), static_cast<int>(wide.size()));
    // GdiFlush makes sure the drawing has reached the DIB's memory before the pixels are read
    // directly.
    GdiFlush();
    if (!drawn) return false;
  }
  try {
    picture.pixels.assign(static_cast<std::size_t>(extent.width) * extent.height, 0u);
  } catch (const std::bad_alloc&) {
    return false;
  }
  picture.width = extent.width;
  picture.height = extent.height;
  picture.hasTransparency = true;
  const std::uint32_t* source = canvas.pixels();
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t pixel = source[i];
    const std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    // Coverage is the largest channel. Example: pixel 0x00808080 gives 0x80, stored as 0x80FFFFFF,
    // white at half alpha.
    const std::uint32_t coverage = red > green ? (red > blue ? red : blue) : (green > blue ? green : blue);
    // Untouched black pixels become 0, fully transparent.
    picture.pixels[i] = coverage != 0 ? coverage << 24 | 0x00FFFFFFu : 0u;
  }
  return true;
}

}  // namespace fl
