#include "platform/win32/system/GdiScreenGrabber.h"

#include <windows.h>

#include <algorithm>

namespace fl {
namespace {

// A DC and what it had selected before, put back and freed together.
class MemoryDc {
 public:
  MemoryDc(HDC like, HBITMAP bitmap) : dc_(CreateCompatibleDC(like)) {
    if (dc_ != nullptr) previous_ = SelectObject(dc_, bitmap);
  }
  ~MemoryDc() {
    if (dc_ == nullptr) return;
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC get() const { return previous_ != nullptr && previous_ != HGDI_ERROR ? dc_ : nullptr; }

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

class ScreenDc {
 public:
  ScreenDc() : window_(GetDesktopWindow()), dc_(GetDC(window_)) {}
  ~ScreenDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HWND window() const { return window_; }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace

bool GdiScreenGrabber::Grab(Picture& picture) {
  if (picture.Empty() || picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height)
    return false;
  ScreenDc screen;
  if (screen.get() == nullptr) return false;
  // Real pixels, since the program is dpi aware (its manifest): an unaware
  // one is told a scaled size here and would copy part of the screen only.
  RECT desktop{};
  if (!GetClientRect(screen.window(), &desktop)) return false;
  const int width = std::min<int>(picture.width, desktop.right - desktop.left);
  const int height = std::min<int>(picture.height, desktop.bottom - desktop.top);
  if (width <= 0 || height <= 0) return false;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return false;
  }
  bool copied = false;
  {
    MemoryDc memory(screen.get(), bitmap);
    copied = memory.get() != nullptr &&
             BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY | CAPTUREBLT) != 0;
    GdiFlush();
  }
  if (copied) {
    // The fourth byte of a screen pixel is padding, not alpha.
    const auto* rows = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* row = rows + static_cast<std::size_t>(y) * width;
      std::uint32_t* target = &picture.At(0, y);
      for (int x = 0; x < width; ++x) target[x] = row[x] | 0xFF000000u;
    }
  }
  DeleteObject(bitmap);
  return copied;
}

}  // namespace fl
