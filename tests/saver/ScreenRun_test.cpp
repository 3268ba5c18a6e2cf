/*
 * Tests the full-screen run: the order of set-up calls and of each frame's drawing, the conditions
 * set by the exit setting, F12 screenshots, falling back to the desktop mode, failures to start,
 * ScreensaverMode undoing its steps, end requests from outside, a lost display, and frames that
 * allocate nothing. Each test scripts input steps on the fake device, with one step read per
 * frame. It then runs ScreenRun or ScreensaverMode to its end and inspects the fake screen's call
 * log, the fake files and the message boxes. StartOver seeds the random numbers with 1, so a test
 * can draw the flake angles ahead of the run and reseed.
 */
#include "saver/ScreenRun.h"

#include <algorithm>

#include "process/Vendor.h"
#include "saver/FlakeField.h"
#include "saver/InputTracker.h"
#include "tests/saver/AllocationCounter.h"
#include "tests/saver/SaverFixture.h"

namespace fl::test {
namespace {

// A key other than F1, F12 and Escape, used where a plain key press is needed.
constexpr int KeyA = 30;


class ScreenRunTest : public SaverFixture {
 protected:
  // Paths of the BMP files written into the data folder, in name order.
  std::vector<std::string> Screenshots() const {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files.files) {
      // rfind at position 0 is a prefix test, so only files whose path starts with /data/scr
      // count.
      if (path.rfind("/data/scr", 0) == 0) names.push_back(path);
    }
    return names;
  }
  // Width and height stored in a BMP file's information header.
  static std::pair<int, int> BmpSize(const std::string& bytes) {
    auto u32 = [&](std::size_t at) {
      // Reads a little-endian 32-bit value; offsets 18 and 22 hold the width and height in the BMP
      // information header.
      return static_cast<int>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
                              static_cast<unsigned char>(bytes[at + 2]) << 16 |
                              static_cast<unsigned char>(bytes[at + 3]) << 24);
    };
    return {u32(18), u32(22)};
  }
};

TEST_F(ScreenRunTest, SetUpAndEachFrameRunInTheirOrder) {
  Settings.background = 0;
  Settings.backgroundimage = "/pics/moon.jpg";
  Settings.foreground = 1;
  Settings.foregroundimage = "/pics/tree.png";
  Settings.foregroundimagex = -50;
  Settings.foregroundimagey = 20;
  Settings.foregroundtxt = 1;
  Settings.foregroundtext = "Hi";
  Settings.foregroundtextx = 30;
  Settings.foregroundtexty = 40;
  Settings.flakes = 2;
  screen.pictureFiles = {{"/pics/moon.jpg", {640, 480}}, {"/pics/tree.png", {100, 100}}};
  input.Step({KeyF1}).Step({});
  // Drawing the two angles ahead of the run and then reseeding with 1 predicts the rotations the
  // two flake copies will get.
  const int angle1 = Random(360);  // nothing before the flakes draws a random number
  const int angle2 = Random(360);
  SeedRandom(1);

  ScreenRun();

  const std::vector<std::string> log = screen.Log();
  // Everything before the first clear is set-up: sprite 1 is the background zoomed to 800 x 600, 6
  // the foreground image, 7 the text, and 5 the flake source copied into 101 and 102.
  const auto firstFrame = std::find(log.begin(), log.end(), "Clear 0");
  EXPECT_EQ(std::vector<std::string>(log.begin(), firstFrame),
            (std::vector<std::string>{"InitSprites", "Open 800x600x32 " + AppTitle(), "Smoothing 1",
                                      "Load 1 /pics/moon.jpg opaque", "Zoom 1 800 600", "Load 6 /pics/tree.png alpha",
                                      "Make 7 20x27", "LoadBytes 5 alpha", "Copy 5 101",
                                      "Rotate 101 " + std::to_string(angle1), "Copy 5 102",
                                      "Rotate 102 " + std::to_string(angle2)}));
  // The last frame draws the flakes where its move left them.
  auto n = [](int value) { return std::to_string(value); };
  const Flake& a = Flakes[0];
  const Flake& b = Flakes[1];
  // Each frame clears, draws the background, zooms each flake to its size and blends it at its
  // position and opacity, then blends the foreground image and the text before flipping.
  EXPECT_EQ(screen.Frame(2), (std::vector<std::string>{
                                 "Clear 0",
                                 "Draw 1 0 0",
                                 "Zoom 101 " + n(a.size) + " " + n(a.size),
                                 "Blend 101 " + n(a.x) + " " + n(a.y) + " " + n(a.opacity),
                                 "Zoom 102 " + n(b.size) + " " + n(b.size),
                                 "Blend 102 " + n(b.x) + " " + n(b.y) + " " + n(b.opacity),
                                 "Blend 6 -50 20 255",
                                 "Blend 7 30 40 255",
                                 "Flip",
                             }));
  EXPECT_EQ(log.back(), "Close");
  EXPECT_EQ(screen.flips, 2);
  // Each of the two frames sleeps 5 ms.
  EXPECT_EQ(clock.sleeps, (std::vector<int>{5, 5}));
  EXPECT_EQ(input.inits, (std::vector<std::string>{"mouse", "keyboard"}));
  // F1 opened the home page once on its way to ending the run.
  EXPECT_EQ(shell.opened, std::vector<std::string>{HomePageUrl()});
}

TEST_F(ScreenRunTest, BlankBackgroundClearsToItsColourAndSkipsSprite1) {
  Settings.background = 3;
  Settings.blankb = 255;
  input.Tap(KeyF1);

  ScreenRun();

  // 16711680 is 255 × 65536, the blue setting above two zero bytes; no Draw of sprite 1 appears.
  EXPECT_EQ(screen.Frame(1), (std::vector<std::string>{"Clear 16711680", "Flip"}));
}

TEST_F(ScreenRunTest, ExitConditionsFollowTheExitSetting) {
  const MouseMotion still{};
  struct Case {
    const char* name;
    int exiton;
    std::vector<InputStep> script;
    int frames;  // the frame whose input ends the run
    std::size_t screenshots;
    bool homePage;
  } cases[] = {
      {"mouse: a key and 50 units do not end; 51 do", 0,
       {{{KeyA}, still}, {{}, still}, {{}, {50, 0, 0}}, {{}, {1, 0, 0}}}, 4, 0, false},
      {"mouse: 50 units up do not end; 51 do", 0, {{{}, {0, -50, 0}}, {{}, {0, -1, 0}}}, 2, 0, false},
      {"mouse: one wheel notch ends", 0, {{{}, still}, {{}, {0, 0, 1}}}, 2, 0, false},
      {"mouse: one notch back ends", 0, {{{}, {0, 0, -1}}}, 1, 0, false},
      {"any key: ends at the release, not the press", 1, {{{KeyA}, still}, {{KeyA}, still}, {{}, still}}, 3, 0, false},
      {"any key: F12 saves and goes on", 1,
       {{{KeyF12}, still}, {{}, still}, {{}, {200, 0, 0}}, {{KeyEscape}, still}, {{}, still}}, 5, 1, false},
      {"escape: other keys and motion do not end", 2,
       {{{KeyA}, still}, {{}, {300, 300, 2}}, {{KeyEscape}, still}, {{}, still}}, 4, 0, false},
      {"escape: F1 ends as well", 2, {{{KeyF1}, still}, {{}, still}}, 2, 0, true},
      // A hand-edited value must not leave F1, which opens a browser, as the only way out.
      {"other value: reads as mouse motion", 7, {{{KeyEscape, KeyA}, still}, {{}, {51, 0, 0}}}, 2, 0, false},
      {"negative value: reads as mouse motion", -1, {{{}, {0, 0, 1}}}, 1, 0, false},
      {"F1 and F12 together: only F1 acts", 1, {{{KeyF1, KeyF12}, still}, {{}, still}}, 2, 0, true},
  };
  for (const Case& c : cases) {
    StartOver();
    Settings.exiton = static_cast<std::int8_t>(c.exiton);
    input.steps = c.script;

    ScreenRun();

    EXPECT_EQ(screen.flips, c.frames) << c.name;
    EXPECT_EQ(Screenshots().size(), c.screenshots) << c.name;
    EXPECT_EQ(shell.opened.size(), c.homePage ? 1u : 0u) << c.name;
  }
}

TEST_F(ScreenRunTest, EachF12ReleaseSavesOneScreenshotNamedByRunClock) {
  // Escape mode, so F12 never ends the run; the final F1 does.
  Settings.exiton = 2;
  // Frames start at RunClock 0 and each sleeps 5 ms before reading the input.
  input.Step({KeyF12}).Step({KeyF12}).Step({KeyF12}).Step({}).Step({KeyF12}).Step({}).Tap(KeyF1);

  ScreenRun();

  // Reads happen at 5, 10, 15, 20, 25 and 30 ms. F12 held through frames 1 to 3 is released at
  // frame 4 (20 ms), and pressed again at frame 5 and released at frame 6 (30 ms). Each release
  // gives one file, so a held key saves only once.
  EXPECT_EQ(Screenshots(), (std::vector<std::string>{"/data/scr20.bmp", "/data/scr30.bmp"}));
  EXPECT_EQ(BmpSize(files.files["/data/scr20.bmp"]), std::make_pair(800, 600));
}

// A refused stored mode, or a stored 0 x 0 tried as it is, is followed by one Open at the
// desktop's 640 x 480 x 24, which is then stored in the settings.
TEST_F(ScreenRunTest, AModeTheDisplayRefusesFallsBackToTheDesktopOnce) {
  struct Case {
    int width, height;
  } cases[] = {{1024, 768}, {0, 0}};
  for (const Case& c : cases) {
    StartOver();
    Settings.videow = c.width;
    Settings.videoh = c.height;
    Settings.exiton = 2;
    DesktopMode = {640, 480, 24};
    screen.refusedModes = {{1024, 768, 32}};
    input.Tap(KeyF12).Tap(KeyF1);

    ScreenRun();

    EXPECT_EQ(screen.Log({ScreenOp::Open}),
              (std::vector<std::string>{"Open " + std::to_string(c.width) + "x" + std::to_string(c.height) + "x32 " +
                                            AppTitle(),
                                        "Open 640x480x24 " + AppTitle()}));
    EXPECT_EQ(Settings.videow, 640);
    EXPECT_EQ(Settings.videoh, 480);
    EXPECT_EQ(Settings.videod, 24);
    ASSERT_EQ(Screenshots().size(), 1u);
    // The screenshot takes the fallback size.
    EXPECT_EQ(BmpSize(files.files[Screenshots()[0]]), std::make_pair(640, 480));
    // The fallback shows no message box.
    EXPECT_TRUE(boxes.shown.empty());
  }
}

TEST_F(ScreenRunTest, RunsThatCannotStartSayWhy) {
  struct Case {
    const char* name;
    bool graphics;
    bool modes;
    std::vector<std::string> calls;
    std::string message;
  } cases[] = {
      {"no graphics", false, true, {"InitSprites"}, "Graphics system coudn't be initialized!"},
      {"no display mode", true, false,
       {"InitSprites", "Open 800x600x32 " + AppTitle(), "Open 1920x1080x32 " + AppTitle()},
       "Selected screen resolution coudn't be set properly!"},
  };
  for (const Case& c : cases) {
    StartOver();
    // A failed sprite set-up stops before any Open. When every mode is refused, both the stored
    // mode and the desktop mode are tried before the error is shown.
    screen.initSpritesResult = c.graphics;
    screen.refuseAllModes = !c.modes;

    ScreenRun();

    EXPECT_EQ(screen.Log(), c.calls) << c.name;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message}) << c.name;
    // Both failures show the error style.
    EXPECT_EQ(boxes.shown[0].style, BoxStyle::Error) << c.name;
  }
}

TEST_F(ScreenRunTest, ScreensaverModeUndoesItsStepsWhetherOrNotTheRunStarts) {
  for (bool starts : {true, false}) {
    StartOver();
    Settings.background = 1;
    screen.refuseAllModes = !starts;
    input.Tap(KeyF1);
    std::vector<bool> captureThere;
    // Records, at each flip, whether the desktop capture exists.
    screen.onFlip = [&](int) { captureThere.push_back(files.files.count("/data/desktop.bmp") == 1); };

    ScreensaverMode();

    const std::string opened = "Open 800x600x32 " + AppTitle();
    // The pointer is hidden and the running flag set before the Open, and both are undone in
    // reverse order afterwards, whether the screen closed or never opened.
    EXPECT_EQ(screen.Log({ScreenOp::ShowPointer, ScreenOp::SetScreensaverRunning, ScreenOp::Open, ScreenOp::Close}),
              starts ? (std::vector<std::string>{"ShowPointer 0", "ScreensaverRunning 1", opened, "Close",
                                                 "ScreensaverRunning 0", "ShowPointer 1"})
                     : (std::vector<std::string>{"ShowPointer 0", "ScreensaverRunning 1", opened,
                                                 "Open 1920x1080x32 " + AppTitle(), "ScreensaverRunning 0",
                                                 "ShowPointer 1"}));
    // The desktop is grabbed once even when no mode can be opened.
    EXPECT_EQ(grabber.grabs, 1);
    // A started run flips twice with the capture present; a run that never opens records nothing.
    const std::vector<bool> expectedThere = starts ? std::vector<bool>{true, true} : std::vector<bool>{};
    EXPECT_EQ(captureThere, expectedThere);
    EXPECT_EQ(files.files.count("/data/desktop.bmp"), 0u) << "the capture is removed";
  }
}

// Exit code kept by RecordEnd; it stays -1 until an end.
int endedWith = -1;
struct ProcessEnded {};
[[noreturn]] void RecordEnd(int code) {
  endedWith = code;
  throw ProcessEnded{};
}

// A session logging out or a daemon stopping its saver: the run ends at the
// next frame, everything is undone as after any run, then the process ends with
// the code the request asks for.
TEST_F(ScreenRunTest, AnEndRequestFromOutsideEndsTheRunInOrder) {
  SetExitFunction(RecordEnd);
  Settings.background = 1;
  // Ten idle steps: without the request the run would go on past frame 3.
  for (int frame = 0; frame < 10; ++frame) input.Step({});
  screen.onFlip = [&](int flips) {
    // The request arrives at the third flip, so no fourth frame is drawn.
    if (flips == 3) interruptions.request = 143;
  };

  EXPECT_THROW(ScreensaverMode(), ProcessEnded);
  SetExitFunction(nullptr);

  // The saver turned the fake's catching flag on during the run.
  EXPECT_TRUE(interruptions.catching);
  EXPECT_EQ(endedWith, 143);
  EXPECT_EQ(screen.flips, 3);
  EXPECT_EQ(screen.Log({ScreenOp::Close, ScreenOp::SetScreensaverRunning, ScreenOp::ShowPointer}),
            (std::vector<std::string>{"ShowPointer 0", "ScreensaverRunning 1", "Close", "ScreensaverRunning 0",
                                      "ShowPointer 1"}));
  EXPECT_EQ(files.files.count("/data/desktop.bmp"), 0u);
}

// The process cannot go on without its display, but the copies of the user's
// screen and wallpaper must not stay behind.
TEST_F(ScreenRunTest, ALostDisplayTakesTheCapturesAlong) {
  Settings.background = 1;
  // A stale copy from an earlier run must be removed as well.
  files.files["/data/wallpaper.bmp"] = "left by a run that was killed";
  input.Tap(KeyF1);
  std::size_t capturesLeft = 99;
  screen.onFlip = [&](int) {
    // By its first flip the run must have installed a handler for a lost display.
    ASSERT_NE(interruptions.displayLost, nullptr);
    interruptions.displayLost();
    // Counted right after the handler and before any clean-up of the run's own, so only the
    // handler can have removed the files.
    capturesLeft = files.files.count("/data/desktop.bmp") + files.files.count("/data/wallpaper.bmp");
  };

  ScreensaverMode();

  EXPECT_EQ(capturesLeft, 0u);
}

TEST_F(ScreenRunTest, FramesAllocateNothing) {
  Settings.exiton = 2;
  Settings.flakes = 100;
  Settings.wind = 1;
  Settings.foreground = 1;
  Settings.foregroundimage = "/pics/tree.png";
  Settings.foregroundtxt = 1;
  Settings.foregroundtext = "Hi";
  screen.pictureFiles = {{"/pics/tree.png", {100, 100}}};
  // Every seventh frame presses key 30 and the others key 31, each with a move of one unit; in
  // mode 2 none of this ends the run.
  for (int frame = 0; frame < 120; ++frame) input.Step({frame % 7 == 0 ? 30 : 31}, {1, -1, 0});
  input.Tap(KeyF1);
  // Reserving ahead keeps the fake clock's recording of sleeps from allocating during the measured
  // frames.
  clock.sleeps.reserve(200);
  long atFrame2 = -1;
  long atFrame110 = -1;
  // Counting starts at flip 2, after set-up and the first frame, and ends at flip 110.
  screen.onFlip = [&](int flips) {
    if (flips == 2) atFrame2 = AllocationCount();
    if (flips == 110) atFrame110 = AllocationCount();
  };

  ScreenRun();

  ASSERT_GT(atFrame2, 0);
  EXPECT_EQ(atFrame110, atFrame2) << "frames 3 to 110 (with several wobbles) allocated";
}

}  // namespace
}  // namespace fl::test
