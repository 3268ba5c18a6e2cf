/*
 * Exercises the binding between SettingsRecord and the settings window: the display-mode list
 * helpers, filling controls from Settings, writing them back and saving, and the rules that show,
 * enable or repaint controls as choices change. Everything runs on DialogFixture's fakes, so
 * control states and texts are read through FakeWindows and the saved configuration through the
 * fake file store. Fill clamps hand-edited values into each control's range, and write back
 * carries settings that have no control through unchanged. Rows that reopen the window first clear
 * windows.windows and reset Settings so no row inherits another's state.
 */
#include <climits>
#include <functional>

#include "dialog/DisplayModeList.h"
#include "dialog/SettingsMode.h"
#include "tests/dialog/DialogFixture.h"

namespace fl::test {
namespace {

using namespace settings_ids;

class SettingsBindingTest : public DialogFixture {};

// A mode equal to the one just before it is dropped, but a repeat further down is kept. The
// 799-wide and depth-8 modes are left out, and entries are written as width x height x depth.
TEST(DisplayModeListTest, UsableModesOnceEachInTheSystemsOrder) {
  const std::vector<std::string> entries = ModeEntries({{1920, 1080, 32},
                                                        {1920, 1080, 32},  // another refresh rate
                                                        {799, 600, 32},
                                                        {1024, 768, 8},
                                                        {1024, 768, 16},
                                                        {1920, 1080, 32},  // not next to its twin: kept
                                                        {800, 600, 32}});
  EXPECT_EQ(entries, (std::vector<std::string>{"1920x1080x32", "1024x768x16", "1920x1080x32", "800x600x32"}));
  EXPECT_TRUE(ModeEntries({}).empty());
}

// Up to three numbers separated by 'x' are read, and a missing part reads as 0. So "800x600" has
// depth 0, "" gives all zeros, and "x1x" gives only height 1.
TEST(DisplayModeListTest, ParsesEntryTexts) {
  struct Case {
    const char* text;
    int width, height, depth;
  } cases[] = {{"1024x768x32", 1024, 768, 32}, {"800x600", 800, 600, 0}, {"", 0, 0, 0}, {"x1x", 0, 1, 0}};
  for (const Case& c : cases) {
    const DisplayMode mode = ParseModeText(c.text);
    EXPECT_EQ(mode.width, c.width) << c.text;
    EXPECT_EQ(mode.height, c.height) << c.text;
    EXPECT_EQ(mode.depth, c.depth) << c.text;
  }
}

// The list always starts with "Desktop Resolution" at state 0. The fixture's modes follow, minus
// 800x600x8, 640x480x32 and the adjacent duplicate 1920x1080x32. A stored desktop mode selects
// entry 0, 1280x1024x32 selects its own index 2, and anything else leaves state -1. On write back,
// state -1 keeps a stored mode that ModeEntries would accept and otherwise stores the desktop's
// 1920x1080x32.
TEST_F(SettingsBindingTest, DisplayModeSelectionAndWriteBack) {
  struct Case {
    const char* name;
    DisplayMode stored;
    int selected;          // after the fill
    DisplayMode saved;     // after OK without touching the list
  } cases[] = {
      {"desktop mode picks entry 0 though it is listed too", {1920, 1080, 32}, 0, {1920, 1080, 32}},
      {"a listed mode picks its own entry", {1280, 1024, 32}, 2, {1280, 1024, 32}},
      {"a mode absent here but usable elsewhere is kept", {2560, 1440, 32}, -1, {2560, 1440, 32}},
      {"an unusable mode becomes the desktop mode", {7, 600, 32}, -1, {1920, 1080, 32}},
      {"a depth no list offers becomes the desktop mode", {800, 600, 8}, -1, {1920, 1080, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the fake windows lets Open build a fresh window for each row.
    windows.windows.clear();
    Settings = DefaultSettings("/opt/frostlight/");
    Settings.videow = c.stored.width;
    Settings.videoh = c.stored.height;
    Settings.videod = c.stored.depth;
    Open();
    EXPECT_EQ(Control(kDisplayMode).entries,
              (std::vector<std::string>{"Desktop Resolution", "1920x1080x32", "1280x1024x32", "1024x768x16",
                                        "1024x768x32"}));
    EXPECT_EQ(Control(kDisplayMode).state, c.selected);
    WriteBackAndSave();
    EXPECT_EQ(Settings.videow, c.saved.width);
    EXPECT_EQ(Settings.videoh, c.saved.height);
    EXPECT_EQ(Settings.videod, c.saved.depth);
  }
}

// Entry 3 is 1024x768x16, so its three numbers are written back. Entry 0 writes the desktop mode
// even over a stored width of 1.
TEST_F(SettingsBindingTest, ChosenModeIsWrittenBackAsItsThreeNumbers) {
  Open();
  windows.SetState(kWindow, kDisplayMode, 3);
  WriteBackAndSave();
  EXPECT_EQ((std::vector<int>{Settings.videow, Settings.videoh, Settings.videod}), (std::vector<int>{1024, 768, 16}));
  Settings.videow = 1;
  windows.SetState(kWindow, kDisplayMode, 0);
  WriteBackAndSave();
  EXPECT_EQ(Settings.videow, 1920);
}

// Each setting is moved off its default before opening, so the expected states and texts can only
// come from the fill. Rows with a null text check the state alone. The foreground image Y of 50
// and text X of 290 are the defaults, and background 0 shows as "Custom Images".
TEST_F(SettingsBindingTest, FillShowsEverySettingAndTheWindow) {
  Settings.flakes = 750;
  Settings.exiton = 2;
  Settings.background = 0;
  Settings.blankr = 10;
  Settings.blankg = 20;
  Settings.blankb = 30;
  Settings.foreground = 1;
  Settings.foregroundimagex = -7;
  Settings.foregroundtext = "Happy\tholidays";
  Settings.flaketype = 3;
  Settings.flakesize = 40;
  Settings.wind = 1;
  Settings.speed = 9;
  Open();
  struct Expect {
    int id;
    int state;
    const char* text;
  } expected[] = {
      {kFlakes, 750, "750"},
      {kExitOn, 2, "Esc key press"},
      {kLanguage, 0, "English"},
      {kBackground, 0, "Custom Images"},
      {kRed, 10, nullptr},
      {kGreen, 20, nullptr},
      {kBlue, 30, nullptr},
      {kBackgroundImage, 0, "/opt/frostlight/data/images/fullmoon.jpg"},
      {kForeground, 1, nullptr},
      {kForegroundImage, 0, "/opt/frostlight/data/foreground/happynewyear.bmp"},
      {kForegroundImageX, 0, "-7"},
      {kForegroundImageY, 0, "50"},
      {kForegroundTxt, 0, nullptr},
      {kForegroundText, 0, "Happy\tholidays"},
      {kForegroundTextX, 0, "290"},
      {kFlakeType, 3, nullptr},
      {kOriginalFlake, 1, nullptr},
      {kCustomFlake, 0, nullptr},
      {kCustomFlakeImage, 0, "/opt/frostlight/data/snowflakes/myflake2.png"},
      {kFlakeSize, 40, nullptr},
      {kWind, 1, "Left to Right"},
      {kSpeed, 9, nullptr},
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(Control(e.id).state, e.state) << "control " << e.id;
    if (e.text) {
      EXPECT_EQ(windows.Text(kWindow, e.id), e.text) << "control " << e.id;
    }
  }
  // 14 is 11 plus flake type 3, the same picture ApplyPreviewRule picks for that type.
  EXPECT_EQ(Control(kFlakeThumbnail).image, 14);
  EXPECT_EQ(Control(kExitOn).entries, (std::vector<std::string>{"Mouse move", "Any key press", "Esc key press"}));
  EXPECT_EQ(Control(kWind).entries.size(), 4u);
  EXPECT_NE(Control(kAbout).text.find("Frostlight Screensaver 2.0"), std::string::npos);
  EXPECT_NE(Control(kAbout).text.find("/screensavers/frostlight.html"), std::string::npos);
  EXPECT_TRUE(windows.windows.at(kWindow).shown);
}

// Hand-edited nonsense opens as a sound control state, and OK saves something
// the screensaver can use.
TEST_F(SettingsBindingTest, NonsenseValuesOpenSoundAndSaveUsable) {
  // Each row edits one field out of range, checks the state the control shows after the fill, then
  // confirms and checks the saved field. Shown and saved values agree in every row, so the fill's
  // correction is what gets saved. The flake count clamps to 10 to 2000 and colours to 0 to 255,
  // but unknown choices differ: exiton 9 becomes 0, wind 77 becomes 3 and background -1 becomes 1.
  struct Case {
    const char* name;
    std::function<void(SettingsRecord&)> edit;
    int control;
    int shown;
    std::function<int(const SettingsRecord&)> saved;
    int expectSaved;
  } cases[] = {
      {"flakes 99999999", [](SettingsRecord& s) { s.flakes = 99999999; }, kFlakes, 2000,
       [](const SettingsRecord& s) { return s.flakes; }, 2000},
      {"flakes -4", [](SettingsRecord& s) { s.flakes = -4; }, kFlakes, 10,
       [](const SettingsRecord& s) { return s.flakes; }, 10},
      {"flaketype 0", [](SettingsRecord& s) { s.flaketype = 0; }, kFlakeType, 1,
       [](const SettingsRecord& s) { return s.flaketype; }, 1},
      {"flaketype 200 (-56)", [](SettingsRecord& s) { s.flaketype = LowByte(200); }, kFlakeType, 1,
       [](const SettingsRecord& s) { return s.flaketype; }, 1},
      {"blankr -5", [](SettingsRecord& s) { s.blankr = -5; }, kRed, 0,
       [](const SettingsRecord& s) { return s.blankr; }, 0},
      {"blankb 300", [](SettingsRecord& s) { s.blankb = 300; }, kBlue, 255,
       [](const SettingsRecord& s) { return s.blankb; }, 255},
      {"flakesize 1000", [](SettingsRecord& s) { s.flakesize = 1000; }, kFlakeSize, 50,
       [](const SettingsRecord& s) { return s.flakesize; }, 50},
      {"speed 0", [](SettingsRecord& s) { s.speed = 0; }, kSpeed, 1,
       [](const SettingsRecord& s) { return s.speed; }, 1},
      {"exiton 9", [](SettingsRecord& s) { s.exiton = 9; }, kExitOn, 0,
       [](const SettingsRecord& s) { return s.exiton; }, 0},
      {"background -1", [](SettingsRecord& s) { s.background = -1; }, kBackground, 1,
       [](const SettingsRecord& s) { return s.background; }, 1},
      {"wind 77", [](SettingsRecord& s) { s.wind = 77; }, kWind, 3,
       [](const SettingsRecord& s) { return s.wind; }, 3},
      {"customflaketype 2", [](SettingsRecord& s) { s.customflaketype = 2; }, kCustomFlake, 1,
       [](const SettingsRecord& s) { return s.customflaketype; }, 1},
      {"foreground 5", [](SettingsRecord& s) { s.foreground = 5; }, kForeground, 1,
       [](const SettingsRecord& s) { return s.foreground; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows.windows.clear();
    Settings = DefaultSettings("/opt/frostlight/");
    c.edit(Settings);
    Open();
    EXPECT_EQ(Control(c.control).state, c.shown);
    // ASSERT ends the test at the first row whose confirmation fails, before its saved value is
    // read.
    ASSERT_TRUE(ConfirmSettings());
    EXPECT_EQ(c.saved(Settings), c.expectSaved);
  }
}

// A customflaketype of 2 selects the custom option and clears the original one, as the two options
// form separate radio groups.
TEST_F(SettingsBindingTest, CustomFlakeTypeShowsCustomOption) {
  Settings.customflaketype = 2;
  Open();
  EXPECT_EQ(Control(kCustomFlake).state, 1);
  EXPECT_EQ(Control(kOriginalFlake).state, 0);
  EXPECT_EQ(windows.Text(kWindow, kCustomFlake), "Custom Snowflake");
}

// Paths lose surrounding spaces but keep tabs, and a 10000-character path is kept whole. The
// foreground text is trimmed as well. Typed numbers read their leading integer: "12abc" gives 12,
// "abc" gives 0, " -7" gives -7, and an overflow saturates at INT_MAX. The stored language "de"
// comes back as "en", the language control's value.
TEST_F(SettingsBindingTest, WriteBackTrimsPathsReadsTypedNumbersAndSaves) {
  Settings.Language = "de";
  Settings.X = 1234;
  Settings.exitontimer = 77;
  Settings.UpdateDate = 42;
  const SettingsRecord before = Settings;
  Open();
  Control(kBackgroundImage).text = "  /home/u/my pictures/moon.jpg  ";
  Control(kForegroundImage).text = " \t/tab/kept.png\t ";
  Control(kCustomFlakeImage).text = std::string(10000, 'a');
  Control(kForegroundText).text = "   Let it snow   ";
  struct Typed {
    int id;
    const char* text;
    // A pointer to the SettingsRecord member lets one loop check each typed field.
    std::int32_t SettingsRecord::*field;
    int expect;
  } typed[] = {
      {kForegroundImageX, "12abc", &SettingsRecord::foregroundimagex, 12},
      {kForegroundImageY, "abc", &SettingsRecord::foregroundimagey, 0},
      {kForegroundTextX, " -7", &SettingsRecord::foregroundtextx, -7},
      {kForegroundTextY, "99999999999", &SettingsRecord::foregroundtexty, INT_MAX},
  };
  for (const Typed& t : typed) Control(t.id).text = t.text;
  WriteBackAndSave();
  for (const Typed& t : typed) EXPECT_EQ(Settings.*t.field, t.expect) << t.text;
  EXPECT_EQ(Settings.backgroundimage, "/home/u/my pictures/moon.jpg");
  EXPECT_EQ(Settings.foregroundimage, "\t/tab/kept.png\t");
  EXPECT_EQ(Settings.customflakeimage, std::string(10000, 'a'));
  EXPECT_EQ(Settings.foregroundtext, "Let it snow");
  EXPECT_EQ(Settings.Language, "en");
  // Settings without a control are carried through.
  EXPECT_EQ(Settings.X, before.X);
  EXPECT_EQ(Settings.exitontimer, before.exitontimer);
  EXPECT_EQ(Settings.UpdateDate, before.UpdateDate);
  EXPECT_EQ(Settings.Path, before.Path);
  ASSERT_TRUE(ConfigWritten());
  // The saved text is searched for "key = value" lines, so the checks do not depend on line order.
  const std::string& file = files.files.at(kConfigPath);
  EXPECT_NE(file.find("foregroundimagex = 12"), std::string::npos);
  EXPECT_NE(file.find("Language = en"), std::string::npos);
}

// With a choice at -1 the filled setting stays: exiton 1, wind 2 and background at its default 1.
TEST_F(SettingsBindingTest, ChoiceWithoutSelectionKeepsItsSetting) {
  Settings.exiton = 1;
  Settings.wind = 2;
  Open();
  // A toolkit that lost the selection: nothing selected at write back.
  Control(kExitOn).state = -1;
  Control(kWind).state = -1;
  Control(kBackground).state = -1;
  WriteBackAndSave();
  EXPECT_EQ(Settings.exiton, 1);
  EXPECT_EQ(Settings.wind, 2);
  EXPECT_EQ(Settings.background, 1);
}

// For states -1 to 3, controls 19 to 26 appear only at state 3 and controls 27 to 29 only at state
// 0. So -1, 1 and 2 show neither group.
TEST_F(SettingsBindingTest, BackgroundRuleShowsOneFrameAtMost) {
  Open();
  for (int background = -1; background <= 3; ++background) {
    SCOPED_TRACE(background);
    Control(kBackground).state = background;
    ApplyBackgroundRule();
    for (int id = 19; id <= 26; ++id) EXPECT_EQ(Control(id).shown, background == 3) << id;
    for (int id = 27; id <= 29; ++id) EXPECT_EQ(Control(id).shown, background == 0) << id;
  }
}

// In all four check-box combinations, controls 32 to 37 follow the picture box and 39 to 43 follow
// the text box, while both boxes stay enabled.
TEST_F(SettingsBindingTest, ForegroundRuleFollowsEachCheckBox) {
  Open();
  for (int picture = 0; picture <= 1; ++picture) {
    for (int text = 0; text <= 1; ++text) {
      Control(kForeground).state = picture;
      Control(kForegroundTxt).state = text;
      ApplyForegroundRule();
      for (int id = 32; id <= 37; ++id) EXPECT_EQ(Control(id).enabled, picture == 1) << id;
      for (int id = 39; id <= 43; ++id) EXPECT_EQ(Control(id).enabled, text == 1) << id;
      EXPECT_TRUE(Control(kForeground).enabled);
      EXPECT_TRUE(Control(kForegroundTxt).enabled);
    }
  }
}

// blankr is 1 at fill, unlike the states set afterwards, so the swatch must come from the track
// bars' current states. Every one of the 80 x 80 pixels must be 0xFF followed by the red, green
// and blue bytes, the generation must rise, and the swatch box must point at the image.
TEST_F(SettingsBindingTest, SwatchIsAnEightyPixelSquareOfTheTrackBarColour) {
  Settings.blankr = 1;
  Open();
  const std::uint64_t generation = Images().Generation(kSwatchImage);
  Control(kRed).state = 0x12;
  Control(kGreen).state = 0x34;
  Control(kBlue).state = 0xAB;
  ApplySwatchRule();
  const Picture* swatch = Images().Find(kSwatchImage);
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(swatch->width, 80);
  EXPECT_EQ(swatch->height, 80);
  for (std::uint32_t pixel : swatch->pixels) ASSERT_EQ(pixel, 0xFF1234ABu);
  EXPECT_GT(Images().Generation(kSwatchImage), generation);
  EXPECT_EQ(Control(kSwatchBox).image, kSwatchImage);
}

// Types 1 to 8 give images 12 to 19. State 9, above the track bar's maximum of 8, still gets 19.
TEST_F(SettingsBindingTest, PreviewRuleShowsTheThumbnailOfTheType) {
  Open();
  for (int type = 1; type <= 8; ++type) {
    Control(kFlakeType).state = type;
    ApplyPreviewRule();
    EXPECT_EQ(Control(kFlakeThumbnail).image, 11 + type);
  }
  Control(kFlakeType).state = 9;
  ApplyPreviewRule();
  EXPECT_EQ(Control(kFlakeThumbnail).image, 19);
}

}  // namespace
}  // namespace fl::test
