/*
 * Checks how ReadCommandLine turns a parameter list, an optional environment value and two
 * availability flags into a CommandLine holding a mode, a target window, framework overrides and
 * an idle time. It also checks NormaliseParameter and ReadWindowNumber, whose behaviour the
 * classic cases rest on. Each test walks a table of inputs and compares the resulting fields,
 * naming the row in every failure message. The tables pin which switch wins when classic switches,
 * framework switches, the environment and --idle meet on one line.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

// One row of the classic table: the parameters as the program receives them, the expected mode and
// the expected targetWindow.
struct Case {
  std::vector<std::string> parameters;
  Mode mode;
  std::int64_t target;
};

// A bare "s" without a slash or dash acts like no parameter, an empty one or an unknown switch,
// and opens the settings window without owner. A window number comes after a colon or in the next
// parameter. "/c:0 5678" and "/C:abc 77" show that a zero or unreadable number after the colon
// lets the next parameter supply it. "/p:1234:99" reads only up to the second colon, and "/s 1234"
// ignores the number.
TEST(CommandLine, SelectsModeAndTargetWindow) {
  const Case cases[] = {
      {{"/s"}, Mode::Screensaver, 0},
      {{"-S"}, Mode::Screensaver, 0},
      {{" /s "}, Mode::Screensaver, 0},
      {{"/screensaver"}, Mode::Screensaver, 0},
      {{"s"}, Mode::SettingsWithoutOwner, 0},
      {{}, Mode::SettingsWithoutOwner, 0},
      {{""}, Mode::SettingsWithoutOwner, 0},
      {{"/x"}, Mode::SettingsWithoutOwner, 0},
      {{"/c:1234"}, Mode::Settings, 1234},
      {{"/c"}, Mode::Settings, 0},
      {{"/c:0", "5678"}, Mode::Settings, 5678},
      {{"/C:abc", " 77"}, Mode::Settings, 77},
      {{"/p", "1234"}, Mode::Preview, 1234},
      {{"/p:1234"}, Mode::Preview, 1234},
      {{"/p:1234:99"}, Mode::Preview, 1234},
      {{"/p"}, Mode::Preview, 0},
      {{"/l", "1234"}, Mode::Preview, 1234},
      {{"/p", "0x1a00007"}, Mode::Preview, 0x1a00007},
      {{"/p:-12"}, Mode::Preview, -12},
      {{"/a", "1234"}, Mode::Nothing, 0},
      {{"/i"}, Mode::WriteConfig, 0},
      {{"-install"}, Mode::WriteConfig, 0},
      {{"/u"}, Mode::Uninstall, 0},
      {{"/s", "1234"}, Mode::Screensaver, 0},
  };
  for (const Case& c : cases) {
    // Rows may have no parameters, so the failure label falls back to "(none)" rather than
    // indexing an empty vector.
    std::string shown = c.parameters.empty() ? "(none)" : c.parameters[0];
    CommandLine line = ReadCommandLine(c.parameters);
    EXPECT_EQ(line.mode, c.mode) << shown;
    EXPECT_EQ(line.targetWindow, c.target) << shown;
  }
}

// The switch keeps the leading mark as a dash and upper-cases what follows, so "/" alone gives the
// one-character "-". NormaliseParameter trims blanks and tabs at both ends, turns every slash into
// a dash and upper-cases letters.
TEST(CommandLine, SwitchIsTheFirstTwoNormalisedCharacters) {
  EXPECT_EQ(ReadCommandLine({" /screensaver"}).commandSwitch, "-S");
  EXPECT_EQ(ReadCommandLine({"/"}).commandSwitch, "-");
  EXPECT_EQ(NormaliseParameter("  /c:12/ab \t"), "-C:12-AB");
}

// Leading whitespace and a plus sign are accepted, and trailing junk is ignored. Text without
// digits, or a hex prefix with no digits after it, reads as 0, and a number past the int64 range
// saturates at INT64_MAX.
TEST(CommandLine, WindowNumbersReadLikeIntegers) {
  EXPECT_EQ(ReadWindowNumber(" \t+42x"), 42);
  EXPECT_EQ(ReadWindowNumber("-7"), -7);
  EXPECT_EQ(ReadWindowNumber("abc"), 0);
  EXPECT_EQ(ReadWindowNumber("0X"), 0);
  EXPECT_EQ(ReadWindowNumber("99999999999999999999999999"), INT64_MAX);
}

// The framework's switches, anywhere on the line, win over the classic ones;
// its environment counts only where no classic switch was given.
TEST(CommandLine, FrameworkSwitchesSelectTheWindow) {
  using Kind = FrameworkTarget::Kind;
  // A framework row adds the environment value (null for none) and the expected target kind and
  // window. Kind and window are compared only when the expected mode is Framework.
  struct FrameworkCase {
    std::vector<std::string> parameters;
    const char* environment;
    Mode mode;
    Kind kind;
    std::int64_t window;
  } cases[] = {
      {{"-root"}, nullptr, Mode::Framework, Kind::Root, 0},
      {{"--root"}, nullptr, Mode::Framework, Kind::Root, 0},
      {{"--root"}, "0x600001", Mode::Framework, Kind::Window, 0x600001},
      {{}, "0x600001", Mode::Framework, Kind::Window, 0x600001},
      {{"--flakes", "300"}, "123", Mode::Framework, Kind::Window, 123},
      {{"-s"}, "123", Mode::Screensaver, Kind::Root, 0},
      {{"-window-id", "4194305"}, nullptr, Mode::Framework, Kind::Window, 4194305},
      {{"--window-id", "0x400001"}, "77", Mode::Framework, Kind::Window, 0x400001},
      {{"--window-id=0x400001"}, nullptr, Mode::Framework, Kind::Window, 0x400001},
      {{"-s", "--root"}, nullptr, Mode::Framework, Kind::Root, 0},
      // No usable number must not fall back to the root window.
      {{"-window-id"}, nullptr, Mode::Framework, Kind::Window, 0},
      {{"-window-id", "abc"}, "0x600001", Mode::Framework, Kind::Window, 0},
      {{"--flakes", "300"}, nullptr, Mode::SettingsWithoutOwner, Kind::Root, 0},
  };
  // All parameters go into the label, since the deciding switch need not come first, as in "-s
  // --root". An option like "--flakes 300" chooses no target by itself: with environment "123" the
  // target is window 123, and without an environment the settings window opens. "-s" keeps the
  // environment from counting, while "--window-id" beats it.
  for (const FrameworkCase& c : cases) {
    std::string shown;
    for (const std::string& p : c.parameters) shown += p + " ";
    const CommandLine line = ReadCommandLine(c.parameters, c.environment);
    EXPECT_EQ(line.mode, c.mode) << shown;
    if (c.mode != Mode::Framework) continue;
    EXPECT_EQ(line.framework.target.kind, c.kind) << shown;
    EXPECT_EQ(line.framework.target.window, c.window) << shown;
  }
}

// Where no framework starts hacks, its switches and environment open the
// settings window like any other switch, and the classic switches keep theirs.
TEST(CommandLine, WithoutFrameworksTheirSwitchesAreAnyOther) {
  // Passing false as the third argument turns framework handling off. Even with an environment
  // window present, "-root" and "-window-id 1234" fall to the settings window, and the classic
  // switches ahead of them keep their modes and windows.
  const Case cases[] = {
      {{"-root"}, Mode::SettingsWithoutOwner, 0},
      {{"-window-id", "1234"}, Mode::SettingsWithoutOwner, 0},
      {{"/s", "--root"}, Mode::Screensaver, 0},
      {{"/p", "1234", "-root"}, Mode::Preview, 1234},
      {{}, Mode::SettingsWithoutOwner, 0},
  };
  for (const Case& c : cases) {
    const CommandLine line = ReadCommandLine(c.parameters, "0x600001", false);
    EXPECT_EQ(line.mode, c.mode) << (c.parameters.empty() ? "(none)" : c.parameters[0]);
    EXPECT_EQ(line.targetWindow, c.target);
  }
}

// Option names match in any case and with one or two dashes. A value comes from "=" or the next
// parameter and counts only when wholly numeric: "7x" leaves speed unset, while "-3" is read as a
// negative background value rather than as a switch. Unknown options are skipped, and a trailing
// option with no value stays unset.
TEST(CommandLine, FrameworkOptionsTakeNumbersOnly) {
  const SettingOverrides read =
      ReadCommandLine({"-root", "-flakes", "300", "--flake-size=12", "--WIND", "2", "-speed", "7x", "--background",
                       "-3", "--unknown", "5"})
          .framework.overrides;
  EXPECT_EQ(read.flakes, 300);
  EXPECT_EQ(read.flakesize, 12);
  EXPECT_EQ(read.wind, 2);
  EXPECT_EQ(read.speed, std::nullopt);
  EXPECT_EQ(read.background, -3);
  EXPECT_EQ(ReadCommandLine({"-root", "--flakes"}).framework.overrides.flakes, std::nullopt);
}

// --idle takes plain decimal minutes, whatever the locale, from a second to a
// day; a bad value still selects the watcher, which then says what it takes.
TEST(CommandLine, IdleSwitchReadsDecimalMinutes) {
  // Minutes are multiplied by 60000. So 0.05 gives 3000 ms, .5 gives 30000 ms and 1440 gives
  // 86,400,000 ms, the one-day ceiling. 0.0166667 rounds to 1000 ms, while 0.01 would be 600 ms,
  // under a second, and is rejected. Comma decimals, signs, exponents, a lone dot, empty or
  // missing values and overflow are also rejected, but the mode stays IdleWatch.
  const struct IdleCase {
    std::vector<std::string> parameters;
    std::optional<long> milliseconds;
  } cases[] = {
      {{"--idle", "10"}, 600'000},
      {{"--IDLE", " 0.05 "}, 3'000},
      {{"--idle=.5"}, 30'000},
      {{"--idle", "1440"}, 86'400'000},
      {{"--idle", "0.0166667"}, 1'000},
      {{"--idle", "0.01"}, std::nullopt},  // under a second
      {{"--idle", "1440.01"}, std::nullopt},
      {{"--idle", "99999999999999999999"}, std::nullopt},
      {{"--idle", "0,5"}, std::nullopt},
      {{"--idle", "-1"}, std::nullopt},
      {{"--idle", "1e3"}, std::nullopt},
      {{"--idle", "."}, std::nullopt},
      {{"--idle", ""}, std::nullopt},
      {{"--idle"}, std::nullopt},
  };
  for (const IdleCase& c : cases) {
    // Every row has at least one parameter, so parameters[0] is always present.
    const std::string shown = c.parameters[0] + " " + (c.parameters.size() > 1 ? c.parameters[1] : "");
    const CommandLine line = ReadCommandLine(c.parameters);
    EXPECT_EQ(line.mode, Mode::IdleWatch) << shown;
    ASSERT_EQ(line.idleTime.has_value(), c.milliseconds.has_value()) << shown;
    if (c.milliseconds) {
      EXPECT_EQ(line.idleTime->count(), *c.milliseconds) << shown;
    }
  }
  // Only first, and only where the system has a watcher: elsewhere the settings window opens.
  EXPECT_EQ(ReadCommandLine({"-s", "--idle", "5"}).mode, Mode::Screensaver);
  // With one dash the classic reading applies: "-idle" normalises to the switch "-I", the same as
  // "/i", so it writes the configuration.
  EXPECT_EQ(ReadCommandLine({"-idle", "5"}).mode, Mode::WriteConfig);
  // A false fourth argument means the system has no watcher, so --idle opens the settings window
  // instead.
  EXPECT_EQ(ReadCommandLine({"--idle", "5"}, nullptr, false, false).mode, Mode::SettingsWithoutOwner);
  // An environment window does not turn --idle into framework mode.
  EXPECT_EQ(ReadCommandLine({"--idle", "5"}, "0x600001").mode, Mode::IdleWatch);
}

}  // namespace
}  // namespace fl
