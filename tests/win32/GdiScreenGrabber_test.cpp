#include "platform/win32/system/GdiScreenGrabber.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fl {
namespace {

constexpr COLORREF kPaint = RGB(0x20, 0x90, 0xD0);
constexpr std::uint32_t kSeen = 0xFF2090D0;

// Wine run without an X display (as the unit tests are) has no screen to read;
// display_services_test.sh runs these tests again on an Xvfb.
bool WineWithoutDisplay() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  const char* display = std::getenv("DISPLAY");
  return wine && (display == nullptr || *display == '\0');
}

#define SKIP_WITHOUT_SCREEN() \
  if (WineWithoutDisplay()) GTEST_SKIP() << "Wine has no display here"

// A borderless topmost window in the screen's top-left corner, painted in one colour.
class PaintedWindow {
 public:
  PaintedWindow() {
    WNDCLASSW type{};
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hbrBackground = brush_;
    type.lpszClassName = L"FrostlightGrabTest";
    RegisterClassW(&type);
    window_ = CreateWindowExW(WS_EX_TOPMOST, type.lpszClassName, L"grab", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48,
                              nullptr, nullptr, type.hInstance, nullptr);
    UpdateWindow(window_);
  }
  ~PaintedWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
    UnregisterClassW(L"FrostlightGrabTest", GetModuleHandleW(nullptr));
    DeleteObject(brush_);
  }
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;
  bool ok() const { return window_ != nullptr; }
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }

 private:
  HBRUSH brush_ = CreateSolidBrush(kPaint);
  HWND window_ = nullptr;
};

TEST(GdiScreenGrabber, CopiesWhatTheScreenShowsOpaque) {
  SKIP_WITHOUT_SCREEN();
  PaintedWindow window;
  ASSERT_TRUE(window.ok());
  GdiScreenGrabber grabber;
  Picture picture;
  picture.width = 40;
  picture.height = 30;
  // The window manager shows the window in its own time: poll with a generous limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool seen = false;
  while (!seen && std::chrono::steady_clock::now() < deadline) {
    window.Pump();
    picture.pixels.assign(40 * 30, 0x12345678u);
    ASSERT_TRUE(grabber.Grab(picture));
    seen = picture.At(5, 5) == kSeen && picture.At(39, 29) == kSeen;
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(seen) << std::hex << picture.At(5, 5);
  for (std::uint32_t pixel : picture.pixels) ASSERT_EQ(pixel >> 24, 0xFFu) << "the fourth byte is padding";
}

TEST(GdiScreenGrabber, LeavesWhatLiesBeyondTheScreen) {
  SKIP_WITHOUT_SCREEN();
  GdiScreenGrabber grabber;
  Picture picture;
  picture.width = GetSystemMetrics(SM_CXSCREEN) + 3;
  picture.height = 2;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * 2, 0x12345678u);
  ASSERT_TRUE(grabber.Grab(picture));
  EXPECT_EQ(picture.At(picture.width - 1, 1), 0x12345678u);
  EXPECT_EQ(picture.At(picture.width - 4, 1) >> 24, 0xFFu);

  Picture empty;
  EXPECT_FALSE(grabber.Grab(empty));
}

}  // namespace
}  // namespace fl
