// The Direct3D 9 display on the desktop's own mode, its pixels read back from
// the back buffer. Needs a display (under Wine: its Xvfb).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32/display/D3d9Screen.h"
#include "platform/win32/display/DisplayWindow.h"
#include "platform/win32/system/Win32Displays.h"
#include "tests/saver/AllocationCounter.h"

namespace fl {
namespace {

using Microsoft::WRL::ComPtr;

// Every pixel gets the same value; the pixel count is multiplied in size_t.
Picture Solid(int width, int height, std::uint32_t pixel) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * height, pixel);
  return picture;
}

// 0x00RRGGBB of the back buffer, for every pixel.
class BackBuffer {
 public:
  // Finish is called before reading. The render target is copied into a system-memory surface with
  // GetRenderTargetData, and that copy is locked. If any step fails, pixels_ stays empty and
  // Read() is false.
  explicit BackBuffer(D3d9Screen& screen) {
    screen.Finish();
    IDirect3DDevice9* device = screen.Device();
    ComPtr<IDirect3DSurface9> target, copy;
    D3DSURFACE_DESC description{};
    if (!device || FAILED(device->GetRenderTarget(0, &target)) || FAILED(target->GetDesc(&description)) ||
        FAILED(device->CreateOffscreenPlainSurface(description.Width, description.Height, description.Format,
                                                  D3DPOOL_SYSTEMMEM, &copy, nullptr)) ||
        FAILED(device->GetRenderTargetData(target.Get(), copy.Get()))) {
      return;
    }
    D3DLOCKED_RECT locked{};
    // Only X8R8G8B8 is decoded; any other format also leaves the buffer unread.
    if (description.Format != D3DFMT_X8R8G8B8 || FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return;
    width_ = static_cast<int>(description.Width);
    pixels_.resize(static_cast<std::size_t>(width_) * description.Height);
    for (UINT y = 0; y < description.Height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(locked.pBits) +
                                                               static_cast<std::ptrdiff_t>(y) * locked.Pitch);
      // The unused top byte is masked off, so expected values carry no alpha.
      for (UINT x = 0; x < description.Width; ++x) pixels_[y * description.Width + x] = row[x] & 0xFFFFFF;
    }
    copy->UnlockRect();
  }
  bool Read() const { return !pixels_.empty(); }
  // There is no bounds check; callers must stay inside the back buffer.
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

 private:
  int width_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// One display for all tests: under Wine each window that goes away costs
// seconds. A test that closes it gets it opened again for the next.
class D3d9ScreenTest : public ::testing::Test {
 protected:
  // The window and screen are made once and kept in statics for every test of the suite.
  static void SetUpTestSuite() {
    window = new DisplayWindow;
    screen = new D3d9Screen(*window, false);
  }
  static void TearDownTestSuite() {
    delete screen;
    delete window;
  }
  // The desktop mode is read again for each test. An output width of 0 means an earlier test
  // closed the screen, so sprites are set up again and it reopens at the desktop's mode. Otherwise
  // the sprites of earlier tests remain.
  void SetUp() override {
    desktop = Win32Displays().PrimaryMode();
    std::int32_t width = 0, height = 0;
    screen->OutputSize(width, height);
    if (width == 0) {
      ASSERT_TRUE(screen->InitSprites());
      ASSERT_TRUE(screen->Open(desktop.width, desktop.height, desktop.depth, "test"));
    }
  }

  DisplayMode desktop;
  static DisplayWindow* window;
  static D3d9Screen* screen;
};
DisplayWindow* D3d9ScreenTest::window = nullptr;
D3d9Screen* D3d9ScreenTest::screen = nullptr;

TEST_F(D3d9ScreenTest, OpensOnlyAtAModeTheDisplayHas) {
  std::int32_t width = 0, height = 0;
  screen->OutputSize(width, height);
  EXPECT_EQ(width, desktop.width);
  EXPECT_EQ(height, desktop.height);
  EXPECT_NE(GetForegroundWindow(), nullptr);
  // Neither refused mode is the desktop's, and after them the output size is 0, so a failed Open
  // leaves the screen closed. Depth 24 at the desktop size is still accepted.
  EXPECT_FALSE(screen->Open(123, 45, 32, "test"));
  EXPECT_FALSE(screen->Open(desktop.width, desktop.height, 8, "test"));
  screen->OutputSize(width, height);
  EXPECT_EQ(width, 0);
  EXPECT_TRUE(screen->Open(desktop.width, desktop.height, 24, "test"));
}

TEST_F(D3d9ScreenTest, DrawsOpaqueBlendedTurnedAndZoomed) {
  ASSERT_TRUE(screen->MakeSprite(1, Solid(4, 4, 0xFFFF0000)));
  Picture halves = Solid(8, 8, 0xFF00FF00);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) halves.At(x, y) = 0xFFFF0000;  // left half red
  }
  ASSERT_TRUE(screen->MakeSprite(2, halves));
  ASSERT_TRUE(screen->MakeSprite(3, Solid(2, 2, 0xFFFFFFFF)));
  Picture seeThrough = Solid(4, 4, 0x00FFFFFF);
  ASSERT_TRUE(screen->MakeSprite(4, seeThrough));
  screen->RotateSprite(2, 90);
  screen->ZoomSprite(3, 20, 20);

  // The clear colour and the 0x00RRGGBB read-back differ in order, so this clear reads back as
  // 0x0000FF, while sprite pixel 0xFFFF0000 reads back as 0xFF0000.
  screen->Clear(0x00FF0000);  // blue in bits 16-23
  screen->DrawSprite(1, 10, 10);
  screen->DrawSprite(2, 20, 20);
  screen->DrawSpriteBlended(3, 40, 40, 128);
  screen->DrawSpriteBlended(4, 70, 70, 255);
  const BackBuffer frame(*screen);
  ASSERT_TRUE(frame.Read());
  EXPECT_EQ(frame.At(9, 9), 0x0000FFu) << "the clear colour";
  // Sprite 1 covers 10 to 13, so (13,13) is red and (14,14) is the clear colour.
  EXPECT_EQ(frame.At(11, 11), 0xFF0000u);
  EXPECT_EQ(frame.At(13, 13), 0xFF0000u);
  EXPECT_EQ(frame.At(14, 14), 0x0000FFu);
  // A quarter turn clockwise takes the left half to the top.
  EXPECT_EQ(frame.At(23, 21), 0xFF0000u);
  EXPECT_EQ(frame.At(23, 26), 0x00FF00u);
  // Half-white over blue, over the whole zoomed square.
  for (const auto& [x, y] : {std::pair{40, 40}, std::pair{59, 59}}) {
    const std::uint32_t pixel = frame.At(x, y);
    // With alpha 128, red is about 255*128/255 = 128 and blue stays at 255. The zoomed square ends
    // before x 60, so ZoomSprite gives a drawn size of 20 x 20 here.
    EXPECT_NEAR(static_cast<int>(pixel >> 16), 128, 3) << x;
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 255, 1) << x;
  }
  EXPECT_EQ(frame.At(60, 60), 0x0000FFu);
  EXPECT_EQ(frame.At(71, 71), 0x0000FFu) << "alpha 0 shows what is below";
}

TEST_F(D3d9ScreenTest, CopiesShareOneTextureAndKeepTheirOwnAngleAndSize) {
  ASSERT_TRUE(screen->MakeSprite(5, Solid(8, 8, 0xFFFFFFFF)));
  ASSERT_TRUE(screen->CopySprite(5, 101));
  ASSERT_TRUE(screen->CopySprite(5, 102));
  screen->ZoomSprite(101, 3, 3);
  // Three users: sprite 5 and its two copies. Copying sprite 6, which was never made, fails.
  EXPECT_EQ(screen->SpriteTextureUsers(5), 3);
  EXPECT_FALSE(screen->CopySprite(6, 103));
  screen->Clear(0);
  screen->DrawSpriteBlended(101, 0, 0, 255);
  screen->DrawSpriteBlended(102, 10, 0, 255);
  const BackBuffer frame(*screen);
  ASSERT_TRUE(frame.Read());
  // Copy 101, zoomed to 3 x 3 at (0,0), lights (2,2) but not (3,3). Copy 102 keeps 8 x 8 at x 10
  // to 17, so (17,7) is white.
  EXPECT_EQ(frame.At(2, 2), 0xFFFFFFu);
  EXPECT_EQ(frame.At(3, 3), 0u);
  EXPECT_EQ(frame.At(17, 7), 0xFFFFFFu);

  screen->FreeSprite(101);
  EXPECT_FALSE(screen->SpriteExists(101));
  EXPECT_EQ(screen->SpriteTextureUsers(5), 2);
  screen->DrawSprite(101, 0, 0);  // nothing, and no fault
  screen->Close();
  EXPECT_FALSE(screen->SpriteExists(5));
}

// F12 comes after the flip: the frame must still be there to read.
TEST_F(D3d9ScreenTest, TheFramePresentedIsReadBackAfterTheFlip) {
  ASSERT_TRUE(screen->MakeSprite(1, Solid(4, 4, 0xFFFF0000)));
  screen->Clear(0x00FF0000);
  screen->DrawSprite(1, 10, 10);
  screen->Flip();
  // The picture is 2 columns and 1 row larger than the screen and filled with a marker. The check
  // at x = desktop.width shows that only the screen's area is written.
  Picture shot = Solid(desktop.width + 2, 1 + desktop.height, 0x12345678);
  ASSERT_TRUE(screen->ReadFrame(shot));
  EXPECT_EQ(shot.At(0, 0), 0xFF0000FFu);
  EXPECT_EQ(shot.At(11, 11), 0xFFFF0000u);
  EXPECT_EQ(shot.At(desktop.width - 1, desktop.height - 1), 0xFF0000FFu);
  EXPECT_EQ(shot.At(desktop.width, 0), 0x12345678u) << "beyond the screen is left as it was";
  screen->Close();
  EXPECT_FALSE(screen->ReadFrame(shot));
}

// Remote sessions and some virtual machines refuse exclusive mode.
TEST_F(D3d9ScreenTest, ARefusedFullScreenIsABorderlessTopMostWindowAtTheDesktopsModeOnly) {
  screen->RefuseExclusive(true);
  EXPECT_FALSE(screen->Open(desktop.width, desktop.height, 16, "test")) << "not the desktop's depth";
  EXPECT_FALSE(screen->Open(desktop.width / 2, desktop.height / 2, desktop.depth, "test"));
  const bool opened = screen->Open(desktop.width, desktop.height, desktop.depth, "test");
  // Exclusive refusal is switched off before the assert, so a failed Open cannot leave it on for
  // later tests.
  screen->RefuseExclusive(false);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(screen->Windowed());
  HWND shown = window->Handle();
  RECT area{};
  GetWindowRect(shown, &area);
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, desktop.width);
  EXPECT_EQ(area.bottom, desktop.height);
  EXPECT_EQ(GetWindowLongPtrW(shown, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), 0);
  EXPECT_NE(GetWindowLongPtrW(shown, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

  ASSERT_TRUE(screen->MakeSprite(1, Solid(4, 4, 0xFF00FF00)));
  screen->Clear(0);
  screen->DrawSprite(1, 0, 0);
  screen->Flip();
  Picture shot = Solid(8, 8, 0);
  ASSERT_TRUE(screen->ReadFrame(shot));
  EXPECT_EQ(shot.At(3, 3), 0xFF00FF00u);
  // The 4 x 4 sprite covers 0 to 3, so (4,4) is the clear colour read as opaque black.
  EXPECT_EQ(shot.At(4, 4), 0xFF000000u);
  screen->Close();
}

TEST_F(D3d9ScreenTest, FramesAllocateNothing) {
  ASSERT_TRUE(screen->MakeSprite(1, Solid(desktop.width, desktop.height, 0xFF203040)));
  ASSERT_TRUE(screen->MakeSprite(5, Solid(16, 16, 0x80FFFFFF)));
  for (int id = 101; id <= 600; ++id) {
    ASSERT_TRUE(screen->CopySprite(5, id));
    screen->RotateSprite(id, id * 7);
    screen->ZoomSprite(id, 1 + id % 17, 1 + id % 17);
  }
  screen->SetSmoothing(true);
  auto frame = [&](int n) {
    screen->Clear(0);
    screen->DrawSprite(1, 0, 0);
    for (int id = 101; id <= 600; ++id) screen->DrawSpriteBlended(id, (id * 37 + n) % desktop.width, id % desktop.height, id % 256);
    screen->Flip();
  };
  // Three warm-up frames come first, so allocations on first use are not counted. The 27 counted
  // frames then draw 500 rotated, zoomed (1 to 17 pixels) and blended copies.
  for (int n = 0; n < 3; ++n) frame(n);
  const long before = test::AllocationCount();
  for (int n = 3; n < 30; ++n) frame(n);
  EXPECT_EQ(test::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace fl
