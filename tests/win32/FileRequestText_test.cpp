#include "platform/win32/ui/FileRequestText.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

TEST(OpenFileFilter, LabelAndMasksEndWithTwoNuls) {
  FileRequest request;
  request.filterLabel = "Image File (*.jpg;*.png)";
  request.masks = "*.jpg;*.png";
  const std::wstring filter = OpenFileFilter(request);
  EXPECT_EQ(filter, std::wstring(L"Image File (*.jpg;*.png)\0*.jpg;*.png\0\0", 38));
}

TEST(OpenFileFilter, MissingPartsStillGiveOneUsableFilter) {
  FileRequest none;
  EXPECT_EQ(OpenFileFilter(none), std::wstring(L"*.*\0*.*\0\0", 9));
  FileRequest masksOnly;
  masksOnly.masks = "*.png";
  EXPECT_EQ(OpenFileFilter(masksOnly), std::wstring(L"*.png\0*.png\0\0", 13));
}

TEST(StartOf, SplitsWhateverSeparatorTheNameStillHolds) {
  struct Case {
    const char* folder;
    const char* name;
    const wchar_t* wantFolder;
    const wchar_t* wantName;
  };
  const Case cases[] = {
      {"", "C:\\Pictures\\moon.jpg", L"C:\\Pictures\\", L"moon.jpg"},
      {"C:/Pictures/", "moon.jpg", L"C:\\Pictures\\", L"moon.jpg"},
      {"", "moon.jpg", L"", L"moon.jpg"},
      {"", "C:\\Pictures\\", L"C:\\Pictures\\", L""},
      {"D:\\Given\\", "C:\\Other\\moon.jpg", L"D:\\Given\\", L"moon.jpg"},
      {"", "", L"", L""},
  };
  for (const Case& c : cases) {
    FileRequest request;
    request.startFolder = c.folder;
    request.proposedName = c.name;
    const FileStart start = StartOf(request);
    EXPECT_EQ(start.folder, c.wantFolder) << c.folder << " | " << c.name;
    EXPECT_EQ(start.name, c.wantName) << c.folder << " | " << c.name;
  }
}

TEST(StartOf, KeepsTextBeyondAscii) {
  FileRequest request;
  request.proposedName = "C:\\Bilder\\Schnee \xC3\xBC.png";
  const FileStart start = StartOf(request);
  EXPECT_EQ(start.folder, L"C:\\Bilder\\");
  EXPECT_EQ(start.name, L"Schnee \u00FC.png");
}

}  // namespace
}  // namespace fl
