// The display, the sprites and what they draw, read back from the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlBackend.h"

namespace fl {
namespace {

using test::Frame;
using test::kScreenHeight;
using test::kScreenWidth;
using test::SolidPicture;

// Opaque red: the top byte is alpha, as the half-clear 0x40 and 0x80 sprites below show, then red,
// green and blue. Frames read back compare against 0xFF0000u, the same red without its alpha.
constexpr std::uint32_t kRed = 0xFFFF0000u;

// Each test first starts the shared virtual X display and gets a fresh SdlBackend. Opening a
// screen is left to each test, so the failure and mode cases can pick their own arguments.
class SdlDisplayTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::SdlTestDisplay::Start()) << "Xvfb did not start"; }
  SdlBackend sdl;
};

// Besides the size, PrimaryMode must report a depth of 32. The SDL_WasInit check means the query
// starts and stops SDL video itself rather than leaving it running.
TEST_F(SdlDisplayTest, PrimaryModeCountsFourBytePixelsAs32Bits) {
  const DisplayMode mode = sdl.displays.PrimaryMode();
  EXPECT_EQ(mode.width, kScreenWidth);
  EXPECT_EQ(mode.height, kScreenHeight);
  EXPECT_EQ(mode.depth, 32);
  // The query leaves SDL video as it found it.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// With DISPLAY unset and both output streams captured, every call must fail by its return value
// alone. The mode comes back all zero, and nothing may be printed.
TEST_F(SdlDisplayTest, WithoutDisplayEverythingFailsQuietly) {
  test::ScopedEnv noDisplay("DISPLAY", std::nullopt);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const DisplayMode mode = sdl.displays.PrimaryMode();
  const bool initialised = sdl.screen.InitSprites();
  const bool opened = sdl.screen.Open(640, 480, 32, "x");
  const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(mode.width, 0);
  EXPECT_EQ(mode.height, 0);
  EXPECT_EQ(mode.depth, 0);
  EXPECT_FALSE(initialised);
  EXPECT_FALSE(opened);
  EXPECT_EQ(output, "");
}

// Only 640 x 480 is accepted, at depths 32, 24, 16 or 15. Depth 8 or 0 is refused, and so is a
// size that is zero, negative, one row too tall or larger.
TEST_F(SdlDisplayTest, OpensOnlyAtAModeTheDisplayHas) {
  struct Case {
    int width, height, depth;
    bool opens;
  };
  const Case cases[] = {
      {640, 480, 32, true},  {640, 480, 24, true},  {640, 480, 16, true}, {640, 480, 15, true},
      {800, 600, 32, false}, {640, 480, 8, false},  {640, 480, 0, false}, {0, 0, 32, false},
      {-640, 480, 32, false}, {640, 481, 32, false},
  };
  ASSERT_TRUE(sdl.screen.InitSprites());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.depth));
    EXPECT_EQ(sdl.screen.Open(c.width, c.height, c.depth, "Frostlight test"), c.opens);
    if (c.opens) {
      SDL_Window* window = sdl.screen.Window();
      ASSERT_NE(window, nullptr);
      // An accepted open always gives a fullscreen window whose renderer output is exactly the
      // asked size, so draw coordinates are screen pixels.
      EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
      EXPECT_STREQ(SDL_GetWindowTitle(window), "Frostlight test");
      int width = 0, height = 0;
      SDL_GetRendererOutputSize(sdl.screen.Renderer(), &width, &height);
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
    } else {
      EXPECT_EQ(sdl.screen.Window(), nullptr);
    }
    // Close runs after failed opens too, so it must cope with nothing open and leave Window() null
    // either way.
    sdl.screen.Close();
    EXPECT_EQ(sdl.screen.Window(), nullptr);
  }
}

// ShowPointer and SetScreensaverRunning are called with no video started yet; the SDL queries
// after Open show that both were kept and applied. Passing true turns SDL's screen saver off.
TEST_F(SdlDisplayTest, PointerAndBlankingWishesOutliveTheVideoStart) {
  // The screen run asks for both before the sprite system starts.
  sdl.screen.ShowPointer(false);
  sdl.screen.SetScreensaverRunning(true);
  ASSERT_TRUE(sdl.screen.Open(640, 480, 32, "x"));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  sdl.screen.Close();
  // Both calls are made after Close and still take effect: SDL's state reads back as restored.
  sdl.screen.SetScreensaverRunning(false);
  sdl.screen.ShowPointer(true);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

bool Yes(void*) { return true; }
bool No(void*) { return false; }
int checks = 0;
bool CountedYes(void*) {
  ++checks;
  return true;
}

// A check that returns true selects the software renderer, while false or no check ends on opengl
// here. A renderer named in SDL_RENDER_DRIVER wins over the check either way.
TEST_F(SdlDisplayTest, RendererFollowsTheOpenGlCheckUnlessTheEnvironmentNamesOne) {
  struct Case {
    bool (*check)(void*);
    std::optional<std::string> named;
    const char* renderer;
  } cases[] = {
      {&Yes, std::nullopt, "software"},
      {&No, std::nullopt, "opengl"},
      {nullptr, std::nullopt, "opengl"},  // no check: SDL's own choice
      {&Yes, "opengl", "opengl"},
      {&No, "software", "software"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.renderer) + " " + c.named.value_or("-"));
    // Each case sets or unsets the variable and uses a backend of its own, so one case's renderer
    // choice cannot carry into the next.
    test::ScopedEnv named("SDL_RENDER_DRIVER", c.named);
    SdlBackend backend;
    backend.screen.SetSoftwareOpenGlCheck(c.check);
    ASSERT_TRUE(backend.screen.Open(640, 480, 32, "x"));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend.screen.Renderer(), &info);
    EXPECT_STREQ(info.name, c.renderer);
    // SoftwareRenderer() must agree with the name SDL reports for the renderer it made.
    EXPECT_EQ(backend.screen.SoftwareRenderer(), std::string(c.renderer) == "software");
  }
  // Asked once per screen, not at every open.
  SdlBackend backend;
  backend.screen.SetSoftwareOpenGlCheck(&CountedYes);
  ASSERT_TRUE(backend.screen.Open(640, 480, 32, "x"));
  // The second Open on the same backend reuses the first answer, so CountedYes is called once and
  // checks ends at 1.
  ASSERT_TRUE(backend.screen.Open(640, 480, 32, "x"));
  EXPECT_EQ(checks, 1);
}

// Sprites on an open 640 x 480 display, cleared to black, drawn by SDL's
// choice of renderer and by its software renderer.
class SdlSpriteTest : public SdlDisplayTest, public testing::WithParamInterface<bool> {
 protected:
  // The check must be set before Open, because Open is where the renderer is chosen. A true
  // parameter forces software; false leaves SDL's choice, opengl here.
  void SetUp() override {
    SdlDisplayTest::SetUp();
    sdl.screen.SetSoftwareOpenGlCheck(GetParam() ? &Yes : &No);
    ASSERT_TRUE(sdl.screen.Open(kScreenWidth, kScreenHeight, 32, "sprites"));
    sdl.screen.Clear(0);
  }
  // Reads back whatever has been drawn since the last Clear. The tests read before any Flip.
  Frame Drawn() { return Frame(sdl.screen.Renderer()); }
};

TEST_P(SdlSpriteTest, CopiesShareOneTextureAndKeepTheirOwnShape) {
  ASSERT_TRUE(sdl.screen.MakeSprite(5, SolidPicture(16, 16, kRed)));
  sdl.screen.RotateSprite(5, 30);
  // Sprite 5 plus the 2000 copies with ids 101 to 2100 make 2001 users of one texture, and the
  // same count is reported through the source or any copy.
  for (int id = 101; id <= 2100; ++id) ASSERT_TRUE(sdl.screen.CopySprite(5, id));
  EXPECT_EQ(sdl.screen.SpriteTextureUsers(5), 2001);
  EXPECT_EQ(sdl.screen.SpriteTextureUsers(2100), 2001);

  // Each copy has its own size: shrinking one leaves the source as it was.
  sdl.screen.ZoomSprite(101, 4, 4);
  // Pixel 8,8 is the centre of sprite 5's 16 x 16 square, so it is red at any angle. Copy 101,
  // zoomed to 4 x 4 at 100,100, covers 101,101 but not 108,108.
  sdl.screen.DrawSprite(5, 0, 0);
  sdl.screen.DrawSprite(101, 100, 100);
  const Frame frame = Drawn();
  EXPECT_EQ(frame.At(8, 8), 0xFF0000u);
  EXPECT_EQ(frame.At(101, 101), 0xFF0000u);
  EXPECT_EQ(frame.At(108, 108), 0u);

  // Replacing the source and freeing copies lets go of the shared texture.
  ASSERT_TRUE(sdl.screen.MakeSprite(5, SolidPicture(2, 2, kRed)));
  // Making sprite 5 afresh gives it a texture of its own (one user). The 2000 copies keep the old
  // one, which drops to 1999 once copy 101 is freed.
  EXPECT_EQ(sdl.screen.SpriteTextureUsers(5), 1);
  sdl.screen.FreeSprite(101);
  EXPECT_FALSE(sdl.screen.SpriteExists(101));
  EXPECT_EQ(sdl.screen.SpriteTextureUsers(102), 1999);

  // A failed copy must not create its target. MakeSprite also refuses a negative id and an empty
  // Picture.
  EXPECT_FALSE(sdl.screen.CopySprite(7, 8));  // nothing to copy
  EXPECT_FALSE(sdl.screen.SpriteExists(8));
  EXPECT_FALSE(sdl.screen.MakeSprite(-1, SolidPicture(2, 2, kRed)));
  EXPECT_FALSE(sdl.screen.MakeSprite(9, Picture{}));
}

TEST_P(SdlSpriteTest, OpaqueDrawsLandAtTheirPlaceSizeAndAngle) {
  // Half-transparent pixels: an opaque draw ignores their alpha.
  ASSERT_TRUE(sdl.screen.MakeSprite(1, SolidPicture(8, 8, 0x40FF0000u)));
  // ZoomSprite sets the drawn size in pixels, here 40 x 10, whatever the 8 x 8 source.
  sdl.screen.ZoomSprite(1, 40, 10);
  sdl.screen.DrawSprite(1, 100, 50);  // covers x 100..139, y 50..59
  sdl.screen.DrawSprite(1, -30, -5);  // clipped to x 0..9, y 0..4
  sdl.screen.RotateSprite(1, 90);
  sdl.screen.DrawSprite(1, 300, 200);  // about (320, 205): x 315..324, y 185..224
  sdl.screen.DrawSprite(42, 0, 0);  // nothing there: no effect
  const Frame frame = Drawn();

  // Each probe is a corner of the first draw or one pixel past an edge of it. The full red shows
  // that the 0x40 alpha was ignored.
  EXPECT_EQ(frame.At(100, 50), 0xFF0000u);
  EXPECT_EQ(frame.At(139, 59), 0xFF0000u);
  EXPECT_EQ(frame.At(140, 55), 0u);
  EXPECT_EQ(frame.At(99, 55), 0u);
  EXPECT_EQ(frame.At(120, 60), 0u);

  // Turned 90 degrees about its centre, the 40 x 10 box stands 10 wide and 40 tall. Rows 187 and
  // 222 lie inside, near its ends.
  EXPECT_EQ(frame.At(320, 187), 0xFF0000u);
  EXPECT_EQ(frame.At(320, 222), 0xFF0000u);
  EXPECT_EQ(frame.At(305, 205), 0u);  // inside the unrotated rectangle only
  EXPECT_EQ(frame.At(335, 205), 0u);

  // The draw at -30,-5 spans x -30..9 and y -5..4. Columns 10 and row 5 are one past the visible
  // part.
  EXPECT_EQ(frame.At(0, 0), 0xFF0000u);
  EXPECT_EQ(frame.At(9, 4), 0xFF0000u);
  EXPECT_EQ(frame.At(10, 2), 0u);
  EXPECT_EQ(frame.At(5, 5), 0u);
}

// Drawn alpha is pixel alpha times opacity over 255. Sprite 1 at 128 gives about half red over
// green, 128 and 127. Sprite 2 (alpha 128) at 255 gives 128 red, and at 128 gives 128*128/255,
// about 64. Alpha 0, opacity 0 and the missing id 42 leave green.
TEST_P(SdlSpriteTest, BlendedDrawsMultiplyAlphaByOpacity) {
  ASSERT_TRUE(sdl.screen.MakeSprite(1, SolidPicture(10, 10, kRed)));
  ASSERT_TRUE(sdl.screen.MakeSprite(2, SolidPicture(10, 10, 0x80FF0000u)));
  ASSERT_TRUE(sdl.screen.MakeSprite(3, SolidPicture(10, 10, 0x00FF0000u)));
  sdl.screen.Clear(0x0000FF00u);  // green
  sdl.screen.DrawSpriteBlended(1, 0, 0, 128);
  sdl.screen.DrawSpriteBlended(1, 20, 0, 255);
  sdl.screen.DrawSpriteBlended(1, 40, 0, 0);
  sdl.screen.DrawSpriteBlended(2, 60, 0, 255);
  sdl.screen.DrawSpriteBlended(2, 80, 0, 128);
  sdl.screen.DrawSpriteBlended(3, 100, 0, 255);
  sdl.screen.DrawSpriteBlended(42, 120, 0, 255);
  const Frame frame = Drawn();

  EXPECT_NEAR(frame.Red(5, 5), 128, 3);
  EXPECT_NEAR((frame.At(5, 5) >> 8) & 0xFF, 127, 3);
  EXPECT_EQ(frame.At(25, 5), 0xFF0000u);
  EXPECT_EQ(frame.At(45, 5), 0x00FF00u);
  EXPECT_NEAR(frame.Red(65, 5), 128, 3);
  EXPECT_NEAR(frame.Red(85, 5), 64, 3);
  EXPECT_EQ(frame.At(105, 5), 0x00FF00u);
  EXPECT_EQ(frame.At(125, 5), 0x00FF00u);
}

TEST_P(SdlSpriteTest, SmoothingFiltersSpritesMadeBeforeAndAfter) {
  // Black | white, stretched 50 times: a linear filter leaves greys between.
  Picture edge = SolidPicture(2, 1, 0xFF000000u);
  edge.pixels[1] = 0xFFFFFFFFu;
  ASSERT_TRUE(sdl.screen.MakeSprite(1, edge));
  // Sprite 1 was made before smoothing was turned on and sprite 2 after, and both are drawn while
  // it is on. Sprite 3 is made and drawn after it is off.
  sdl.screen.SetSmoothing(true);
  ASSERT_TRUE(sdl.screen.MakeSprite(2, edge));
  sdl.screen.ZoomSprite(1, 100, 4);
  sdl.screen.ZoomSprite(2, 100, 4);
  sdl.screen.DrawSprite(1, 0, 0);
  sdl.screen.DrawSprite(2, 0, 10);
  sdl.screen.SetSmoothing(false);
  ASSERT_TRUE(sdl.screen.MakeSprite(3, edge));
  sdl.screen.ZoomSprite(3, 100, 4);
  sdl.screen.DrawSprite(3, 0, 20);
  const Frame frame = Drawn();

  // The 2 x 1 picture zoomed to 100 wide has its black and white boundary at x 50. A red value
  // strictly between 40 and 215 there means the filter blended the two, checked on one row inside
  // each 4-row draw.
  auto greyBetween = [&](int y) { return frame.Red(50, y) > 40 && frame.Red(50, y) < 215; };
  EXPECT_TRUE(greyBetween(1));
  EXPECT_TRUE(greyBetween(11));
  EXPECT_FALSE(greyBetween(21));
}

// A 2 x 1 24-bit BMP: black, then red.
std::vector<std::uint8_t> BlackRedBmp() {
  std::vector<std::uint8_t> bytes = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,   // file header
                                     40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,  // info header
                                     0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 255, 0, 0};  // one row, padded to 8 bytes
  return bytes;
}

// Both loads below end with black see-through, whatever the third argument. Sprite 6 at 20 x 10
// has black over x 0..9 and red over 10..19.
TEST_P(SdlSpriteTest, PictureFilesBecomeSpritesWithBlackAsTheirKey) {
  const std::vector<std::uint8_t> bmp = BlackRedBmp();
  ASSERT_TRUE(sdl.screen.LoadSpriteFromBytes(6, bmp, true));
  sdl.screen.ZoomSprite(6, 20, 10);

  // Bytes and files that are no picture leave what the id held.
  const std::vector<std::uint8_t> junk(100, 0x42);
  // Failed loads on id 6 leave the earlier picture in place, as the draw at 0,0 later shows. A
  // failed load on an unused id creates nothing.
  EXPECT_FALSE(sdl.screen.LoadSpriteFromBytes(6, junk, true));
  EXPECT_FALSE(sdl.screen.LoadSprite(6, "/nonexistent/picture.png", true));
  EXPECT_FALSE(sdl.screen.LoadSprite(7, "", false));
  EXPECT_FALSE(sdl.screen.SpriteExists(7));

  test::TempFolder folder;
  const std::string path = folder.path() + "/pair.bmp";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bmp.data(), 1, bmp.size(), file);
  std::fclose(file);
  // The same bytes written to disk must load through the path as well.
  ASSERT_TRUE(sdl.screen.LoadSprite(7, path, false));

  sdl.screen.Clear(0x0000FF00u);
  sdl.screen.DrawSpriteBlended(6, 0, 0, 255);
  sdl.screen.DrawSpriteBlended(7, 0, 20, 255);
  const Frame frame = Drawn();
  // Sprite 7 is drawn unzoomed at 0,20, so its black pixel falls at 0,20 and its red one at 1,20.
  EXPECT_EQ(frame.At(2, 5), 0x00FF00u);  // black is see-through
  EXPECT_EQ(frame.At(17, 5), 0xFF0000u);
  EXPECT_EQ(frame.At(0, 20), 0x00FF00u);
  EXPECT_EQ(frame.At(1, 20), 0xFF0000u);
}

// Close frees every sprite. Afterwards MakeSprite fails, and the draw, clear and flip calls below
// must simply do nothing.
TEST_P(SdlSpriteTest, ClosingFreesEverySprite) {
  ASSERT_TRUE(sdl.screen.MakeSprite(1, SolidPicture(4, 4, kRed)));
  sdl.screen.Close();
  EXPECT_FALSE(sdl.screen.SpriteExists(1));
  // Without a display nothing can be made or drawn.
  EXPECT_FALSE(sdl.screen.MakeSprite(1, SolidPicture(4, 4, kRed)));
  sdl.screen.DrawSprite(1, 0, 0);
  sdl.screen.Clear(0);
  sdl.screen.Flip();
}

TEST_P(SdlSpriteTest, AFullScreenOpaquePictureReplacesTheClear) {
  // A stretched picture is scaled once when zoomed to the screen; it must look
  // as if scaled at every draw. Sprite 3 shares its texture, so 2 stays unbaked.
  Picture ramp = SolidPicture(4, 3, 0xFF000000u);
  // Twelve distinct opaque colours, so that any shift or difference in filtering shows up.
  for (int i = 0; i < 12; ++i) ramp.pixels[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x151020);
  sdl.screen.SetSmoothing(true);
  ASSERT_TRUE(sdl.screen.MakeSprite(1, ramp));
  ASSERT_TRUE(sdl.screen.MakeSprite(2, ramp));
  ASSERT_TRUE(sdl.screen.CopySprite(2, 3));
  sdl.screen.ZoomSprite(1, kScreenWidth, kScreenHeight);
  sdl.screen.ZoomSprite(2, kScreenWidth, kScreenHeight);

  sdl.screen.Clear(0x0000FFu);
  sdl.screen.DrawSprite(1, 0, 0);
  const Frame once = Drawn();
  // The Flip between reads means the second frame starts again from its own clear.
  sdl.screen.Flip();
  sdl.screen.Clear(0x0000FFu);
  sdl.screen.DrawSprite(2, 0, 0);
  const Frame every = Drawn();
  int worst = 0;
  // The frames are sampled every 7th pixel in both directions and compared on the three colour
  // bytes only; alpha is left out.
  for (int y = 0; y < kScreenHeight; y += 7) {
    for (int x = 0; x < kScreenWidth; x += 7) {
      for (int shift = 0; shift < 24; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((once.At(x, y) >> shift) & 0xFF) -
                                         static_cast<int>((every.At(x, y) >> shift) & 0xFF)));
      }
    }
  }
  EXPECT_LE(worst, 2);

  // Where the picture leaves part of the screen, the clear shows there.
  sdl.screen.Flip();
  sdl.screen.Clear(0x0000FFu);
  // The sprite is one column narrower than the screen and drawn at x 1. Column 0 therefore keeps
  // the clear colour, which Clear's 0x0000FFu gives back as 0xFF0000u.
  ASSERT_TRUE(sdl.screen.MakeSprite(4, SolidPicture(kScreenWidth - 1, kScreenHeight, 0xFF00FF00u)));
  sdl.screen.DrawSprite(4, 1, 0);
  const Frame part = Drawn();
  EXPECT_EQ(part.At(0, 100), 0xFF0000u);
  EXPECT_EQ(part.At(1, 100), 0x00FF00u);
}

// A picture with detail in every corner and soft edges, so that a wrong
// angle, place or filter shows.
Picture Flake() {
  // Alpha is 1 within 6.5 of the centre 7.5,7.5 and falls to 0 at 7.5, so corner 0,0, about 10.6
  // away, is clear. The left half goes up to 255 alpha and the right half only to 160.
  Picture flake = SolidPicture(16, 16, 0);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const double dx = x - 7.5, dy = y - 7.5;
      const double edge = std::clamp(7.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
      const auto alpha = static_cast<std::uint32_t>(edge * (x < 8 ? 255 : 160));
      const std::uint32_t colour = y < 5 ? 0xFF4040u : (x < 6 ? 0x40FF40u : 0xFFFFFFu);
      flake.pixels[static_cast<std::size_t>(y * 16 + x)] = (alpha << 24) | colour;
    }
  }
  flake.hasTransparency = true;
  return flake;
}

// Flakes at many sizes and angles, each in a cell of its own over grey.
Frame DrawnFlakes(bool software) {
  // Each call builds a backend of its own, so the two frames share no state.
  SdlBackend backend;
  backend.screen.SetSoftwareOpenGlCheck(software ? &Yes : &No);
  EXPECT_TRUE(backend.screen.Open(kScreenWidth, kScreenHeight, 32, "flakes"));
  backend.screen.SetSmoothing(true);
  EXPECT_TRUE(backend.screen.MakeSprite(5, Flake()));
  backend.screen.Clear(0x606060u);
  int id = 100;
  int y = 10;
  // Five sizes times nine angles give 45 copies, ids 101 to 145. Each sits in a cell 70 across and
  // 75 down, so even the 50-pixel flake stays in its cell.
  for (int size : {3, 9, 17, 33, 50}) {
    int x = 10;
    for (int angle : {0, 1, 17, 45, 90, 133, 180, 271, 359}) {
      backend.screen.CopySprite(5, ++id);
      backend.screen.RotateSprite(id, angle);
      backend.screen.ZoomSprite(id, size, size);
      backend.screen.DrawSpriteBlended(id, x, y, size == 17 ? 255 : 200);
      x += 70;
    }
    y += 75;
  }
  return Frame(backend.screen.Renderer());
}

TEST_F(SdlDisplayTest, PreTurnedFlakesLookAsIfTurnedAtDrawTime) {
  const Frame reference = DrawnFlakes(false);
  const Frame turned = DrawnFlakes(true);
  // total adds every channel's difference. far counts pixels whose largest channel difference
  // exceeds 24 levels.
  long total = 0, far = 0, pixels = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      int largest = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int difference = std::abs(static_cast<int>((reference.At(x, y) >> shift) & 0xFF) -
                                        static_cast<int>((turned.At(x, y) >> shift) & 0xFF));
        largest = std::max(largest, difference);
        total += difference;
      }
      far += largest > 24;
      ++pixels;
    }
  }
  // Rounding inside the rasteriser aside, the same pixels: a few levels on
  // average, and hardly a pixel that an eye could tell apart.
  const double mean = static_cast<double>(total) / (3.0 * static_cast<double>(pixels));
  EXPECT_LT(mean, 0.5);
  EXPECT_LT(far, 10) << "of " << pixels;
  // Both figures are stored in the test report even when the test passes.
  RecordProperty("mean_difference", std::to_string(mean));
  RecordProperty("pixels_over_24_levels", std::to_string(far));
}

// Every TEST_P of SdlSpriteTest runs twice: false is named SdlChoice and true is named Software.
INSTANTIATE_TEST_SUITE_P(Renderers, SdlSpriteTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "Software" : "SdlChoice";
                         });

}  // namespace
}  // namespace fl
