#pragma once
// A settings-sized window holding one control of every kind at the smallest
// rectangles the program's windows use, with their longest English captions.
#include <vector>

#include "platform/Windows.h"

namespace fl::test {

inline constexpr int kGalleryWindow = 7;

struct GalleryControl {
  int id;
  ControlKind kind;
  int page;  // the tab page it sits on, 0 for the client area
};

// Registers the gallery's pictures, opens the window (shown) and adds every
// control; false when the window cannot be made.
bool BuildGallery(Windows& windows);
// Every control of the gallery, in creation order.
const std::vector<GalleryControl>& GalleryControls();
// The tab page ids, in order, and the tab panel's id.
const std::vector<int>& GalleryPages();
inline constexpr int kGalleryTabs = 1;

}  // namespace fl::test
