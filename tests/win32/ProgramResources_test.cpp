// The resources of the built frostlight.scr, read back through the calls the
// system's own lists use: the Screen Saver list's name, Explorer's icon and
// the Details tab's version information.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace fl {
namespace {

#pragma pack(push, 2)
// The 2-byte packing keeps the layout of a group icon resource. Each entry is 14 bytes (four
// BYTEs, two WORDs, a DWORD, a WORD), and the header's entries start at offset 6 after its three
// WORDs. Default alignment would pad the header to 8 and each entry to 16.
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
struct GroupIconHeader {
  WORD reserved, type, count;
  // Declared with one element, but the resource holds count entries in a row, which the loop
  // reaches by indexing past it.
  GroupIconEntry entries[1];
};
#pragma pack(pop)

// The program beside the test folders: build-win/frostlight.scr.
std::wstring ProgramFile() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  // Each erase cuts from the last separator on, so three of them strip the executable's name and
  // two folders: build-win\a\b\tests.exe becomes build-win.
  for (int level = 0; level < 3; ++level) path.erase(path.find_last_of(L"\\/"));
  return path + L"\\frostlight.scr";
}

class ProgramResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data-file flags map the resources without running any of the program's code. A fatal
    // failure here skips the test body, and TearDown frees the module only if it loaded.
    module_ = LoadLibraryExW(file_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "no program at " << std::string(file_.begin(), file_.end());
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }

  const std::wstring file_ = ProgramFile();
  HMODULE module_ = nullptr;
};

TEST_F(ProgramResources, StringOneIsTheDisplayName) {
  wchar_t name[64] = {};
  // LoadStringW returns the number of characters copied, or 0 when string 1 is absent, and
  // truncates to fit the 64-character buffer.
  ASSERT_GT(LoadStringW(module_, 1, name, 64), 0);
  EXPECT_STREQ(name, L"Frostlight Screensaver");
}

TEST_F(ProgramResources, VersionInformationNamesProductVersionAndMaker) {
  const DWORD size = GetFileVersionInfoSizeW(file_.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  // Sized by GetFileVersionInfoSizeW so the whole block fits; the pointers VerQueryValueW returns
  // point into it, so it must outlive them.
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(file_.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG(0, 2) puts 2 in the high word and 0 in the low one, that is version 2.0, leaving the
  // last two parts unchecked.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 2));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 2));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  // The strings under the language the block announces, as Explorer finds them.
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                             &length));
  // The translation is pairs of WORDs, language then code page, and length counts bytes, so 4
  // means at least one pair; only the first pair is used.
  ASSERT_GE(length, 4u);
  wchar_t table[64];
  // Each WORD becomes four lowercase hex digits, so 0x0409 and 0x04B0 name the table 040904b0.
  swprintf(table, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  const struct {
    const wchar_t* key;
    const wchar_t* value;
  } strings[] = {
      {L"ProductName", L"Frostlight Screensaver"}, {L"FileDescription", L"Frostlight Screensaver"},
      {L"CompanyName", L"Larkmoor"},               {L"ProductVersion", L"2.0"},
      {L"FileVersion", L"2.0"},                    {L"OriginalFilename", L"frostlight.scr"},
  };
  for (const auto& s : strings) {
    wchar_t* value = nullptr;
    const std::wstring path = std::wstring(table) + s.key;
    ASSERT_TRUE(VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
        << std::string(path.begin(), path.end());
    EXPECT_STREQ(value, s.value);
  }
}

// Every size from 16 to 256 has a frame of its own, in full colour, and loads.
TEST_F(ProgramResources, IconHasAFrameOfItsOwnAtEverySize) {
  HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(found, nullptr);
  auto* group = static_cast<GroupIconHeader*>(LockResource(LoadResource(module_, found)));
  ASSERT_NE(group, nullptr);
  std::set<int> sides;
  for (int i = 0; i < group->count; ++i) {
    const GroupIconEntry& entry = group->entries[i];
    EXPECT_EQ(entry.width, entry.height);
    EXPECT_EQ(entry.bitCount, 32) << "entry " << i;
    // A BYTE holds at most 255, so the format stores a 256-pixel side as 0.
    sides.insert(entry.width == 0 ? 256 : entry.width);
  }
  EXPECT_EQ(sides, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 128, 256}));

  for (int side : sides) {
    // Returns the id of the RT_ICON frame that the group lists as the best match for side.
    const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(group), TRUE, side, side, LR_DEFAULTCOLOR);
    HRSRC frame = FindResourceW(module_, MAKEINTRESOURCEW(id), RT_ICON);
    ASSERT_NE(frame, nullptr) << side;
    HICON icon = CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(module_, frame))),
                                          SizeofResource(module_, frame), TRUE, 0x00030000, side, side,
                                          LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << side;
    ICONINFO info{};
    // GetIconInfo makes colour and mask bitmaps that the caller owns, hence the two DeleteObject
    // calls below.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    // A frame drawn at its own size has a colour bitmap exactly side pixels wide.
    EXPECT_EQ(colour.bmWidth, side);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }

  // What Explorer shows for the file.
  HICON large = nullptr, small = nullptr;
  // Index 0 with a count of 1 fetches the first icon at both the system's large and small sizes.
  ExtractIconExW(file_.c_str(), 0, &large, &small, 1);
  EXPECT_NE(large, nullptr);
  EXPECT_NE(small, nullptr);
  if (large) DestroyIcon(large);
  if (small) DestroyIcon(small);
}

}  // namespace
}  // namespace fl
