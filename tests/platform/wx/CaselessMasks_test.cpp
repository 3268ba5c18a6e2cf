// The masks handed to the toolkit's file requester, judged by the toolkit's
// own filter: a name matches in any letter case, and nothing else does.
#include "platform/wx/CaselessMasks.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <sstream>

namespace fl::test {
namespace {

bool Shown(const std::string& masks, const char* name) {
  GtkFileFilter* filter = gtk_file_filter_new();
  g_object_ref_sink(filter);
  std::istringstream each(CaselessMasks(masks));
  for (std::string mask; std::getline(each, mask, ';');) gtk_file_filter_add_pattern(filter, mask.c_str());
  GtkFileFilterInfo info{};
  info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
  info.display_name = name;
  const bool shown = gtk_file_filter_filter(filter, &info);
  g_object_unref(filter);
  return shown;
}

TEST(CaselessMasks, NamesMatchInAnyLetterCase) {
  const struct Case {
    const char* masks;
    const char* name;
    bool shown;
  } cases[] = {
      {"*.jpg", "CAMERA.JPG", true},  {"*.jpg", "camera.jpg", true}, {"*.jpg", "Camera.Jpg", true},
      {"*.jpg;*.png", "A.PNG", true}, {"*.jpg", "camera.jpeg", false}, {"*.jpg", "CAMERA.JPG.txt", false},
      {"*.bmp", "x.bmq", false},      {"*.*", "README", false},        {"*.*", "notes.TXT", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.masks, c.name), c.shown) << c.masks << " " << c.name;
  EXPECT_EQ(CaselessMasks("*.Jp9;é"), "*.[jJ][pP]9;é");
}

}  // namespace
}  // namespace fl::test
