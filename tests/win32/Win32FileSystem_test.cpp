/*
 * Checks the UTF-8 and UTF-16 conversions and the Win32 file system against real files. Each test
 * gets a fresh temporary folder from the fixture, so counting the folder's names shows whether a
 * save left anything behind.
 */
#include "platform/win32/system/Win32FileSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/system/Win32Text.h"
#include "tests/fakes/TempFolder.h"

namespace fl {
namespace {

TEST(Win32Text, RoundTripsEveryPlaneAndRepairsDamage) {
  const std::string text = "Fr\xC3\xB6st \xE2\x9D\x84 \xF0\x9F\x8C\xA8";  // Latin, BMP symbol, beyond the BMP
  EXPECT_EQ(Narrow(Widen(text)), text);
  EXPECT_EQ(Widen("\xC3\xB6"), L"\u00F6");
  // A byte that cannot start a UTF-8 sequence becomes one replacement character, and the letters
  // around it are kept.
  EXPECT_EQ(Widen("a\xFF" "b"), L"a\uFFFDb");
  EXPECT_EQ(Narrow(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(Widen(""), L"");
}

class Win32FileSystemTest : public testing::Test {
 protected:
  std::string In(const std::string& name) const { return folder_.path() + "\\" + name; }
  test::TempFolder folder_;
  Win32FileSystem files_;
};

TEST_F(Win32FileSystemTest, ReplacesAtomicallyUnderUnicodeNamesAndLeavesNoTemporary) {
  const std::string path = In("K\xC3\xA4lte.ini");
  ASSERT_TRUE(files_.ReplaceFileAtomically(path, "first"));
  ASSERT_TRUE(files_.ReplaceFileAtomically(path, "second"));
  EXPECT_EQ(files_.ReadFile(path, 100), "second");
  EXPECT_EQ(files_.Kind(path), PathKind::File);
  EXPECT_EQ(files_.Kind(folder_.path() + "\\"), PathKind::Folder);
  // One name only: the second replacement leaves no temporary beside the file.
  EXPECT_EQ(folder_.Names().size(), 1u);
  EXPECT_EQ(files_.ReadFile(path, 3), "sec") << "only as far as the limit";
}

TEST_F(Win32FileSystemTest, AFailedReplacementKeepsTheOldFileAndSaysWhy) {
  std::string failure;
  // The parent folder does not exist, so the write cannot start; the failure text must still be
  // filled in.
  EXPECT_FALSE(files_.ReplaceFileAtomically(In("missing\\config.ini"), "x", &failure));
  EXPECT_FALSE(failure.empty());
  ASSERT_TRUE(files_.MakeFolder(In("taken")));
  EXPECT_FALSE(files_.ReplaceFileAtomically(In("taken"), "x", &failure)) << "a folder is never replaced";
  EXPECT_EQ(files_.Kind(In("taken")), PathKind::Folder);
  // Only the folder "taken" is left: a refused replacement leaves no temporary either.
  EXPECT_EQ(folder_.Names().size(), 1u);
}

TEST_F(Win32FileSystemTest, RemovesOnlyItsOwnLeftoverTemporaries) {
  // The user's own copies beside the file look like the temporaries of older
  // saves and stay; so does a folder that carries a temporary's name.
  const std::set<std::string> kept = {"config.ini",        "config.ini.backup", "config.ini.old123",
                                      "config.ini.Ab12cD", ".config.ini.frostlight-save-abc",
                                      ".config.ini.frostlight-save-Ab12cD.x"};
  for (const std::string& name : kept) ASSERT_TRUE(files_.WriteFile(In(name), "x")) << name;
  // Of the files written here, only this one is removed. Each kept name differs from it by a
  // shorter suffix, a trailing extension or a missing leading dot.
  ASSERT_TRUE(files_.WriteFile(In(".config.ini.frostlight-save-Ab12cD"), "x"));
  ASSERT_TRUE(files_.MakeFolder(In(".config.ini.frostlight-save-Zz99zZ")));
  files_.RemoveLeftoverTemporaries(In("config.ini"));
  std::set<std::string> expected = kept;
  expected.insert(".config.ini.frostlight-save-Zz99zZ");
  EXPECT_EQ(folder_.Names(), expected);
}

TEST_F(Win32FileSystemTest, FoldersFilesAndTheProgramsOwnPlaces) {
  EXPECT_TRUE(files_.MakeFolder(In("a")));
  // A trailing separator names the same folder, which already exists and is accepted.
  EXPECT_TRUE(files_.MakeFolder(In("a\\")));
  EXPECT_FALSE(files_.MakeFolder(In("none\\b")));
  // Removing a file that is not there counts as success.
  EXPECT_TRUE(files_.RemoveFile(In("never-there")));
  EXPECT_EQ(files_.Kind(""), PathKind::None);
  EXPECT_NE(files_.ProgramPath().find("win32_tests"), std::string::npos);
  EXPECT_EQ(files_.Kind(files_.UserDataFolder()), PathKind::Folder);
  EXPECT_EQ(files_.Separator(), '\\');
}

}  // namespace
}  // namespace fl
