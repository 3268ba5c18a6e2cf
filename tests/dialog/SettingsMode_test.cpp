/*
 * Drives the settings dialog through DialogFixture. Each test sets control texts and states,
 * scripts user events, runs SettingsMode or a single handler, then checks the saved Settings, the
 * config file, message boxes, file requesters and the fake windows. Scripted events are consumed
 * in order by the dialog's loop, and any left in windows.scripted show where the loop stopped.
 * Tests that loop over cases first reset windows, boxes, files or Settings, so that one case
 * cannot leak into the next.
 */
#include "dialog/PictureRequester.h"
#include "dialog/SettingsMode.h"
#include "tests/dialog/DialogFixture.h"

namespace fl::test {
namespace {

using namespace settings_ids;

class SettingsModeTest : public DialogFixture {};

// Each case types into the flake count and runs the correction once. Empty, zero or non-numeric
// text becomes 10, 2500 is cut to 2000, and 5 stays as typed. "12abc" keeps its text while the
// state reads the leading 12.
TEST_F(SettingsModeTest, FlakeCountCorrectedAsTheUserTypes) {
  struct Case {
    const char* typed;
    int value;
    const char* shown;
  } cases[] = {
      {"0", 10, "10"},     {"", 10, "10"},         {"abc", 10, "10"},   {"2500", 2000, "2000"},
      {"5", 10, "5"},      {"150", 150, "150"},    {"2000", 2000, "2000"}, {"12abc", 12, "12abc"},
  };
  Open();
  for (const Case& c : cases) {
    Control(kFlakes).text = c.typed;
    // Cleared first, so the selection check below reflects only what the correction did.
    Control(kFlakes).selected = false;
    CorrectFlakeCount();
    EXPECT_EQ(Control(kFlakes).state, c.value) << c.typed;
    EXPECT_EQ(Control(kFlakes).text, c.shown) << c.typed;
    // A text put in is selected, so the next key replaces it; typed text is left alone.
    EXPECT_EQ(Control(kFlakes).selected, c.shown != std::string(c.typed)) << c.typed;
  }
}

// Shows why a corrected text is selected. The empty field becomes a selected "10", so keys 2 and 5
// replace it and 25 is saved. "3000" becomes a selected "2000" that 150 replaces. An uncorrected
// "7" is not selected, so 5 is appended and 75 is saved.
TEST_F(SettingsModeTest, TypingOnAfterACorrectionReplacesIt) {
  const struct Case {
    const char* first;  // what the field holds before the keys
    const char* keys;
    int saved;
  } cases[] = {{"", "25", 25}, {"3000", "150", 150}, {"7", "5", 75}};
  for (const Case& c : cases) {
    // A fresh FakeWindows per case drops the previous case's window and any leftover events.
    windows = FakeWindows();
    Type(kFlakes, c.first);
    for (const char* key = c.keys; *key; ++key) Key(kFlakes, *key);
    User(EventKind::Pressed, kOk);
    SettingsMode(0);
    EXPECT_EQ(Settings.flakes, c.saved) << c.first << " then " << c.keys;
  }
}

// A count under 10 survives in the field while typing, but OK stores the minimum of 10, writes the
// config and closes the dialog window exactly once.
TEST_F(SettingsModeTest, FewFlakesAcceptedUntilOkWhichSavesTen) {
  Type(kFlakes, "5");
  User(EventKind::Pressed, kOk);
  SettingsMode(0);
  EXPECT_EQ(Settings.flakes, 10);
  ASSERT_TRUE(ConfigWritten());
  EXPECT_EQ(windows.closed, std::vector<int>{kWindow});
}

// ConfirmSettings returns true only when no box is shown. The boxes come in a fixed order:
// background image, foreground image, foreground text, snowflake image. Each box is raised only by
// its own option's state, so with just the text and flake options on, only their two messages
// appear. A path of spaces counts as empty, background states 1, 2 and 3 pass here with an empty
// path, and the config is written only when every check passes.
TEST_F(SettingsModeTest, OkChecksRequiredFieldsInOrderAndKeepsTheWindow) {
  struct Case {
    const char* name;
    int background;
    const char* backgroundImage;
    int foreground;
    int text;
    int customFlake;
    std::vector<std::string> messages;
  } cases[] = {
      {"all four empty", 0, "   ", 1, 1, 1,
       {"Your custom background image is invalid! Please, check your background options.",
        "Your custom foreground image is invalid!", "Your custom foreground text is empty!",
        "Selected snowflake image is invalid!"}},
      {"custom images with spaces only", 0, "   ", 0, 0, 0,
       {"Your custom background image is invalid! Please, check your background options."}},
      {"desktop with an empty path passes", 1, "", 0, 0, 0, {}},
      {"unchecked options with empty fields pass", 3, "", 0, 0, 0, {}},
      {"text and flake", 2, "", 0, 1, 1,
       {"Your custom foreground text is empty!", "Selected snowflake image is invalid!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows.windows.clear();
    boxes.shown.clear();
    files.files.clear();
    Settings = DefaultSettings("/opt/frostlight/");
    Open();
    Control(kBackground).state = c.background;
    Control(kBackgroundImage).text = c.backgroundImage;
    Control(kForeground).state = c.foreground;
    Control(kForegroundImage).text = "";
    Control(kForegroundTxt).state = c.text;
    // A single space, so the foreground text check must treat blank text as empty.
    Control(kForegroundText).text = " ";
    Control(kCustomFlake).state = c.customFlake;
    Control(kCustomFlakeImage).text = "";
    EXPECT_EQ(ConfirmSettings(), c.messages.empty());
    EXPECT_EQ(BoxTexts(), c.messages);
    for (const ShownBox& box : boxes.shown) {
      EXPECT_EQ(box.title, "Error");
      EXPECT_EQ(box.style, BoxStyle::Error);
    }
    EXPECT_EQ(ConfigWritten(), c.messages.empty());
  }
}

// Background state 0 with a blank path fails the first OK, shows one box and keeps the window
// open. The second OK, with a padded path, saves it trimmed and ends the loop, so the Cancel after
// it stays queued.
TEST_F(SettingsModeTest, FailedOkStaysUntilFixedThenSaves) {
  User(EventKind::Changed, kBackground, [this] { Control(kBackground).state = 0; });
  Type(kBackgroundImage, " ");
  User(EventKind::Pressed, kOk);
  Type(kBackgroundImage, " /pics/moon.jpg ");
  User(EventKind::Pressed, kOk);
  User(EventKind::Pressed, kCancel);  // never reached
  SettingsMode(0);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(Settings.background, 0);
  EXPECT_EQ(Settings.backgroundimage, "/pics/moon.jpg");
  EXPECT_EQ(windows.scripted.size(), 1u);
}

// Both ways out, the Cancel button and the window's close event with control -1, drop every change
// made in the session. Settings stay equal to the copy taken before, no config is written and all
// scripted events are consumed.
TEST_F(SettingsModeTest, CancelAndCloseBoxLeaveSettingsAndFileAlone) {
  for (EventKind end : {EventKind::Pressed, EventKind::Close}) {
    windows.windows.clear();
    Settings = DefaultSettings("/opt/frostlight/");
    const SettingsRecord before = Settings;
    Type(kFlakes, "1500");
    User(EventKind::Changed, kRed, [this] { Control(kRed).state = 200; });
    User(EventKind::Toggled, kForeground, [this] { Control(kForeground).state = 1; });
    User(end, end == EventKind::Close ? -1 : kCancel);
    SettingsMode(0);
    EXPECT_TRUE(Settings == before);
    EXPECT_FALSE(ConfigWritten());
    EXPECT_TRUE(windows.scripted.empty());
  }
}

// Each change updates its dependent controls at once. Background 3 shows the blank frame and hides
// the custom images frame, the green slider repaints the swatch, and checking foreground text
// enables its field and disables the image field. The custom flake and original flake options
// clear each other while enabling or disabling the controls each one needs.
TEST_F(SettingsModeTest, EventsKeepDependentControlsInStep) {
  // Starts from background 1, so the event to 3 is what switches the frames.
  Settings.background = 1;
  User(EventKind::Changed, kBackground, [this] { Control(kBackground).state = 3; });
  User(EventKind::Changed, kGreen, [this] { Control(kGreen).state = 255; });
  User(EventKind::Toggled, kForegroundTxt, [this] { Control(kForegroundTxt).state = 1; });
  User(EventKind::Changed, kFlakeType, [this] { Control(kFlakeType).state = 5; });
  User(EventKind::Toggled, kCustomFlake, [this] { Control(kCustomFlake).state = 1; });
  // Checks in the middle of the session, before the window goes.
  User(EventKind::None, -1, [this] {
    EXPECT_TRUE(Control(kBlankFrame).shown);
    EXPECT_FALSE(Control(kCustomImagesFrame).shown);
    EXPECT_EQ(Images().Find(kSwatchImage)->pixels.front(), 0xFF00FF00u);
    EXPECT_TRUE(Control(kForegroundText).enabled);
    EXPECT_FALSE(Control(kForegroundImage).enabled);
    EXPECT_EQ(Control(kFlakeThumbnail).image, 16);
    EXPECT_EQ(Control(kOriginalFlake).state, 0);
    EXPECT_FALSE(Control(kFlakeType).enabled);
    EXPECT_TRUE(Control(kCustomFlakeImage).enabled);
    EXPECT_TRUE(Control(kCustomFlakeBrowse).enabled);
    EXPECT_TRUE(Control(kFlakeThumbnail).enabled);
  });
  User(EventKind::Toggled, kOriginalFlake, [this] { Control(kOriginalFlake).state = 1; });
  User(EventKind::None, -1, [this] {
    EXPECT_EQ(Control(kCustomFlake).state, 0);
    EXPECT_TRUE(Control(kFlakeType).enabled);
    EXPECT_FALSE(Control(kCustomFlakeImage).enabled);
    EXPECT_FALSE(Control(kCustomFlakeBrowse).enabled);
  });
  // The checks run inside None events; the empty queue afterwards shows every one of them ran.
  SettingsMode(0);
  EXPECT_TRUE(windows.scripted.empty());
}

// Each Browse button opens an "Open Image" requester with its own filter, starting from the
// field's text. The leading space is trimmed and the path split at the last slash, giving folder
// "/home/u/My Pictures/" and name "old.jpg". The first answer is a cancel, which leaves the field
// as it was; the second answer replaces the field.
TEST_F(SettingsModeTest, PictureRequestersStartAtTheFieldAndReplaceItOnlyWhenChosen) {
  struct Case {
    int button, field;
    const char* label;
    const char* masks;
  } cases[] = {
      {kBackgroundBrowse, kBackgroundImage, "Image File (*.jpg)", "*.jpg"},
      {kForegroundBrowse, kForegroundImage, "Image File (*.jpg;*.png;*.bmp)", "*.jpg;*.png;*.bmp"},
      {kCustomFlakeBrowse, kCustomFlakeImage, "Image File (*.png)", "*.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    windows.windows.clear();
    windows.fileRequests.clear();
    User(EventKind::Changed, c.field, [this, c] { Control(c.field).text = " /home/u/My Pictures/old.jpg"; });
    User(EventKind::Pressed, c.button);
    User(EventKind::Pressed, c.button);
    User(EventKind::None, -1, [this, c] { EXPECT_EQ(Control(c.field).text, "/home/u/new file.png"); });
    // Answers are taken one per requester, in order: a cancel first, then a chosen file.
    windows.fileAnswers = {std::nullopt, std::string("/home/u/new file.png")};
    SettingsMode(0);
    ASSERT_EQ(windows.fileRequests.size(), 2u);
    const FileRequest& first = windows.fileRequests[0];
    EXPECT_EQ(first.title, "Open Image");
    EXPECT_EQ(first.filterLabel, c.label);
    EXPECT_EQ(first.masks, c.masks);
    EXPECT_EQ(first.startFolder, "/home/u/My Pictures/");
    EXPECT_EQ(first.proposedName, "old.jpg");
    // The cancelled first requester left the text as it was.
    EXPECT_EQ(windows.fileRequests[1].proposedName, "old.jpg");
  }
  // A bare name with no slash gives an empty start folder and the whole name as the proposal.
  const FileRequest bare = PictureRequest("moon.jpg", kBackgroundPattern);
  EXPECT_EQ(bare.startFolder, "");
  EXPECT_EQ(bare.proposedName, "moon.jpg");
}

// Remembers whether the busy pointer was on when each box came up.
class BusyWatchingBoxes : public FakeMessageBoxes {
 public:
  // Holds a reference, so the FakeWindows passed in must outlive this object.
  explicit BusyWatchingBoxes(const FakeWindows& windows) : windows_(windows) {}
  std::vector<bool> busyAtBox;
  int Show(const std::string& title, const std::string& text, BoxStyle style) override {
    // An empty busy log counts as not busy; otherwise the last busy call decides.
    busyAtBox.push_back(!windows_.busyCalls.empty() && windows_.busyCalls.back());
    return FakeMessageBoxes::Show(title, text, style);
  }

 private:
  const FakeWindows& windows_;
};

// The home page and feedback buttons open an http address and a mailto address built from the two
// environment variables. With no network, the update check shows one error box. The busy pointer
// goes on, then off, and is already off when the box appears. None of the buttons writes the
// config.
TEST_F(SettingsModeTest, HomePageFeedbackAndUpdateButtons) {
  BusyWatchingBoxes watching(windows);
  Sys().boxes = &watching;
  files.environment["FROSTLIGHT_VENDOR_HOST"] = "vendor.example:8080";
  files.environment["FROSTLIGHT_SUPPORT_MAIL"] = "help@vendor.example";
  User(EventKind::Pressed, kHomePage);
  User(EventKind::Pressed, kFeedback);
  User(EventKind::Pressed, kUpdate);
  SettingsMode(0);
  EXPECT_EQ(shell.opened, (std::vector<std::string>{
                              "http://vendor.example:8080/screensavers/frostlight.html",
                              "mailto:help@vendor.example?subject=Frostlight Screensaver 2.0 Feedback"}));
  // No network in this test: the update check reports its own failure.
  ASSERT_EQ(watching.shown.size(), 1u);
  EXPECT_EQ(watching.shown[0].text, "Internet connection problems!");
  EXPECT_EQ(windows.busyCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(watching.busyAtBox, std::vector<bool>{false});
  EXPECT_FALSE(ConfigWritten());
}

// A named window yields its own parent, and name 0 yields the system's unnamed owner itself. So
// 0x500 gives 0x100, 0 gives 0x700, and both the unknown 0x999 and the top window 0x100 give 0.
TEST_F(SettingsModeTest, OwnerIsTheNamedWindowsParentOrTheSystemsOwner) {
  // Its low bits match 0x500, and the map gives it parent 0x100, yet the expected owner is 0.
  const NativeWindow wide = (NativeWindow{1} << 32) | 0x500;  // no 32-bit handle
  windows.parents = {{0x500, 0x100}, {0x100, 0}, {0x700, 0}, {wide, 0x100}};
  windows.unnamedOwner = 0x700;
  struct Case {
    NativeWindow named;
    NativeWindow owner;
  } cases[] = {{0x500, 0x100}, {0, 0x700}, {0x999, 0}, {0x100, 0}, {wide, 0}};
  for (const Case& c : cases) EXPECT_EQ(SettingsOwner(c.named), c.owner) << c.named;
  windows.unnamedOwner = 0x42;  // not a window
  EXPECT_EQ(SettingsOwner(0), 0u);
}

// Passing 0x100 to SettingsMode makes it the dialog's owner. The window is shown and focused while
// events are read, and closed once when Cancel ends the session.
TEST_F(SettingsModeTest, WindowOwnedFocusedAndClosedAtTheEnd) {
  User(EventKind::None, -1, [this] {
    const FakeWindow& window = windows.windows.at(kWindow);
    EXPECT_EQ(window.plan.owner, 0x100u);
    EXPECT_TRUE(window.shown);
    EXPECT_TRUE(window.focused);
  });
  User(EventKind::Pressed, kCancel);
  SettingsMode(0x100);
  EXPECT_EQ(windows.closed, std::vector<int>{kWindow});
}

// With no display started, SettingsMode opens no window and so closes none.
TEST_F(SettingsModeTest, NothingHappensWithoutADisplay) {
  windows.started = false;
  SettingsMode(0);
  EXPECT_TRUE(windows.windows.empty());
  EXPECT_TRUE(windows.closed.empty());
}

}  // namespace
}  // namespace fl::test
