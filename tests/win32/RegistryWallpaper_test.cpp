/*
 * Checks RegistryWallpaper against the live settings of the current user: the style text from the
 * desktop's WallpaperStyle and TileWallpaper values, the wallpaper path as UTF-8, the fall-back to
 * the system's transcoded copy when the chosen file is gone, and the desktop colour. DesktopValues
 * and ChosenWallpaper save what the user had when they are built and write it back when they are
 * destroyed. Each must therefore be constructed before a test changes anything, and must live
 * until its checks are done.
 */
#include "platform/win32/system/RegistryWallpaper.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/win32/system/Win32Text.h"

namespace fl {
namespace {

// The user's desktop values, put back when the test is over.
class DesktopValues {
 public:
  DesktopValues() {
    // Opens the key, creating it when absent, with just the rights that Read and Set need.
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    nullptr, &key_, nullptr);
    // Saved here and written back in the destructor, so the user's values survive whatever the
    // cases set.
    style_ = Read(L"WallpaperStyle");
    tile_ = Read(L"TileWallpaper");
  }
  ~DesktopValues() {
    Set(L"WallpaperStyle", style_);
    Set(L"TileWallpaper", tile_);
    RegCloseKey(key_);
  }
  DesktopValues(const DesktopValues&) = delete;
  DesktopValues& operator=(const DesktopValues&) = delete;

  // An empty optional deletes the value, so a value that was absent before the test is absent
  // again after it.
  void Set(const wchar_t* name, const std::optional<std::wstring>& value) {
    if (!value) {
      RegDeleteValueW(key_, name);
      return;
    }
    // The size counts the terminating null: "10" is written as 3 wide characters, 6 bytes.
    RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                   static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
  }

 private:
  std::optional<std::wstring> Read(const wchar_t* name) {
    wchar_t value[256] = {};
    // One character short of the buffer (510 of 512 bytes), so the zeroed last character stays a
    // terminator even when the stored string has none.
    DWORD bytes = sizeof value - sizeof value[0];
    DWORD type = 0;
    if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) != ERROR_SUCCESS ||
        type != REG_SZ) {
      return std::nullopt;
    }
    return std::wstring(value);
  }

  HKEY key_ = nullptr;
  std::optional<std::wstring> style_;
  std::optional<std::wstring> tile_;
};

TEST(RegistryWallpaper, StyleTextTilesOnlyForStyleZeroOrTileAlone) {
  DesktopValues desktop;
  struct Case {
    std::optional<std::wstring> style;
    std::optional<std::wstring> tile;
    std::string expected;
  } cases[] = {
      {L"0", L"1", "0"},                     // tiled
      {L"0", L"0", "0"},                     // centred: drawn tiled, as on Linux
      {L"2", L"0", "2"},                     // stretched
      {L"10", L"0", "10"},                   // filled: stretched here
      {std::nullopt, L"1", "0"},
      {std::nullopt, std::nullopt, ""},
  };
  // One object serves every case, so StyleText must read the registry anew on each call rather
  // than keep what it saw first.
  RegistryWallpaper wallpaper;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    desktop.Set(L"WallpaperStyle", c.style);
    desktop.Set(L"TileWallpaper", c.tile);
    EXPECT_EQ(wallpaper.StyleText(), c.expected);
  }
}

TEST(RegistryWallpaper, PathIsTheDesktopsWallpaperFile) {
  wchar_t saved[MAX_PATH + 1] = {};
  // The user's wallpaper is saved here to be put back below; the buffer has one spare character
  // past the MAX_PATH passed.
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, saved, 0));
  wchar_t folder[MAX_PATH] = {};
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring file = std::wstring(folder) + L"fl-\u00e9t\u00e9-wallpaper.bmp";
  // The file is created empty; the test checks only the name that Path reports.
  HANDLE created = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(created, INVALID_HANDLE_VALUE);
  CloseHandle(created);

  if (SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(file.c_str()), 0)) {
    // UTF-8 inside: "été" is two bytes a letter.
    const std::string path = RegistryWallpaper().Path();
    EXPECT_NE(path.find("fl-\xC3\xA9t\xC3\xA9-wallpaper.bmp"), std::string::npos) << path;
    // Put back only on this branch, since when the set failed nothing changed.
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, saved, 0);
  } else {
    ADD_FAILURE() << "the wallpaper could not be set";
  }
  DeleteFileW(file.c_str());
}

// The desktop's wallpaper file, put back when the test is over.
class ChosenWallpaper {
 public:
  // Saves the current wallpaper file on construction and sets it again on destruction, however the
  // test ends.
  ChosenWallpaper() { SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, saved_, 0); }
  ~ChosenWallpaper() { SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, saved_, 0); }
  ChosenWallpaper(const ChosenWallpaper&) = delete;
  ChosenWallpaper& operator=(const ChosenWallpaper&) = delete;
  bool Choose(const std::wstring& file) {
    return SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(file.c_str()), 0) != FALSE;
  }

 private:
  wchar_t saved_[MAX_PATH + 1] = {};
};

bool WriteFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // Creates the file, or truncates it to empty, and closes it at once; returns false only when it
  // cannot be created.
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

TEST(RegistryWallpaper, AFileThatWentAwayIsTheSystemsCopyUnlessNoPictureIsChosen) {
  ChosenWallpaper chosen;
  wchar_t appData[MAX_PATH] = {}, temporary[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData), S_OK);
  ASSERT_NE(GetTempPathW(MAX_PATH, temporary), 0u);
  const std::wstring themes = std::wstring(appData) + L"\\Microsoft\\Windows\\Themes";
  const std::wstring copy = themes + L"\\TranscodedWallpaper";
  // The copy must be absent at the start, or the first check could not tell the chosen file from
  // the copy.
  ASSERT_EQ(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES) << "the test prefix holds a copy already";
  // Creates the folder and any missing parents; the result is ignored, so a folder that already
  // exists does no harm.
  SHCreateDirectoryExW(nullptr, themes.c_str(), nullptr);
  const std::wstring gone = std::wstring(temporary) + L"fl-moved-wallpaper.bmp";
  ASSERT_TRUE(WriteFile(gone));
  ASSERT_TRUE(chosen.Choose(gone));
  // Deleting the file after choosing it leaves the setting naming a file that no longer exists.
  DeleteFileW(gone.c_str());
  RegistryWallpaper wallpaper;

  EXPECT_NE(wallpaper.Path().find("fl-moved-wallpaper.bmp"), std::string::npos) << "without a copy: the file chosen";
  ASSERT_TRUE(WriteFile(copy));
  // Once the copy exists it wins over the missing file, and it is given in the form Narrow makes
  // of the wide path.
  EXPECT_EQ(wallpaper.Path(), Narrow(copy));
  // An empty name chooses no picture, which must win over the copy still on disk.
  ASSERT_TRUE(chosen.Choose(L""));
  EXPECT_EQ(wallpaper.Path(), "") << "no picture chosen: the colour, not an old copy";
  DeleteFileW(copy.c_str());
}

TEST(RegistryWallpaper, DesktopColourIsTheSystemColourOpaque) {
  const int element = COLOR_DESKTOP;
  const COLORREF saved = GetSysColor(element);
  const COLORREF teal = RGB(0x20, 0x80, 0x90);
  ASSERT_TRUE(SetSysColors(1, &element, &teal));
  // RGB stores blue highest, giving 0x00908020; DesktopColour orders the bytes alpha, red, green,
  // blue from high to low, with alpha 0xFF, hence 0xFF208090.
  EXPECT_EQ(RegistryWallpaper().DesktopColour(), 0xFF208090u);
  // The system colour is changed for the whole session, so it is put back after the check.
  SetSysColors(1, &element, &saved);
}

}  // namespace
}  // namespace fl
