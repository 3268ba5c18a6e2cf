/*
 * Checks the config-file side of the settings store through the fake services: the exact bytes a
 * save writes, how a load reads names, numbers, texts, line ends and encodings, and how loads and
 * saves handle missing, edited, oversized or unwritable files. Each test sets the global Settings
 * record or the fake file first, then calls SetDefaultSettings, LoadSettings or SaveSettings. It
 * reads the result back through ConfigFile.
 */
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>

#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "tests/settings/FakeServicesFixture.h"

namespace fl::test {
namespace {

// Ends every line with CR LF, the last one included; the leading "" in kDefaultFile therefore
// becomes the blank line right after the byte order mark.
std::string CrLfLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// What a save of the defaults writes with the fixture's program path, desktop
// mode and clock.
const std::string kDefaultFile = "\xEF\xBB\xBF" + CrLfLines({
    "",
    "[General]",
    "Language = en",
    "Update Range = 2",
    "Update Date = 1796985000",
    "Path = /opt/frostlight/",
    "; ",
    "[Window]",
    "Width = 530",
    "Height = 330",
    "X = 200",
    "Y = 200",
    "; ",
    "[Screensaver]",
    "videow = 1920",
    "videoh = 1080",
    "videod = 32",
    "flakes = 500",
    "exiton = 0",
    "exitontimer = 30",
    "exitonsleep = 30",
    "background = 1",
    "backgroundimage = /opt/frostlight/data/images/fullmoon.jpg",
    "blankr = 0",
    "blankg = 0",
    "blankb = 0",
    "foreground = 0",
    "foregroundimage = /opt/frostlight/data/foreground/happynewyear.bmp",
    "foregroundimagex = 150",
    "foregroundimagey = 50",
    "foregroundtxt = 0",
    "foregroundtext = ",
    "foregroundtextx = 290",
    "foregroundtexty = 10",
    "flaketype = 7",
    "customflaketype = 0",
    "customflakeimage = /opt/frostlight/data/snowflakes/myflake2.png",
    "flakesize = 17",
    "wind = 3",
    "speed = 3",
    "; ",
});

class SettingsFile : public FakeServicesTest {
 protected:
  // Captures what SetDefaultSettings produces, then clears the global record, so a following load
  // must supply every default itself and cannot inherit them.
  SettingsRecord Defaults() {
    SetDefaultSettings();
    SettingsRecord defaults = Settings;
    Settings = SettingsRecord{};
    return defaults;
  }
  // Replaces the fake config file with exactly these bytes, so no case sees a file left over from
  // an earlier one; returns a copy of the loaded global record.
  SettingsRecord LoadFrom(const std::string& bytes) {
    files.files[kConfigPath] = bytes;
    LoadSettings();
    return Settings;
  }
};

TEST_F(SettingsFile, SavingTheDefaultsWritesTheWholeFileByteForByte) {
  SetDefaultSettings();
  SaveSettings();
  // The whole file is compared byte for byte, which pins the byte order mark, the CR LF ends, the
  // "key = value" spacing, the "; " line that closes each group and the field order.
  EXPECT_EQ(ConfigFile(), kDefaultFile);
  // A second save of the same record gives the same bytes.
  SaveSettings();
  EXPECT_EQ(ConfigFile(), kDefaultFile);
}

TEST_F(SettingsFile, MissingOrEmptyFileGivesTheDefaultsAndCreatesNothing) {
  const SettingsRecord defaults = Defaults();
  LoadSettings();
  EXPECT_EQ(Settings, defaults);
  EXPECT_EQ(ConfigFile(), "<none>");

  EXPECT_EQ(LoadFrom(""), defaults);
  // A file holding only the byte order mark, or only line ends of mixed kinds, loads like an empty
  // one.
  EXPECT_EQ(LoadFrom("\xEF\xBB\xBF"), defaults);
  EXPECT_EQ(LoadFrom("\r\n\n\r"), defaults);
}

TEST_F(SettingsFile, LoadingAFileItWroteGivesTheSameRecordBack) {
  SettingsRecord custom = Defaults();
  // These values are hard cases for a round trip: a negative date, extreme numbers, 8-bit fields
  // at the ends of a signed byte, and texts containing "=", ";" and UTF-8. All of them must
  // survive being written as "key = value".
  custom.Language = "de";
  custom.UpdateDate = -1;
  custom.Path = "/srv/snow/";
  custom.X = -300;
  custom.flakes = 2000;
  custom.exiton = -56;
  custom.background = 3;
  custom.backgroundimage = "/pics/a = b; c.jpg";
  custom.blankr = 255;
  custom.foregroundtext = "Fr\xC3\xB6hliche Weihnachten = 100% ;-)";
  custom.flaketype = -128;
  custom.wind = 127;
  custom.speed = std::numeric_limits<std::int32_t>::min();
  Settings = custom;
  SaveSettings();
  Settings = SettingsRecord{};
  LoadSettings();
  EXPECT_EQ(Settings, custom);
}

TEST_F(SettingsFile, LoadingReadsValuesAsTheFileFormatDefinesThem) {
  const SettingsRecord defaults = Defaults();
  // Each case pairs a file text with a check on the record loaded from it; the loop also asserts
  // that loading left the file untouched.
  const struct {
    const char* name;
    std::string file;
    std::function<void(const SettingsRecord&)> check;
  } cases[] = {
      {"group and key ignore letter case", "[SCREENSAVER]\r\nFLAKES=100\r\n",
       [](const SettingsRecord& s) { EXPECT_EQ(s.flakes, 100); }},
      {"8-bit fields keep the low byte", "[Screensaver]\r\nflaketype=300\r\nwind=200\r\nexiton=-1\r\n",
       [](const SettingsRecord& s) {
         // 300 is 256 + 44, so its low byte is 44; 200 read as a signed byte is 200 - 256 = -56.
         EXPECT_EQ(s.flaketype, 44);
         EXPECT_EQ(s.wind, -56);
         EXPECT_EQ(s.exiton, -1);
       }},
      {"an empty value is not a missing key", "[Screensaver]\r\nflakes =\r\nspeed\r\nbackgroundimage=\r\n",
       [](const SettingsRecord& s) {
         // "flakes =" and the bare key "speed" with no "=" both count as present with an empty
         // value, which reads as 0, not as the defaults 500 and 3.
         EXPECT_EQ(s.flakes, 0);
         EXPECT_EQ(s.speed, 0);
         EXPECT_EQ(s.backgroundimage, "");
       }},
      {"numbers are their leading digits", "[Screensaver]\r\nflakes= 250 flakes\r\nspeed=fast\r\nwind=+2x\r\n",
       [](const SettingsRecord& s) {
         // " 250 flakes" skips the blank and stops at the first non-digit, "fast" has no digits
         // and gives 0, and a leading plus sign is accepted.
         EXPECT_EQ(s.flakes, 250);
         EXPECT_EQ(s.speed, 0);
         EXPECT_EQ(s.wind, 2);
       }},
      {"numbers beyond 32 bits saturate",
       "[Screensaver]\r\nflakes=99999999999999999999\r\nspeed=-99999999999\r\nexiton=4294967340\r\n",
       [](const SettingsRecord& s) {
         EXPECT_EQ(s.flakes, std::numeric_limits<std::int32_t>::max());
         EXPECT_EQ(s.speed, std::numeric_limits<std::int32_t>::min());
         // Saturation happens before the low-byte cut; wrapping 4294967340 modulo 2^32 would have
         // given 44.
         EXPECT_EQ(s.exiton, -1);  // the low byte of INT32_MAX
       }},
      {"texts lose outer blanks and tabs", "[Screensaver]\r\nforegroundtext =  \t Merry Christmas \t \r\n",
       [](const SettingsRecord& s) { EXPECT_EQ(s.foregroundtext, "Merry Christmas"); }},
      {"a value runs from the first = to the line end", "[Screensaver]\r\nbackgroundimage = /p/a=b;c.jpg ; x\r\n",
       [](const SettingsRecord& s) { EXPECT_EQ(s.backgroundimage, "/p/a=b;c.jpg ; x"); }},
      {"a file without byte order mark is Latin-1", "[Screensaver]\r\nforegroundtext=Caf\xE9\r\n",
       [](const SettingsRecord& s) { EXPECT_EQ(s.foregroundtext, "Caf\xC3\xA9"); }},
      {"a file with byte order mark is UTF-8", "\xEF\xBB\xBF[Screensaver]\r\nforegroundtext=Caf\xC3\xA9\r\n",
       [](const SettingsRecord& s) { EXPECT_EQ(s.foregroundtext, "Caf\xC3\xA9"); }},
      {"only the first group of a name is read",
       "[Screensaver]\r\nflakes=100\r\n[Other]\r\n[Screensaver]\r\nflakes=7\r\nspeed=9\r\n",
       [](const SettingsRecord& s) {
         // The second [Screensaver] group is skipped as a whole, so flakes=7 is ignored and speed
         // keeps its default 3 instead of taking 9.
         EXPECT_EQ(s.flakes, 100);
         EXPECT_EQ(s.speed, 3);
       }},
      {"only the first key of a name is read", "[Screensaver]\r\nflakes=100\r\nFlakes=7\r\n",
       [](const SettingsRecord& s) { EXPECT_EQ(s.flakes, 100); }},
      {"keys before the first heading belong to no group", "flakes=100\r\n[Screensaver]\r\n",
       [](const SettingsRecord& s) { EXPECT_EQ(s.flakes, 500); }},
      {"comments, indentation and text after ] are no entries",
       "  ; flakes=1\r\n\t[Screensaver] ; note\r\n ;flakes=2\r\n   flakes\t= 42\r\n",
       [](const SettingsRecord& s) { EXPECT_EQ(s.flakes, 42); }},
      {"a Path from the file moves the default pictures", "[General]\r\nPath=/srv/snow/\r\n",
       [](const SettingsRecord& s) {
         // The file names no image fields, so their defaults are rebuilt under the loaded Path and
         // not left under the program folder.
         EXPECT_EQ(s.Path, "/srv/snow/");
         EXPECT_EQ(s.backgroundimage, "/srv/snow/data/images/fullmoon.jpg");
         EXPECT_EQ(s.foregroundimage, "/srv/snow/data/foreground/happynewyear.bmp");
         EXPECT_EQ(s.customflakeimage, "/srv/snow/data/snowflakes/myflake2.png");
       }},
      {"an empty Path is derived from the program", "[General]\r\nPath=\r\n",
       [](const SettingsRecord& s) { EXPECT_EQ(s.Path, "/opt/frostlight/"); }},
  };
  // SCOPED_TRACE tags each failure with the case name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsRecord loaded = LoadFrom(c.file);
    c.check(loaded);
    EXPECT_EQ(ConfigFile(), c.file) << "loading must not write";
  }
  // Fields the files do not name keep their defaults.
  SettingsRecord expected = defaults;
  expected.flakes = 100;
  EXPECT_EQ(LoadFrom("[SCREENSAVER]\r\nFLAKES=100\r\n"), expected);
}

TEST_F(SettingsFile, LineEndsOfAnyKindReadTheSame) {
  const std::string crlf = "[General]\r\nPath=/srv/\r\n\r\n[Screensaver]\r\nflakes=123\r\nforegroundtext=Hi\r\n";
  const SettingsRecord expected = LoadFrom(crlf);
  EXPECT_EQ(expected.flakes, 123);
  // Each variant uses a single kind of line end; "\n\r\n\n" also inserts blank lines of mixed
  // kinds after every line, and that must not change what is read.
  for (const char* end : {"\n", "\r", "\n\r\n\n"}) {
    std::string other;
    // Each CR is dropped and each LF is replaced by the chosen end, so every "\r\n" pair becomes
    // one end.
    for (char c : crlf) {
      if (c == '\n') other += end;
      if (c != '\r' && c != '\n') other += c;
    }
    EXPECT_EQ(LoadFrom(other), expected) << "line end " << testing::PrintToString(end);
  }
  EXPECT_EQ(LoadFrom("[Screensaver]\nflakes=9").flakes, 9) << "no line end after the last line";
}

TEST_F(SettingsFile, SavingDropsWhatTheStoreDoesNotKnow) {
  // A default file with hand-made additions: comments, blank lines, an unknown
  // key and group, odd spacing and letter case.
  std::string edited = kDefaultFile;
  // Inserts, before [Window], a comment, two blank lines and an unknown group [Mine] with its own
  // key.
  edited.insert(edited.find("[Window]"), "; my own note\r\n\r\n\r\n[Mine]\r\nsecret = 1\r\n");
  // Replaces the 12 characters of "flakes = 500" with an indented, upper-case, tab-spaced form of
  // the same key and value.
  edited.replace(edited.find("flakes = 500"), 12, "  FLAKES\t=500");
  // Lands after the last heading, so this unknown key sits inside [Screensaver].
  edited += "unknown = 5\r\n";
  LoadFrom(edited);
  SaveSettings();
  // The save rebuilds the file from the record alone, so none of the additions survive and the
  // bytes equal a fresh save of the defaults.
  EXPECT_EQ(ConfigFile(), kDefaultFile);
}

TEST_F(SettingsFile, ALatin1FileIsSavedAsUtf8WithByteOrderMark) {
  LoadFrom("[Screensaver]\r\nforegroundtext=Caf\xE9\r\n");
  SaveSettings();
  const std::string saved = ConfigFile();
  // The first five bytes are the three bytes of the byte order mark plus the CR LF of the leading
  // blank line.
  EXPECT_EQ(saved.substr(0, 5), "\xEF\xBB\xBF\r\n");
  // The Latin-1 byte read from the old file is held in its two-byte UTF-8 form and written that
  // way.
  EXPECT_NE(saved.find("\r\nforegroundtext = Caf\xC3\xA9\r\n"), std::string::npos);
  EXPECT_EQ(LoadFrom(saved).foregroundtext, "Caf\xC3\xA9");
}

TEST_F(SettingsFile, ALineBreakInATextCannotAddEntriesToTheFile) {
  SetDefaultSettings();
  // Holds a CR LF pair and a lone LF, each followed by text that would form a heading or an entry
  // if it began a line.
  Settings.foregroundtext = "Snow\r\n[Screensaver]\nflakes = 1";
  SaveSettings();
  const SettingsRecord reloaded = LoadFrom(ConfigFile());
  EXPECT_EQ(reloaded.flakes, 500);
  // Saving replaced each CR and each LF with a space, so "\r\n" became two spaces and "\n" became
  // one.
  EXPECT_EQ(reloaded.foregroundtext, "Snow  [Screensaver] flakes = 1");
}

// A file grown past what is read (a pasted log, say) keeps the settings at its
// top, and the next save keeps them too; a line cut at the limit counts for
// nothing rather than for a shortened value.
TEST_F(SettingsFile, AFileLongerThanIsReadKeepsTheKeysBeforeTheLimit) {
  const std::string top = "[Screensaver]\r\nflakes=321\r\nspeed=7\r\n";
  std::string filler;
  while (top.size() + filler.size() < IniFile::kMaxFileSize) filler += "; padding padding padding\r\n";
  // wind = 2 stands where the limit cuts it to "wind = ".
  std::string edge = top + filler;
  // Cuts the padding just short of the limit before appending lines that cross it: "wind = 2" is
  // cut by the limit and foregroundtext lies wholly beyond it.
  edge.resize(IniFile::kMaxFileSize - 7);
  edge += "\r\nwind = 2\r\nforegroundtext=beyond\r\n";

  const SettingsRecord loaded = LoadFrom(edge);
  EXPECT_EQ(loaded.flakes, 321);
  EXPECT_EQ(loaded.speed, 7);
  // Reading the cut line as an empty value would have given 0, as in the empty-value case.
  EXPECT_EQ(loaded.wind, Defaults().wind) << "the cut line is not read as \"wind = \"";
  EXPECT_EQ(loaded.foregroundtext, Defaults().foregroundtext);
  Settings = loaded;
  // SaveSettings returns whether the write succeeded; if it failed, the reload below would only
  // read the oversized file again.
  ASSERT_TRUE(SaveSettings());
  // The saved file is short, so reloading it gives the same record, defaults for the keys past the
  // limit included.
  EXPECT_EQ(LoadFrom(ConfigFile()), loaded);
}

// Silent towards the user, but the caller learns of it: "-i" must not report
// a failure as success.
TEST_F(SettingsFile, AFailedSaveIsSilentAndKeepsFileAndRecord) {
  files.files[kConfigPath] = "[Screensaver]\r\nflakes=100\r\n";
  LoadSettings();
  Settings.flakes = 900;
  const SettingsRecord before = Settings;
  // With writes failing, SaveSettings returns false and puts the failure's text into the given
  // string.
  files.failWrites = true;
  std::string failure;
  EXPECT_FALSE(SaveSettings(&failure));
  EXPECT_EQ(failure, "No space left on device");
  EXPECT_EQ(ConfigFile(), "[Screensaver]\r\nflakes=100\r\n");
  EXPECT_EQ(Settings, before);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace fl::test
