// Every control kind keeps to the rectangle it is given: the toolkit's theme
// must neither make a control larger (GTK then allocates past the rectangle,
// over its neighbours) nor ask for more room than the rectangle has (a caption,
// value or arrow would be cut).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/wx/WxWindows.h"
#include "tests/platform/wx/ControlGallery.h"
#include "tests/platform/wx/WxTestDisplay.h"

namespace fl::test {
namespace {

std::string Describe(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// Kinds whose whole caption or selected entry must show on one line; a text
// field scrolls and a track bar scales instead.
bool ShowsWholeCaption(ControlKind kind) {
  switch (kind) {
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
    case ControlKind::Frame:
    case ControlKind::TabPanel:
      return true;
    default:
      return false;
  }
}

TEST(ControlFit, EveryKindKeepsToItsRectangle) {
  WxWindows& windows = TestWindows();
  ASSERT_TRUE(BuildGallery(windows));
  const std::vector<int>& pages = GalleryPages();
  for (std::size_t page = 0; page < pages.size(); ++page) {
    // Only the current page is laid out.
    windows.SetState(kGalleryWindow, kGalleryTabs, static_cast<int>(page));
    windows.Settle(300);
    for (const GalleryControl& control : GalleryControls()) {
      if (control.kind == ControlKind::TabPage) continue;
      if (control.page != 0 && control.page != pages[page]) continue;
      const std::vector<WxWindows::WidgetFit> fits = windows.Fit(kGalleryWindow, control.id);
      ASSERT_FALSE(fits.empty()) << "control " << control.id << " was not measured";
      for (const WxWindows::WidgetFit& fit : fits) {
        const Rect& given = fit.given;
        const Rect& got = fit.allocated;
        const std::string where = "control " + std::to_string(control.id) + " given " + Describe(given) +
                                  " allocated " + Describe(got) + " minimum " + std::to_string(fit.minimumWidth) +
                                  "x" + std::to_string(fit.minimumHeight);
        EXPECT_TRUE(got.x >= given.x && got.y >= given.y && got.x + got.width <= given.x + given.width &&
                    got.y + got.height <= given.y + given.height)
            << where << ": leaves its rectangle";
        EXPECT_LE(fit.minimumWidth, got.width) << where << ": needs more width";
        EXPECT_LE(fit.minimumHeight, got.height) << where << ": needs more height";
        if (ShowsWholeCaption(control.kind)) {
          EXPECT_LE(fit.naturalWidth, got.width) << where << ": caption cut (natural width " << fit.naturalWidth << ")";
        }
      }
    }
  }
  windows.CloseWindow(kGalleryWindow);
}

}  // namespace
}  // namespace fl::test
