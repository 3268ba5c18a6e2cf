/*
 * Holds the one global settings record and builds its defaults, which take the screen size from
 * DesktopMode, picture paths from an installation folder, and the current time. The installation
 * folder comes from the program's own path, or else from the folder the setup recorded. Times are
 * stored as 32-bit seconds counted from 1970 with no zone shift. SetDefaultSettings ties these
 * together by feeding DerivedInstallPath into DefaultSettings.
 */
#include "settings/Settings.h"

#include "process/Process.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/InstallRecord.h"
#include "platform/Platform.h"

namespace fl {

SettingsRecord Settings;

namespace {

// Gregorian rule: 2000 is a leap year and 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1..12; DateValue checks that before it calls here.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A stock picture in the data folder beside the program, named with the system's separator.
std::string StockPicture(const std::string& installPath, const char* folder, const char* file) {
  // Without a file system, "/" joins the parts.
  const char separator = Sys().files ? Sys().files->Separator() : '/';
  return installPath + "data" + separator + folder + separator + file;
}

}  // namespace

SettingsRecord DefaultSettings(const std::string& installPath) {
  SettingsRecord s;
  s.Language = "en";
  s.UpdateRange = 2;
  s.UpdateDate = CurrentDateValue();
  s.Path = installPath;

  s.Width = 530;
  s.Height = 330;
  s.X = 200;
  s.Y = 200;

  s.videow = DesktopMode.width;
  s.videoh = DesktopMode.height;
  s.videod = DesktopMode.depth;
  s.flakes = 500;
  s.exiton = 0;
  s.exitontimer = 30;
  s.exitonsleep = 30;
  s.background = 1;
  s.backgroundimage = StockPicture(s.Path, "images", "fullmoon.jpg");
  s.blankr = 0;
  s.blankg = 0;
  s.blankb = 0;
  s.foreground = 0;
  s.foregroundimage = StockPicture(s.Path, "foreground", "happynewyear.bmp");
  s.foregroundimagex = 150;
  s.foregroundimagey = 50;
  s.foregroundtxt = 0;
  s.foregroundtextx = 290;
  s.foregroundtexty = 10;
  s.flaketype = 7;
  s.customflaketype = 0;
  s.customflakeimage = StockPicture(s.Path, "snowflakes", "myflake2.png");
  s.flakesize = 17;
  s.wind = 3;
  s.speed = 3;
  return s;
}

void SetDefaultSettings() { Settings = DefaultSettings(DerivedInstallPath()); }

std::int8_t LowByte(std::int64_t value) {
  // Conversion to a signed type keeps the value modulo 2^8 (well defined since C++20).
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF));
}

std::string DerivedInstallPath() {
  FileSystem* files = Sys().files;
  if (files == nullptr) return {};
  const std::string program = files->ProgramPath();
  // Both separators are searched, so either form of path works. A bare program name gives an empty
  // folder.
  const std::size_t slash = program.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
  // A program installed apart from its pictures (a screensaver in the folder
  // where the system lists them) takes the folder its setup recorded.
  InstallRecord* record = Sys().installRecord;
  // A data folder beside the program wins, and the record is not consulted then.
  if (record == nullptr || files->Kind(folder + "data") == PathKind::Folder) return folder;
  std::string recorded = record->InstalledFolder();
  if (recorded.empty()) return folder;
  // The separator is added so that names appended later, such as "data", join correctly.
  if (recorded.back() != '/' && recorded.back() != '\\') recorded += files->Separator();
  return recorded;
}

std::int32_t DateValue(int year, int month, int day, int hour, int minute, int second) {
  // Years up to 2038 pass here; times after the 32-bit limit in that year are caught after the
  // sum.
  if (year < 1970 || year > 2038 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return -1;
  }
  std::int64_t days = 0;
  // Example: 1971-01-01 00:00:00 adds 365 days, which gives 31536000 seconds.
  for (int y = 1970; y < year; ++y) days += IsLeapYear(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  days += day - 1;
  // The sum is done in 64 bits so that values past INT32_MAX can be seen and turned into -1.
  const std::int64_t seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
  return seconds > INT32_MAX ? -1 : static_cast<std::int32_t>(seconds);
}

std::int32_t CurrentDateValue() {
  Clock* clock = Sys().clock;
  // With no clock the result is -1, the same as for an impossible date.
  if (clock == nullptr) return -1;
  const WallClock now = clock->LocalNow();
  return DateValue(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

}  // namespace fl
