/*
 * Tests the desktop and wallpaper captures used as backgrounds: reading the wallpaper style text
 * and path, tiling or stretching the wallpaper into a copy at the video mode's size, the fallbacks
 * when the wallpaper cannot be read, and that the copy and the desktop capture exist only while a
 * run draws. CaptureTest builds on SaverFixture's fakes but writes wallpapers as real BMP files in
 * a temporary folder, because the wallpaper source hands out a real path. The program's own output
 * lands in the fake file system under /data/. Tests that expect the process to end install
 * ThrowProcessEnded as the exit function so the end can be caught, and TearDown removes it again.
 */
#include "saver/Capture.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/picture/PictureDecoder.h"
#include "saver/BmpWriter.h"
#include "saver/InputTracker.h"
#include "saver/ScreenRun.h"
#include "tests/saver/SaverFixture.h"

namespace fl::test {
namespace {

struct ProcessEnded {};
// The exit code is ignored; throwing lets EXPECT_THROW observe a process end without the test
// binary ending.
[[noreturn]] void ThrowProcessEnded(int) { throw ProcessEnded{}; }

constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Green = 0xFF00FF00;
constexpr std::uint32_t Blue = 0xFF0000FF;
constexpr std::uint32_t White = 0xFFFFFFFF;

class CaptureTest : public SaverFixture {
 protected:
  // The exit function is reset before the base class restores the platform table, and the
  // temporary folder is removed with every file written into it.
  void TearDown() override {
    SetExitFunction(nullptr);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    SaverFixture::TearDown();
  }

  // Writes a BMP wallpaper into a private temporary folder and names it as the
  // desktop's wallpaper.
  void SetWallpaper(int width, int height, std::vector<std::uint32_t> pixels, const std::string& style) {
    Picture picture{width, height, std::move(pixels), false};
    WriteRealFile("wallpaper-source.bmp", EncodeBmp(picture, 24));
    wallpaper.style = style;
  }
  void WriteRealFile(const std::string& name, const std::string& bytes) {
    // The folder is made on first use with a random suffix, so two test processes are unlikely to
    // write into the same folder.
    if (folder_.empty()) {
      folder_ = std::filesystem::path(::testing::TempDir()) /
                ("frostlight-capture-" + std::to_string(std::random_device{}()));
      std::filesystem::create_directories(folder_);
    }
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    // Every real file written becomes the wallpaper path, including the text files the failure
    // tests use.
    wallpaper.path = path.string();
  }
  // The wallpaper copy as the program wrote it.
  Picture WrittenWallpaper() {
    // at() throws if the program wrote no copy; a copy that fails to decode gives an empty
    // Picture, so the size assertions fail instead.
    const std::string& bytes = files.files.at("/data/wallpaper.bmp");
    std::optional<Picture> picture =
        DecodeBmp({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return picture ? *picture : Picture{};
  }
  // In a BMP file, byte 28 is the low byte of the bits-per-pixel field in the information header.
  static int BmpBits(const std::string& bytes) { return static_cast<unsigned char>(bytes.at(28)); }

 private:
  std::filesystem::path folder_;
};

// Positions start at 0 and step by the tile length while they stay below the limit. 800 on 1920
// gives 0, 800 and 1600, since 2400 is past the side. A tile longer than the side still gives one
// at 0, a tile of 0 gives only 0, and a limit of 0 gives none. Near INT_MAX the list ends after
// 2000000000, because the next step, 3000000000, is beyond int.
TEST(TilePositionsTest, TilesStartEveryTileLengthWhileTheyReachIntoTheSide) {
  struct Case {
    int tile, limit;
    std::vector<int> positions;
  } cases[] = {
      {800, 1920, {0, 800, 1600}},
      {600, 1080, {0, 600}},
      {1920, 1920, {0}},
      {1080, 1080, {0}},
      {4000, 1920, {0}},
      {1, 3, {0, 1, 2}},
      {1000000000, INT_MAX, {0, 1000000000, 2000000000}},
      {0, 10, {0}},
      {5, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TilePositions(c.tile, c.limit), c.positions) << c.tile << " on " << c.limit;
  }
}

TEST_F(CaptureTest, StyleIsTheLeadingIntegerOfTheStyleText) {
  struct Case {
    const char* text;
    int style;
  } cases[] = {{"0", 0}, {"10", 10}, {"6", 6}, {"22", 22}, {" 2", 2}, {"\t-3x", -3}, {"abc", 0}, {"", 0}};
  for (const Case& c : cases) {
    wallpaper.style = c.text;
    EXPECT_EQ(ReadWallpaperStyle(), c.style) << '"' << c.text << '"';
  }
  // Without a wallpaper service in the table the style is 0, and the path below is empty.
  Sys().wallpaper = nullptr;
  EXPECT_EQ(ReadWallpaperStyle(), 0);
}

TEST_F(CaptureTest, WallpaperPathNoneMeansNoWallpaper) {
  wallpaper.path = "(None)";
  EXPECT_EQ(ReadWallpaperPath(), "");
  wallpaper.path = "/home/user/Pictures/hills.png";
  EXPECT_EQ(ReadWallpaperPath(), "/home/user/Pictures/hills.png");
  Sys().wallpaper = nullptr;
  EXPECT_EQ(ReadWallpaperPath(), "");
}

TEST_F(CaptureTest, StyleZeroTilesFromTheTopLeftCorner) {
  // A 2 x 2 tile on a 5 x 3 screen repeats from (0,0) and cuts off the last column and row, so
  // pixel (4,2) is tile[0][0], red.
  Settings.videow = 5;
  Settings.videoh = 3;
  Settings.videod = 16;
  SetWallpaper(2, 2, {Red, Green, Blue, White}, "0");

  PrepareWallpaper();

  // A 16-bit mode still writes a 24-bit copy, while the 32-bit mode in the next test writes 32
  // bits.
  EXPECT_EQ(BmpBits(files.files.at("/data/wallpaper.bmp")), 24);
  const Picture copy = WrittenWallpaper();
  ASSERT_EQ(copy.width, 5);
  ASSERT_EQ(copy.height, 3);
  const std::uint32_t tile[2][2] = {{Red, Green}, {Blue, White}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(copy.At(x, y), tile[y % 2][x % 2]) << x << "," << y;
  }
}

TEST_F(CaptureTest, AnyOtherStyleStretchesOverTheWholePicture) {
  // Every nonzero style stretches, including one with a leading space.
  for (const char* style : {"10", "6", "22", " 2"}) {
    Settings.videow = 4;
    Settings.videoh = 1;
    Settings.videod = 32;
    SetWallpaper(2, 1, {Red, Blue}, style);

    PrepareWallpaper();

    EXPECT_EQ(BmpBits(files.files.at("/data/wallpaper.bmp")), 32);
    const Picture copy = WrittenWallpaper();
    ASSERT_EQ(copy.width, 4) << style;
    // Stretching 2 pixels over 4 keeps red on the left and blue on the right, while tiling would
    // give red, blue, red, blue. Columns 1 and 2 tell the two apart, and only the stronger channel
    // is compared, because stretching may blend neighbouring colours.
    auto red = [&](int x) { return (copy.At(x, 0) >> 16) & 0xFF; };
    auto blue = [&](int x) { return copy.At(x, 0) & 0xFF; };
    EXPECT_GT(red(1), blue(1)) << style << ": tiling would put blue here";
    EXPECT_GT(blue(2), red(2)) << style << ": tiling would put red here";
  }
}

TEST_F(CaptureTest, AnUnreadableWallpaperEndsTheProcessBeforeTheRun) {
  SetExitFunction(ThrowProcessEnded);
  WriteRealFile("notes.txt", "not a picture");
  const std::string textFile = wallpaper.path;
  // Background 2 needs the wallpaper. An empty path, "(None)", a missing file and a text file each
  // stop the run before the pointer or the running flag is touched and before any file is written.
  for (const std::string& path : {std::string(), std::string("(None)"), std::string("/nonexistent/w.png"), textFile}) {
    // StartOver clears boxes, the screen log and the fake files between paths; the real text file
    // survives because it lives outside the fakes.
    StartOver();
    Settings.background = 2;
    wallpaper.path = path;

    EXPECT_THROW(ScreensaverMode(), ProcessEnded) << path;

    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"Wallpaper not found! Please set a bitmap image as desktop background."})
        << path;
    EXPECT_TRUE(screen.calls.empty()) << path << ": the pointer and the system flag were touched";
    EXPECT_TRUE(files.files.empty()) << path;
  }
}

// Unlike ScreensaverMode with background 2, PrepareWallpaper called alone falls back to the
// desktop colour and shows no box.
TEST_F(CaptureTest, WithoutAReadablePictureTheDesktopsColourIsTheWallpaper) {
  constexpr std::uint32_t Teal = 0xFF336699;
  SetExitFunction(ThrowProcessEnded);
  WriteRealFile("notes.txt", "not a picture");
  const std::string textFile = wallpaper.path;
  for (const std::string& path : {std::string(), std::string("/nonexistent/w.png"), textFile}) {
    StartOver();
    Settings.videow = 4;
    Settings.videoh = 3;
    Settings.videod = 32;
    wallpaper.path = path;
    wallpaper.colour = Teal;

    ASSERT_NO_THROW(PrepareWallpaper()) << path;

    EXPECT_TRUE(BoxTexts().empty()) << path;
    const Picture copy = WrittenWallpaper();
    // 4 x 3 gives 12 pixels, all in the desktop colour.
    EXPECT_EQ(copy.pixels, std::vector<std::uint32_t>(4 * 3, Teal)) << path;
  }
  // A picture that can be read is still the wallpaper.
  StartOver();
  // Style "2" stretches a 1 x 1 red picture, so the first pixel is red and not the desktop colour.
  SetWallpaper(1, 1, {Red}, "2");
  wallpaper.colour = Teal;
  PrepareWallpaper();
  EXPECT_EQ(WrittenWallpaper().pixels.at(0), Red);
}

// A stored 0 x 0 (config.ini written without a display) captures the desktop's mode.
TEST_F(CaptureTest, BackgroundFilesLiveForTheRunOnly) {
  // The desktop capture reaches the background from memory, the wallpaper copy
  // through its file; both files exist during the run only.
  struct Case {
    int background;
    const char* file;
    int videow, videoh;
    // Width and height expected in the file written during the run.
    std::pair<int, int> written;
    const char* sprite;
    // Modes the fake display offers; when it offers none, a stored nonzero size is kept as it is.
    std::vector<DisplayMode> offered;
  } cases[] = {{1, "/data/desktop.bmp", 64, 48, {64, 48}, "Make 1 64x48", {}},
               {2, "/data/wallpaper.bmp", 64, 48, {64, 48}, "Load 1 /data/wallpaper.bmp opaque", {}},
               {1, "/data/desktop.bmp", 0, 0, {40, 30}, "Make 1 40x30", {}},
               {2, "/data/wallpaper.bmp", 0, 0, {40, 30}, "Load 1 /data/wallpaper.bmp opaque", {}},
               // A stored mode larger than the display offers (16384 x 2441 of
               // a hand-edited file would cost 160 MB) is the desktop's; a
               // smaller one is kept even when not offered.
               {2, "/data/wallpaper.bmp", 64, 48, {40, 30}, "Load 1 /data/wallpaper.bmp opaque",
                {{40, 30, 24}, {32, 24, 24}}},
               {2, "/data/wallpaper.bmp", 64, 48, {64, 48}, "Load 1 /data/wallpaper.bmp opaque",
                {{40, 30, 24}, {64, 48, 24}}},
               {1, "/data/desktop.bmp", 30, 20, {30, 20}, "Make 1 30x20", {{40, 30, 24}, {32, 24, 24}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.videow));
    StartOver();
    Settings.background = static_cast<std::int8_t>(c.background);
    Settings.videow = c.videow;
    Settings.videoh = c.videoh;
    Settings.videod = 24;
    // The desktop is 40 x 30, so a stored 0 x 0, or a stored size the display cannot reach, writes
    // 40 x 30 files.
    DesktopMode = {40, 30, 24};
    displays.modes = c.offered;
    SetWallpaper(2, 2, {Red, Green, Blue, White}, "0");
    input.Tap(KeyF1);
    std::string duringRun;
    // onFlip runs at each flip, in the middle of the run, and keeps the file's bytes from that
    // moment; once ScreensaverMode returns, the file must be gone.
    screen.onFlip = [&](int) { duringRun = files.files.count(c.file) ? files.files[c.file] : ""; };

    ScreensaverMode();

    ASSERT_FALSE(duringRun.empty());
    EXPECT_EQ(BmpBits(duringRun), 24);
    std::optional<Picture> written =
        DecodeBmp({reinterpret_cast<const std::uint8_t*>(duringRun.data()), duringRun.size()});
    ASSERT_TRUE(written);
    EXPECT_EQ(std::make_pair(written->width, written->height), c.written);
    // Background 1 makes sprite 1 from memory at the capture size, and background 2 loads the
    // wallpaper copy from its file as opaque.
    EXPECT_EQ(screen.Log({ScreenOp::LoadSprite, ScreenOp::MakeSprite}), std::vector<std::string>{c.sprite});
    EXPECT_EQ(files.files.count(c.file), 0u);
  }
}

TEST_F(CaptureTest, TheDesktopFromMemoryIsTheFilesPicture) {
  Settings.background = 1;
  Settings.videow = 4;
  Settings.videoh = 2;
  grabber.colour = 0xFF102030u;
  input.Tap(KeyF1);
  ScreensaverMode();
  ASSERT_EQ(screen.madePictures.count(1), 1u);
  // The stored 4 x 2 size gives 8 pixels, each in the grabber's colour.
  EXPECT_EQ(screen.madePictures[1].pixels, std::vector<std::uint32_t>(8, 0xFF102030u));

  // Without the file the background is what a missing file gives: a failed
  // load, and black.
  StartOver();
  Settings.background = 1;
  // With every write failing no desktop file exists, so loading sprite 1 fails and the sprite is
  // never created.
  files.failWrites = true;
  input.Tap(KeyF1);
  ScreensaverMode();
  EXPECT_EQ(screen.Log({ScreenOp::LoadSprite, ScreenOp::MakeSprite}),
            std::vector<std::string>{"Load 1 /data/desktop.bmp opaque"});
  EXPECT_FALSE(screen.SpriteExists(1));
}

}  // namespace
}  // namespace fl::test
