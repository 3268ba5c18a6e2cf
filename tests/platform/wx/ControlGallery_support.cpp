/*
 * Builds a fixed gallery window for the toolkit tests from one static table. Each row gives a
 * control's id, kind, parent page, rectangle, caption, picture, range, ticks and group start.
 * GalleryControls and GalleryPages expose ids taken from that table. BuildGallery registers two
 * swatch pictures, opens the window, adds every row in table order and then sets a few sample
 * states and texts. Order matters: the tab panel comes before its pages, and each page before the
 * controls placed on it, because a plan names its parent by id and a plan with an unknown parent
 * is refused. Image buttons take their caption as a tooltip, combo boxes take it as their one
 * entry, and every other kind takes it as its caption.
 */
#include "tests/platform/wx/ControlGallery.h"

#include <string>

#include "platform/picture/ImageRegistry.h"

namespace fl::test {
namespace {

// One row of the gallery table; rows that stop listing values early, as most do, keep these
// defaults: no picture, range 0 to 100, no ticks and no group start.
struct Entry {
  GalleryControl control;
  Rect rect;
  std::string caption;
  // -1 means no picture; any other value is a picture id that BuildGallery registers before adding
  // controls (kThumb or kIcon).
  int image = -1;
  int minimum = 0;
  int maximum = 100;
  bool ticks = false;
  // Set on an option button that opens a new radio group; both option buttons in the table set it,
  // so 45 and 48 each start a group of their own.
  bool groupStart = false;
};

// Tab page ids, also used as the parent of the controls on each page; a second control added under
// a page's id replaces that page (see the replaced-page test), so these must not collide with
// control ids.
constexpr int kGeneral = 200, kBackground = 201, kForeground = 202, kSnowflakes = 203, kWind = 204, kAbout = 205;
// Picture ids for the thumbnail image box and the small image buttons, registered at the start of
// BuildGallery.
constexpr int kThumb = 90, kIcon = 91;

// A function-local static, built once on first call and returned by reference, so GalleryControls
// and BuildGallery walk the same rows in the same order.
const std::vector<Entry>& Entries() {
  using K = ControlKind;
  // Rows whose page is 0 sit directly on the window; TabPage rows give an empty rect, and their
  // caption becomes the tab's text.
  static const std::vector<Entry> entries = {
      {{0, K::ImageBox, 0}, {10, 10, 50, 50}, "", kThumb},
      {{99, K::ImageButton, 0}, {140, 290, 24, 24}, "Visit the Screensaver's Homepage", kIcon},
      {{103, K::DefaultButton, 0}, {350, 290, 80, 25}, "OK"},
      {{104, K::PushButton, 0}, {440, 290, 80, 25}, "Cancel"},
      {{kGalleryTabs, K::TabPanel, 0}, {140, 10, 380, 270}, ""},
      {{kGeneral, K::TabPage, kGalleryTabs}, {}, "General"},
      {{2, K::Frame, kGeneral}, {10, 10, 355, 55}, "Display Settings"},
      {{3, K::Label, kGeneral}, {20, 33, 100, 20}, "Display Mode:"},
      {{4, K::ComboBox, kGeneral}, {160, 30, 160, 21}, "1920 x 1080 x 32"},
      {{6, K::Label, kGeneral}, {20, 98, 140, 20}, "Number of Flakes:"},
      {{7, K::SpinBox, kGeneral}, {160, 95, 60, 20}, "", -1, 10, 2000},
      {{11, K::ComboBox, kGeneral}, {160, 125, 120, 21}, "Any key press"},
      {{kBackground, K::TabPage, kGalleryTabs}, {}, "Background"},
      {{22, K::Label, kBackground}, {20, 128, 40, 20}, "Green:"},
      {{23, K::TrackBar, kBackground}, {60, 125, 200, 20}, "", -1, 0, 255},
      {{28, K::TextField, kBackground}, {20, 190, 305, 20}, ""},
      {{kForeground, K::TabPage, kGalleryTabs}, {}, "Foreground"},
      {{31, K::CheckBox, kForeground}, {20, 30, 160, 20}, "Display Custom Image"},
      {{34, K::Label, kForeground}, {40, 93, 20, 20}, "X:"},
      {{35, K::TextField, kForeground}, {60, 90, 40, 20}, ""},
      {{kSnowflakes, K::TabPage, kGalleryTabs}, {}, "Snowflakes"},
      {{45, K::OptionButton, kSnowflakes}, {20, 30, 160, 20}, "Original Snowflake", -1, 0, 0, false, true},
      {{46, K::TrackBar, kSnowflakes}, {40, 60, 240, 20}, "", -1, 1, 8, true},
      {{48, K::OptionButton, kSnowflakes}, {20, 90, 160, 20}, "Custom Snowflake", -1, 0, 0, false, true},
      {{50, K::ImageButton, kSnowflakes}, {330, 118, 24, 24}, "", kIcon},
      {{51, K::Label, kSnowflakes}, {20, 153, 70, 20}, "Size:"},
      {{52, K::TrackBar, kSnowflakes}, {90, 150, 270, 20}, "", -1, 5, 50, true},
      {{kWind, K::TabPage, kGalleryTabs}, {}, "Wind"},
      {{55, K::Label, kWind}, {20, 33, 100, 20}, "Wind Direction:"},
      {{56, K::ComboBox, kWind}, {160, 30, 120, 21}, "Right to Left"},
      {{114, K::CheckBox, kWind}, {30, 120, 250, 20}, "Full Uninstall - Visit Uninstall Center"},
      {{115, K::PushButton, kWind}, {200, 160, 80, 25}, "Next"},
      {{kAbout, K::TabPage, kGalleryTabs}, {}, "About"},
      {{97, K::Frame, kAbout}, {10, 10, 355, 220}, "Copyright, License and Credits"},
      {{98, K::Label, kAbout}, {20, 33, 335, 190},
       "Frostlight Screensaver lets snow fall in front of your own desktop. Choose the number of flakes, their "
       "picture and size, the wind and a picture or a line of text of your own.\n\nThe product's home page has "
       "news, updates and help: use the first button under this panel to visit it."},
  };
  return entries;
}

// A picture of one colour with a darker frame, so that a cut edge shows.
Picture Swatch(int size, std::uint32_t colour) {
  // Holds size * size pixels, all in the fill colour; the product is taken in size_t before the
  // vector is sized, so 16 gives 256 pixels.
  Picture picture{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, colour), false};
  // Each i paints one pixel in the top row, the bottom row, the left column and the right column,
  // so the corners are written twice; for size 16 the frame covers 16 * 4 - 4 = 60 pixels.
  for (int i = 0; i < size; ++i) {
    picture.At(i, 0) = picture.At(i, size - 1) = picture.At(0, i) = picture.At(size - 1, i) = 0xFF203040;
  }
  return picture;
}

}  // namespace

// Copies only the control part of each table row, once, into a static list kept in table order.
const std::vector<GalleryControl>& GalleryControls() {
  static const std::vector<GalleryControl> controls = [] {
    std::vector<GalleryControl> list;
    for (const Entry& entry : Entries()) list.push_back(entry.control);
    return list;
  }();
  return controls;
}

// The six tab pages in tab order, so tab panel state i selects entry i here: state 1 is
// kBackground, the page the track bar test opens.
const std::vector<int>& GalleryPages() {
  static const std::vector<int> pages = {kGeneral, kBackground, kForeground, kSnowflakes, kWind, kAbout};
  return pages;
}

// Returns false at the first window or control that fails, leaving what was already made. The
// pictures are registered first so that image controls find them. The test fixture calls this
// again in every SetUp, after the previous TearDown has closed the window.
bool BuildGallery(Windows& windows) {
  Images().RegisterPicture(kThumb, Swatch(50, 0xFF80B0E0));
  Images().RegisterPicture(kIcon, Swatch(16, 0xFFE0A040));
  WindowPlan window;
  window.id = kGalleryWindow;
  window.title = "Frostlight Screensaver 2.0";
  window.clientWidth = 530;
  window.clientHeight = 330;
  window.shown = true;
  if (!windows.OpenWindow(window)) return false;
  for (const Entry& entry : Entries()) {
    ControlPlan plan;
    plan.id = entry.control.id;
    plan.kind = entry.control.kind;
    plan.parent = entry.control.page;
    // A page of 0 puts the control on the window itself; any other value names the tab panel or
    // page it is placed on.
    plan.parentIsControl = entry.control.page != 0;
    plan.rect = entry.rect;
    plan.image = entry.image;
    plan.minimum = entry.minimum;
    plan.maximum = entry.maximum;
    plan.ticks = entry.ticks;
    plan.groupStart = entry.groupStart;
    // Image buttons show their caption only as a tooltip, and a combo box uses it as an entry, so
    // neither of them gets a caption.
    const bool tooltip = plan.kind == ControlKind::ImageButton;
    const bool listed = plan.kind == ControlKind::ComboBox;
    if (tooltip) {
      plan.tooltip = entry.caption;
    } else if (!listed) {
      plan.caption = entry.caption;
    }
    if (!windows.AddControl(kGalleryWindow, plan)) return false;
    // The caption becomes the combo box's only entry and is selected with state 0; control 4
    // therefore has one entry, and SetState(4, 3) later selects none.
    if (listed) {
      windows.AddEntry(kGalleryWindow, plan.id, entry.caption);
      windows.SetState(kGalleryWindow, plan.id, 0);
    }
  }
  // The widest value the spin box shows.
  windows.SetState(kGalleryWindow, 7, 2000);
  // The spin box keeps its value and its text apart, so both have to be set for it to show 2000.
  windows.SetText(kGalleryWindow, 7, "2000");
  windows.SetText(kGalleryWindow, 28, "/usr/share/frostlight/data/images/fullmoon.jpg");
  // Sample states inside each control's range: check box 31 on, option 45 selected, and track bars
  // 46 (1 to 8) at 7 and 52 (5 to 50) at 17.
  windows.SetState(kGalleryWindow, 31, 1);
  windows.SetState(kGalleryWindow, 45, 1);
  windows.SetState(kGalleryWindow, 46, 7);
  windows.SetState(kGalleryWindow, 52, 17);
  return true;
}

}  // namespace fl::test
