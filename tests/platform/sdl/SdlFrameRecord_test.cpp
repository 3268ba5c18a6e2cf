// The software renderer redraws and presents only what changed between
// frames: what the X server shows must be what a whole redraw shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SdlTestSupport.h"
#include "tests/saver/AllocationCounter.h"
#include "platform/sdl/SdlBackend.h"

// Last: Xlib's macros clash with gtest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fl {
namespace {

using test::kScreenHeight;
using test::kScreenWidth;
using test::SolidPicture;

bool Software(void*) { return true; }

// What the window's memory holds (the next frames are drawn over it).
std::vector<std::uint32_t> Held(SdlScreen& screen) {
  const test::Frame frame(screen.Renderer());
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(frame.At(x, y));
  }
  return pixels;
}

// What the X server shows, 0xRRGGBB per pixel.
std::vector<std::uint32_t> Shown() {
  std::vector<std::uint32_t> pixels;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return pixels;
  XSync(display, False);
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, kScreenWidth, kScreenHeight, AllPlanes,
                            ZPixmap);
  if (image) {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return pixels;
}

// Frame n of a small scene: a background, flakes that fall, turn and fade at
// their own pace (some off the screen, some still), a half-transparent
// foreground over them.
void DrawScene(SdlScreen& screen, int n) {
  screen.Clear(0x203040u);
  screen.DrawSprite(1, 0, 0);
  for (int flake = 0; flake < 40; ++flake) {
    const int id = 101 + flake;
    screen.ZoomSprite(id, 5 + flake % 20, 5 + flake % 20);
    const int fall = flake % 4;  // 0: this one stands still
    screen.DrawSpriteBlended(id, (flake * 53) % kScreenWidth - 10, (flake * 37 + n * fall) % (kScreenHeight + 40) - 20,
                             60 + flake * 4);
  }
  screen.DrawSpriteBlended(6, 200, 150, 255);
}

void MakeSprites(SdlScreen& screen) {
  Picture ramp = SolidPicture(kScreenWidth, kScreenHeight, 0);
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    ramp.pixels[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>((i % kScreenWidth) * 255 / kScreenWidth) << 16 |
                                              static_cast<std::uint32_t>((i / kScreenWidth) * 255 / kScreenHeight);
  }
  ASSERT_TRUE(screen.MakeSprite(1, ramp));
  ASSERT_TRUE(screen.MakeSprite(5, SolidPicture(16, 16, 0xC0FFFFFFu)));
  for (int flake = 0; flake < 40; ++flake) {
    screen.CopySprite(5, 101 + flake);
    screen.RotateSprite(101 + flake, flake * 17);
  }
  ASSERT_TRUE(screen.MakeSprite(6, SolidPicture(120, 80, 0x80FF8000u)));
}

TEST(SdlFrameRecord, ChangedAreasAloneShowWhatAWholeRedrawShows) {
  ASSERT_TRUE(test::SdlTestDisplay::Start());
  std::vector<std::uint32_t> piecewise, piecewiseHeld;
  {
    SdlBackend sdl;
    sdl.screen.SetSoftwareOpenGlCheck(&Software);
    ASSERT_TRUE(sdl.screen.Open(kScreenWidth, kScreenHeight, 32, "record"));
    MakeSprites(sdl.screen);
    for (int n = 0; n < 30; ++n) {
      DrawScene(sdl.screen, n);
      sdl.screen.Flip();
    }
    piecewise = Shown();
    piecewiseHeld = Held(sdl.screen);
  }
  std::vector<std::uint32_t> whole, wholeHeld;
  {
    SdlBackend sdl;
    sdl.screen.SetSoftwareOpenGlCheck(&Software);
    ASSERT_TRUE(sdl.screen.Open(kScreenWidth, kScreenHeight, 32, "record"));
    MakeSprites(sdl.screen);
    DrawScene(sdl.screen, 29);  // a first frame is drawn and shown whole
    sdl.screen.Flip();
    whole = Shown();
    wholeHeld = Held(sdl.screen);
  }
  ASSERT_EQ(piecewise.size(), whole.size());
  ASSERT_FALSE(whole.empty());
  int differing = 0, differingHeld = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    differing += piecewise[i] != whole[i];
    differingHeld += piecewiseHeld[i] != wholeHeld[i];
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(differingHeld, 0);
}

TEST(SdlFrameRecord, FramesOfPreparedFlakesAllocateNothing) {
  ASSERT_TRUE(test::SdlTestDisplay::Start());
  SdlBackend sdl;
  sdl.screen.SetSoftwareOpenGlCheck(&Software);
  ASSERT_TRUE(sdl.screen.Open(kScreenWidth, kScreenHeight, 32, "record"));
  MakeSprites(sdl.screen);
  for (int flake = 0; flake < 40; ++flake) sdl.screen.PrepareSizes(101 + flake, 25);
  auto frame = [&](int n) {
    DrawScene(sdl.screen, n);
    // Every flake takes every size from 1 to 25 in turn, as wobbles would.
    for (int flake = 0; flake < 40; ++flake) {
      sdl.screen.ZoomSprite(101 + flake, 1 + (flake + n) % 25, 1 + (flake + n) % 25);
      sdl.screen.DrawSpriteBlended(101 + flake, flake * 15, 300, 200);
    }
    sdl.screen.Flip();
  };
  for (int n = 0; n < 3; ++n) frame(n);
  const long before = test::AllocationCount();
  for (int n = 3; n < 60; ++n) frame(n);
  EXPECT_EQ(test::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace fl
