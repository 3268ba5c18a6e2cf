// config.ini <-> Settings. Keys are read and written in one fixed order so that
// files written by any version look alike.
#include <string>

#include "process/Process.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

namespace fl {
namespace {

// Only spaces are stripped, not tabs; text made of spaces alone gives an empty string.
std::string WithoutOuterBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// With no readable file, every field is reset to its default. With a file, each field takes its
// key's value or, when the key is missing, its default. Keys are looked up in the groups General,
// Window and Screensaver.
void LoadSettings() {
  IniFile ini;
  if (!ini.OpenForReading(ConfigPath)) {
    SetDefaultSettings();
    return;
  }
  SettingsRecord& s = Settings;
  // These first defaults have no path, so only Language, Update Range and Update Date are taken
  // from them before Path is known.
  SettingsRecord d = DefaultSettings(std::string());

  ini.SelectGroup("General");
  s.Language = ini.ReadText("Language", d.Language);
  s.UpdateRange = ini.ReadInteger("Update Range", d.UpdateRange);
  s.UpdateDate = ini.ReadInteger("Update Date", d.UpdateDate);
  // A missing or empty Path falls back to the folder derived from the program's location.
  s.Path = ini.ReadText("Path", "");
  if (s.Path.empty()) s.Path = DerivedInstallPath();
  // The picture defaults follow the Path just read, so a moved installation
  // named in the file moves them too.
  d = DefaultSettings(s.Path);

  ini.SelectGroup("Window");
  s.Width = ini.ReadInteger("Width", d.Width);
  s.Height = ini.ReadInteger("Height", d.Height);
  s.X = ini.ReadInteger("X", d.X);
  s.Y = ini.ReadInteger("Y", d.Y);

  ini.SelectGroup("Screensaver");
  s.videow = ini.ReadInteger("videow", d.videow);
  s.videoh = ini.ReadInteger("videoh", d.videoh);
  s.videod = ini.ReadInteger("videod", d.videod);
  s.flakes = ini.ReadInteger("flakes", d.flakes);
  // Only the low 8 bits survive: "exiton = 258" reads as 2, and 300 reads as 44.
  s.exiton = LowByte(ini.ReadInteger("exiton", d.exiton));
  s.exitontimer = ini.ReadInteger("exitontimer", d.exitontimer);
  s.exitonsleep = ini.ReadInteger("exitonsleep", d.exitonsleep);
  s.background = LowByte(ini.ReadInteger("background", d.background));
  s.backgroundimage = ini.ReadText("backgroundimage", d.backgroundimage);
  s.blankr = ini.ReadInteger("blankr", d.blankr);
  s.blankg = ini.ReadInteger("blankg", d.blankg);
  s.blankb = ini.ReadInteger("blankb", d.blankb);
  s.foreground = LowByte(ini.ReadInteger("foreground", d.foreground));
  s.foregroundimage = ini.ReadText("foregroundimage", d.foregroundimage);
  s.foregroundimagex = ini.ReadInteger("foregroundimagex", d.foregroundimagex);
  s.foregroundimagey = ini.ReadInteger("foregroundimagey", d.foregroundimagey);
  s.foregroundtxt = LowByte(ini.ReadInteger("foregroundtxt", d.foregroundtxt));
  s.foregroundtext = WithoutOuterBlanks(ini.ReadText("foregroundtext", d.foregroundtext));
  s.foregroundtextx = ini.ReadInteger("foregroundtextx", d.foregroundtextx);
  s.foregroundtexty = ini.ReadInteger("foregroundtexty", d.foregroundtexty);
  s.flaketype = LowByte(ini.ReadInteger("flaketype", d.flaketype));
  s.customflaketype = LowByte(ini.ReadInteger("customflaketype", d.customflaketype));
  s.customflakeimage = ini.ReadText("customflakeimage", d.customflakeimage);
  s.flakesize = ini.ReadInteger("flakesize", d.flakesize);
  s.wind = LowByte(ini.ReadInteger("wind", d.wind));
  s.speed = ini.ReadInteger("speed", d.speed);

  // Nothing was written to the list, so Close leaves the file untouched.
  ini.Close();
}

// The file is rebuilt from the record alone, so comments and unknown keys in the old file are not
// kept. Groups come out in the order General, Window, Screensaver.
bool SaveSettings(std::string* failure) {
  // The whole file is built in memory and replaces the old one in a single
  // step, so a crash or a full disk mid-save never leaves a cut-short file.
  // A save killed midway leaves its temporary; the single-instance guard means
  // no other save runs now, so any such leftover is stale.
  if (Sys().files) Sys().files->RemoveLeftoverTemporaries(ConfigPath);
  IniFile ini;
  // This fails only without a file system or with an empty ConfigPath.
  if (!ini.CreateForWriting(ConfigPath)) {
    if (failure) *failure = "no file system";
    return false;
  }
  const SettingsRecord& s = Settings;

  // The new list is empty, so each group is pending and its first write appends the heading.
  ini.SelectGroup("General");
  ini.WriteText("Language", s.Language);
  ini.WriteInteger("Update Range", s.UpdateRange);
  ini.WriteInteger("Update Date", s.UpdateDate);
  ini.WriteText("Path", s.Path);
  // The empty comment lands right after the last key, so the group ends with a line "; ".
  ini.WriteComment("");

  ini.SelectGroup("Window");
  ini.WriteInteger("Width", s.Width);
  ini.WriteInteger("Height", s.Height);
  ini.WriteInteger("X", s.X);
  ini.WriteInteger("Y", s.Y);
  ini.WriteComment("");

  ini.SelectGroup("Screensaver");
  ini.WriteInteger("videow", s.videow);
  ini.WriteInteger("videoh", s.videoh);
  ini.WriteInteger("videod", s.videod);
  ini.WriteInteger("flakes", s.flakes);
  // The 8-bit fields widen to int32 and are written as numbers, so -56 is written as "-56".
  ini.WriteInteger("exiton", s.exiton);
  ini.WriteInteger("exitontimer", s.exitontimer);
  ini.WriteInteger("exitonsleep", s.exitonsleep);
  ini.WriteInteger("background", s.background);
  ini.WriteText("backgroundimage", s.backgroundimage);
  ini.WriteInteger("blankr", s.blankr);
  ini.WriteInteger("blankg", s.blankg);
  ini.WriteInteger("blankb", s.blankb);
  ini.WriteInteger("foreground", s.foreground);
  ini.WriteText("foregroundimage", s.foregroundimage);
  ini.WriteInteger("foregroundimagex", s.foregroundimagex);
  ini.WriteInteger("foregroundimagey", s.foregroundimagey);
  ini.WriteInteger("foregroundtxt", s.foregroundtxt);
  ini.WriteText("foregroundtext", s.foregroundtext);
  ini.WriteInteger("foregroundtextx", s.foregroundtextx);
  ini.WriteInteger("foregroundtexty", s.foregroundtexty);
  ini.WriteInteger("flaketype", s.flaketype);
  ini.WriteInteger("customflaketype", s.customflaketype);
  ini.WriteText("customflakeimage", s.customflakeimage);
  ini.WriteInteger("flakesize", s.flakesize);
  ini.WriteInteger("wind", s.wind);
  ini.WriteInteger("speed", s.speed);
  ini.WriteComment("");

  // False when the replacement failed; the reason then comes from ReplaceFileAtomically through
  // failure.
  return ini.Close(failure);
}

}  // namespace fl
