/*
 * Tests runs inside a saver framework's window: command-line overrides clamped into the ranges the
 * settings window offers, and the choice of background sprite when the desktop comes from a
 * framework helper. FrameworkRunTest makes every process end throw ProcessEnded, so each
 * FrameworkMode call is expected to throw once an end request arrives. The fixture also writes one
 * real 1 x 1 green BMP to serve as the wallpaper, and TearDown deletes it.
 */
#include "saver/FrameworkRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "saver/BmpWriter.h"
#include "settings/Settings.h"
#include "tests/fakes/FakeFrameworkDesktop.h"
#include "tests/saver/SaverFixture.h"

namespace fl {
namespace {

// Out-of-range values from a framework's command line get the nearest value
// the settings window offers; what was not given stays as loaded.
TEST(FrameworkRun, OverridesAreClampedToTheOfferedRanges) {
  Settings = SettingsRecord{};
  Settings.speed = 4;
  // 5000 flakes clamp down to 2000, flakesize 1 goes up to 5 and wind -2 up to 0; speed is not
  // given, so the loaded 4 stays.
  ApplyOverrides({.flakes = 5000, .flakesize = 1, .wind = -2, .speed = std::nullopt, .background = 3});
  EXPECT_EQ(Settings.flakes, 2000);
  EXPECT_EQ(Settings.flakesize, 5);
  EXPECT_EQ(Settings.wind, 0);
  EXPECT_EQ(Settings.speed, 4);
  EXPECT_EQ(Settings.background, 3);
  // Speed 99 clamps to 10 and background 300 to 3, while 10 flakes is in range and is kept.
  ApplyOverrides({.flakes = 10, .speed = 99, .background = 300});
  EXPECT_EQ(Settings.flakes, 10);
  EXPECT_EQ(Settings.speed, 10);
  EXPECT_EQ(Settings.background, 3);
}

struct ProcessEnded {};
[[noreturn]] void ThrowProcessEnded(int) { throw ProcessEnded{}; }

constexpr std::uint32_t DesktopColour = 0xFF204060u;

class FrameworkRunTest : public test::SaverFixture {
 protected:
  void SetUp() override {
    SaverFixture::SetUp();
    SetExitFunction(&ThrowProcessEnded);
  }
  void TearDown() override {
    SetExitFunction(nullptr);
    std::filesystem::remove(wallpaperFile);
    SaverFixture::TearDown();
  }
  const std::filesystem::path wallpaperFile =
      std::filesystem::path(::testing::TempDir()) / "frostlight-framework-wallpaper.bmp";
};

// Background 1 in a framework's window: the helper's desktop, else the
// wallpaper, else black; only background 1 asks the helper. An end request
// that stopped the helper ends the run before anything else is read or drawn.
TEST_F(FrameworkRunTest, TheDesktopComesFromTheHelperThenTheWallpaperThenBlack) {
  std::ofstream(wallpaperFile, std::ios::binary) << EncodeBmp(Picture{1, 1, {0xFF00FF00u}, false}, 24);
  struct Case {
    const char* name;
    int background;
    int helperWidth, helperHeight;  // 0: the helper gives nothing
    bool wallpaper;
    std::vector<std::string> sprite;
    bool asked;
    // True when the end request arrives while the helper is still producing the desktop.
    bool endedMeanwhile = false;
  } cases[] = {
      {"helper", 1, 40, 30, true, {"Make 1 40x30"}, true},
      {"helper at another size", 1, 20, 15, true, {"Make 1 40x30"}, true},
      {"wallpaper", 1, 0, 0, true, {"Load 1 /data/wallpaper.bmp opaque"}, true},
      {"black", 1, 0, 0, false, {}, true},
      {"wallpaper chosen", 2, 40, 30, true, {"Load 1 /data/wallpaper.bmp opaque"}, false},
      {"ended while the helper works", 1, 0, 0, true, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    test::FakeFrameworkDesktop helper;
    Sys().frameworkDesktop = &helper;
    if (c.helperWidth > 0) {
      helper.picture = Picture{c.helperWidth, c.helperHeight,
                               std::vector<std::uint32_t>(static_cast<std::size_t>(c.helperWidth * c.helperHeight),
                                                          DesktopColour),
                               false};
    }
    if (c.wallpaper) wallpaper.path = wallpaperFile.string();
    Settings.background = static_cast<std::int8_t>(c.background);
    Settings.blankr = 200;
    screen.foreignWidth = 40;
    screen.foreignHeight = 30;
    // The first flip posts an end request, so a run that starts draws exactly one frame.
    screen.onFlip = [&](int) { interruptions.request = 143; };
    if (c.endedMeanwhile) helper.whileWorking = [&] { interruptions.request = 143; };

    EXPECT_THROW(FrameworkMode({FrameworkTarget::Kind::Window, 77}), ProcessEnded);

    EXPECT_EQ(screen.Log({test::ScreenOp::LoadSprite, test::ScreenOp::MakeSprite}), c.sprite);
    // The helper is asked for window 77 only under background 1.
    EXPECT_EQ(helper.askedFor, c.asked ? std::optional<std::uint64_t>(77) : std::nullopt);
    EXPECT_EQ(screen.flips, c.endedMeanwhile ? 0 : 1);
    // An end during the helper's work leaves background 1 as it was. A run that found no picture
    // switches to background 3, blank, with blankr reset from 200 to 0.
    if (c.endedMeanwhile) {
      EXPECT_EQ(Settings.background, 1) << "the wallpaper was read";
    } else if (c.sprite.empty()) {
      EXPECT_EQ(Settings.background, 3);
      EXPECT_EQ(Settings.blankr, 0);
    } else if (c.sprite[0].starts_with("Make")) {
      // Both helper cases fill the window's 40 x 30 with the desktop colour, so the 20 x 15 helper
      // picture is scaled up.
      EXPECT_EQ(screen.madePictures[1].pixels, std::vector<std::uint32_t>(40 * 30, DesktopColour));
    }
    // Any wallpaper copy or capture in the fake file system must be gone once the process ends.
    EXPECT_TRUE(files.files.empty()) << "left behind: " << files.files.begin()->first;
  }
}

}  // namespace
}  // namespace fl
