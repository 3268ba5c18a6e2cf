/*
 * Describes the settings window as a list of control plans and creates it. LayoutWriter appends
 * plans to one vector and stamps each with the current parent: the window's client area until the
 * first Page call, then the tab panel for the page itself and the page for everything after it.
 * The window-level controls and the tab panel must therefore be added before the first page, since
 * nothing returns the parent to the window. BuildSettingsWindow opens the window first and only
 * then adds the plans, in order.
 */
#include "dialog/SettingsLayout.h"

#include <string>

#include "dialog/SettingsIds.h"
#include "platform/Platform.h"
#include "process/Process.h"
#include "settings/Settings.h"
#include "settings/TextTable.h"

namespace fl {
namespace {

using namespace settings_ids;

// Appends controls to one parent: the window's client area or a tab page.
class LayoutWriter {
 public:
  // The writer keeps a reference to the vector, which must outlive it.
  explicit LayoutWriter(std::vector<ControlPlan>& out) : out_(out) {}

  // The controls added next sit on a new page of the tab panel.
  void Page(int page, const char* titleKey) {
    // The page is a control child of the tab panel (id 1); every later control belongs to this
    // page until the next Page call.
    parent_ = kTabs;
    onControl_ = true;
    Add(page, ControlKind::TabPage, {}, GetText("General", titleKey));
    parent_ = page;
  }

  // The returned reference is for immediate use, as the chained ".tooltip =" and ".groupStart ="
  // assignments do; the next Add may reallocate the vector and leave it dangling.
  ControlPlan& Add(int id, ControlKind kind, Rect rect, std::string caption = {}) {
    ControlPlan plan;
    plan.id = id;
    plan.kind = kind;
    plan.parent = parent_;
    plan.parentIsControl = onControl_;
    plan.rect = rect;
    plan.caption = std::move(caption);
    out_.push_back(std::move(plan));
    return out_.back();
  }
  ControlPlan& Captioned(int id, ControlKind kind, Rect rect, const char* key) {
    return Add(id, kind, rect, GetText("General", key));
  }
  ControlPlan& Picture(int id, ControlKind kind, Rect rect, int image) {
    ControlPlan& plan = Add(id, kind, rect);
    plan.image = image;
    return plan;
  }
  ControlPlan& Ranged(int id, ControlKind kind, Rect rect, int minimum, int maximum, bool ticks = false) {
    ControlPlan& plan = Add(id, kind, rect);
    plan.minimum = minimum;
    plan.maximum = maximum;
    plan.ticks = ticks;
    return plan;
  }

 private:
  std::vector<ControlPlan>& out_;
  // parentIsControl tells parent id 0 as the window (kWindow is 0) apart from control 0, the
  // banner.
  int parent_ = 0;
  bool onControl_ = false;
};

void GeneralPage(LayoutWriter& w) {
  w.Page(kFirstPage, "General");
  w.Captioned(2, ControlKind::Frame, {10, 10, 355, 55}, "Display Settings");
  w.Captioned(3, ControlKind::Label, {20, 33, 100, 20}, "Display Mode");
  // The combo box is filled at run time by FillDisplayModes.
  w.Add(kDisplayMode, ControlKind::ComboBox, {160, 30, 160, 21});
  w.Captioned(5, ControlKind::Frame, {10, 75, 355, 155}, "General Options");
  w.Captioned(6, ControlKind::Label, {20, 98, 140, 20}, "Number of Flakes");
  // The range 10 to 2000 matches the clamp in WriteBackAndSave and the limits of
  // CorrectFlakeCount.
  w.Ranged(kFlakes, ControlKind::SpinBox, {160, 95, 60, 20}, 10, 2000);
  w.Captioned(10, ControlKind::Label, {20, 128, 100, 20}, "Exit on");
  w.Add(kExitOn, ControlKind::ComboBox, {160, 125, 120, 21});
  w.Captioned(14, ControlKind::Label, {20, 158, 100, 20}, "Language");
  w.Add(kLanguage, ControlKind::ComboBox, {160, 155, 120, 21});
}

void BackgroundPage(LayoutWriter& w) {
  w.Page(kFirstPage + 1, "Background");
  w.Captioned(16, ControlKind::Frame, {10, 10, 355, 55}, "Background Options");
  w.Captioned(17, ControlKind::Label, {20, 33, 130, 20}, "Background Image");
  w.Add(kBackground, ControlKind::ComboBox, {160, 30, 160, 21});
  // The blank-screen frame and the custom-images frame share one rect; ApplyBackgroundRule never
  // shows both of their groups.
  w.Captioned(kBlankFrame, ControlKind::Frame, {10, 75, 355, 155}, "Blank Screen");
  w.Captioned(20, ControlKind::Label, {20, 98, 40, 20}, "Red");
  // Track bars from 0 to 255 give the one-byte channels that ApplySwatchRule packs.
  w.Ranged(kRed, ControlKind::TrackBar, {60, 95, 200, 20}, 0, 255);
  w.Captioned(22, ControlKind::Label, {20, 128, 40, 20}, "Green");
  w.Ranged(kGreen, ControlKind::TrackBar, {60, 125, 200, 20}, 0, 255);
  w.Captioned(24, ControlKind::Label, {20, 158, 40, 20}, "Blue");
  w.Ranged(kBlue, ControlKind::TrackBar, {60, 155, 200, 20}, 0, 255);
  w.Picture(kSwatchBox, ControlKind::ImageBox, {275, 95, 80, 80}, kSwatchImage);
  w.Captioned(kCustomImagesFrame, ControlKind::Frame, {10, 75, 355, 155}, "Custom Images");
  w.Add(kBackgroundImage, ControlKind::TextField, {20, 100, 305, 20});
  w.Picture(kBackgroundBrowse, ControlKind::ImageButton, {330, 98, 24, 24}, kBrowseIcon);
}

void ForegroundPage(LayoutWriter& w) {
  w.Page(kFirstPage + 2, "Foreground");
  w.Captioned(30, ControlKind::Frame, {10, 10, 355, 220}, "Foreground Options");
  // ApplyForegroundRule enables ids 32 to 37 by this check box and ids 39 to 43 by the one below,
  // so new controls in those ranges follow it.
  w.Captioned(kForeground, ControlKind::CheckBox, {20, 30, 160, 20}, "Display Custom Image");
  w.Add(kForegroundImage, ControlKind::TextField, {40, 60, 285, 20});
  w.Picture(kForegroundBrowse, ControlKind::ImageButton, {330, 58, 24, 24}, kBrowseIcon);
  w.Captioned(34, ControlKind::Label, {40, 93, 20, 20}, "X");
  w.Add(kForegroundImageX, ControlKind::TextField, {60, 90, 40, 20});
  w.Captioned(36, ControlKind::Label, {120, 93, 20, 20}, "Y");
  w.Add(kForegroundImageY, ControlKind::TextField, {140, 90, 40, 20});
  w.Captioned(kForegroundTxt, ControlKind::CheckBox, {20, 120, 160, 20}, "Display Custom Text");
  w.Add(kForegroundText, ControlKind::TextField, {40, 150, 310, 20});
  w.Captioned(40, ControlKind::Label, {40, 183, 20, 20}, "X");
  w.Add(kForegroundTextX, ControlKind::TextField, {60, 180, 40, 20});
  w.Captioned(42, ControlKind::Label, {120, 183, 20, 20}, "Y");
  w.Add(kForegroundTextY, ControlKind::TextField, {140, 180, 40, 20});
}

void SnowflakesPage(LayoutWriter& w) {
  w.Page(kFirstPage + 3, "Snowflakes");
  w.Captioned(44, ControlKind::Frame, {10, 10, 355, 220}, "Snowflakes Options");
  // The two options sit in separate radio groups; the events clear the other.
  w.Captioned(kOriginalFlake, ControlKind::OptionButton, {20, 30, 160, 20}, "Original Snowflake").groupStart = true;
  // The range 1 to 8 matches the eight thumbnails, images 12 to 19, that ApplyPreviewRule selects
  // from.
  w.Ranged(kFlakeType, ControlKind::TrackBar, {40, 60, 240, 20}, 1, 8, true);
  // Starts on the first thumbnail; FillSettingsWindow replaces it with the stored type's
  // thumbnail.
  w.Picture(kFlakeThumbnail, ControlKind::ImageBox, {300, 30, 50, 50}, kFirstThumbnail);
  w.Captioned(kCustomFlake, ControlKind::OptionButton, {20, 90, 160, 20}, "Custom Snowflake").groupStart = true;
  w.Add(kCustomFlakeImage, ControlKind::TextField, {40, 120, 285, 20});
  w.Picture(kCustomFlakeBrowse, ControlKind::ImageButton, {330, 118, 24, 24}, kBrowseIcon);
  w.Captioned(51, ControlKind::Label, {20, 153, 70, 20}, "Snowflake Size");
  w.Ranged(kFlakeSize, ControlKind::TrackBar, {90, 150, 270, 20}, 5, 50, true);
}

void WindPage(LayoutWriter& w) {
  w.Page(kFirstPage + 4, "Wind");
  w.Captioned(54, ControlKind::Frame, {10, 10, 355, 85}, "Wind Options");
  w.Captioned(55, ControlKind::Label, {20, 33, 100, 20}, "Wind Direction");
  w.Add(kWind, ControlKind::ComboBox, {160, 30, 120, 21});
  w.Captioned(57, ControlKind::Label, {20, 63, 100, 20}, "Wind Speed");
  w.Ranged(kSpeed, ControlKind::TrackBar, {160, 60, 200, 20}, 1, 10, true);
}

void AboutPage(LayoutWriter& w) {
  w.Page(kFirstPage + 5, "About");
  w.Captioned(97, ControlKind::Frame, {10, 10, 355, 220}, "Credits");
  // The label is empty here; FillSettingsWindow puts the About text in it.
  w.Add(kAbout, ControlKind::Label, {20, 33, 335, 190});
}

// A hand-edited size that no screen can show gives the size the controls are
// laid out for.
int WindowSide(int stored, int laidOut) { return stored > 0 && stored <= 16384 ? stored : laidOut; }

}  // namespace

std::vector<ControlPlan> SettingsLayout() {
  std::vector<ControlPlan> plans;
  LayoutWriter w(plans);
  w.Picture(kBanner, ControlKind::ImageBox, {10, 10, 120, 310}, kBannerImage);
  w.Picture(kHomePage, ControlKind::ImageButton, {140, 290, 24, 24}, kHomePageIcon).tooltip =
      GetText("General", "Visit Homepage");
  w.Picture(kFeedback, ControlKind::ImageButton, {175, 290, 24, 24}, kMailIcon).tooltip =
      GetText("General", "Send Feedback");
  w.Picture(kUpdate, ControlKind::ImageButton, {210, 290, 24, 24}, kUpdateIcon).tooltip =
      GetText("General", "Check For New Version");
  // OK is the default button; its Pressed event runs ConfirmSettings.
  w.Add(kOk, ControlKind::DefaultButton, {350, 290, 80, 25}, GetText("Dialog", "OK"));
  w.Add(kCancel, ControlKind::PushButton, {440, 290, 80, 25}, GetText("Dialog", "Cancel"));
  // The tab panel must come before GeneralPage, whose Page call parents the first page to id 1.
  w.Add(kTabs, ControlKind::TabPanel, {140, 10, 380, 270});
  GeneralPage(w);
  BackgroundPage(w);
  ForegroundPage(w);
  SnowflakesPage(w);
  WindPage(w);
  AboutPage(w);
  return plans;
}

bool BuildSettingsWindow(NativeWindow owner) {
  Windows* windows = Sys().windows;
  if (!windows) return false;
  WindowPlan plan;
  plan.id = kWindow;
  plan.kind = WindowKind::Dialog;
  plan.title = AppTitle();
  // DefaultSettings gives the laid-out size used when a stored side is out of range.
  const SettingsRecord defaults = DefaultSettings({});
  // A stored width of 0 or 20000 falls back to the default width; 640 is used as stored.
  plan.clientWidth = WindowSide(Settings.Width, defaults.Width);
  plan.clientHeight = WindowSide(Settings.Height, defaults.Height);
  plan.centred = true;
  plan.shown = false;
  plan.owner = owner;
  if (!windows->OpenWindow(plan)) return false;
  // Each plan is added to window 0 in list order, so a page is created before the controls that
  // name it as parent.
  for (const ControlPlan& control : SettingsLayout()) windows->AddControl(kWindow, control);
  return true;
}

}  // namespace fl
