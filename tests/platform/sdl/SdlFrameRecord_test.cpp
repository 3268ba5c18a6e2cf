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

// Flakes of a picture with every alpha, at every opacity, over a background
// with a keyed black and a clear colour around it.
void MakeBlendSprites(SdlScreen& screen) {
  Picture ramp = SolidPicture(kScreenWidth, kScreenHeight, 0);
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    const auto x = static_cast<std::uint32_t>(i % kScreenWidth), y = static_cast<std::uint32_t>(i / kScreenWidth);
    // Black pixels are transparent, as the black key leaves them.
    ramp.pixels[static_cast<std::size_t>(i)] = x % 7 == 0 ? 0u : 0xFF000000u | (x * 37 % 256) << 16 | (y * 11 % 256) << 8 | ((x + y) % 256);
  }
  ASSERT_TRUE(screen.MakeSprite(1, ramp));
  Picture flake = SolidPicture(24, 24, 0);
  for (int i = 0; i < 24 * 24; ++i) {
    const auto n = static_cast<std::uint32_t>(i);
    flake.pixels[n] = (n * 97 % 256) << 24 | (n * 13 % 256) << 16 | (n * 29 % 256) << 8 | (n * 53 % 256);
  }
  ASSERT_TRUE(screen.MakeSprite(5, flake));
  for (int id = 101; id < 141; ++id) {
    screen.CopySprite(5, id);
    screen.RotateSprite(id, id % 4 == 0 ? 0 : id * 7);
  }
}

void DrawBlendScene(SdlScreen& screen, int n) {
  screen.Clear(0x203040u);
  screen.DrawSprite(1, 0, 0);
  for (int id = 101; id < 141; ++id) {
    screen.ZoomSprite(id, 1 + id % 25, 1 + id % 25);
    screen.DrawSpriteBlended(id, (id * 53 + n * (id % 3)) % kScreenWidth - 10, (id * 37 + n) % kScreenHeight - 10,
                             (id * 29 + n) % 256);
  }
}

// The software renderer's screen with the blend scene's sprites, drawn by SDL
// alone or straight into the window's pixels.
bool OpenBlendScreen(SdlBackend& sdl, bool direct) {
  sdl.screen.SetSoftwareOpenGlCheck(&Software);
  sdl.screen.SetDirectDrawing(direct);
  if (!sdl.screen.Open(kScreenWidth, kScreenHeight, 32, "record")) return false;
  MakeBlendSprites(sdl.screen);
  return true;
}

TEST(SdlFrameRecord, DrawingStraightIntoTheWindowGivesSdlsPixels) {
  ASSERT_TRUE(test::SdlTestDisplay::Start());
  std::vector<std::uint32_t> shown[2], held[2];
  for (int direct = 0; direct < 2; ++direct) {
    SdlBackend sdl;
    ASSERT_TRUE(OpenBlendScreen(sdl, direct == 1));
    for (int n = 0; n < 20; ++n) {
      DrawBlendScene(sdl.screen, n);
      sdl.screen.Flip();
    }
    shown[direct] = Shown();
    held[direct] = Held(sdl.screen);
  }
  ASSERT_FALSE(shown[0].empty());
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_EQ(held[0], held[1]);
}

// A background kept by the frames themselves still gives SDL's pixels when it
// is drawn blended, turned or resized later: with the black key as its alpha,
// and with an alpha of its own.
TEST(SdlFrameRecord, BackgroundsDrawnOtherwiseLaterKeepTheirPixels) {
  ASSERT_TRUE(test::SdlTestDisplay::Start());
  std::vector<std::uint32_t> shown[2];
  for (int direct = 0; direct < 2; ++direct) {
    SdlBackend sdl;
    ASSERT_TRUE(OpenBlendScreen(sdl, direct == 1));
    Picture own = SolidPicture(kScreenWidth, kScreenHeight, 0);
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
      own.pixels[static_cast<std::size_t>(i)] =
          static_cast<std::uint32_t>(i * 7 % 256) << 24 | static_cast<std::uint32_t>(i % 251) << 8 | 0x400000u;
    }
    ASSERT_TRUE(sdl.screen.MakeSprite(2, own));
    ASSERT_TRUE(sdl.screen.MakeSprite(3, own));
    for (int n = 0; n < 3; ++n) {
      DrawBlendScene(sdl.screen, n);
      sdl.screen.DrawSprite(2, 0, 0);
      sdl.screen.Flip();
    }
    DrawBlendScene(sdl.screen, 3);
    sdl.screen.DrawSpriteBlended(2, 0, 0, 200);
    sdl.screen.DrawSpriteBlended(1, 0, 0, 100);
    sdl.screen.ZoomSprite(3, kScreenWidth / 2, kScreenHeight / 3);
    sdl.screen.RotateSprite(3, 30);
    sdl.screen.DrawSpriteBlended(3, 20, 20, 150);
    sdl.screen.Flip();
    shown[direct] = Shown();
  }
  ASSERT_FALSE(shown[0].empty());
  EXPECT_EQ(shown[0], shown[1]);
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
