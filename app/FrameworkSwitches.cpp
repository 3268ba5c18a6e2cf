/*
 * Scans every parameter for dash options, noting -root and -window-id and reading numeric
 * overrides for five settings, then decides whether a framework started the program and where it
 * draws. A -window-id value wins over the environment window, which wins over the root.
 */
#include "app/FrameworkSwitches.h"

#include <limits>
#include <optional>

#include "app/CommandLine.h"

namespace fl {
namespace {

// "--name" and "-name" alike, without dashes, in lower case, with any "=value" split off.
struct Option {
  std::string name;
  std::optional<std::string> value;
};

std::optional<Option> ReadOption(const std::string& parameter) {
  std::size_t dashes = 0;
  while (dashes < parameter.size() && dashes < 2 && parameter[dashes] == '-') ++dashes;
  // A parameter with no leading dash, or with dashes only ("-", "--"), is no option; a third dash
  // stays in the name, so "---root" names "-root".
  if (dashes == 0 || dashes == parameter.size()) return std::nullopt;
  Option option;
  std::string body = parameter.substr(dashes);
  // Only the name is lower-cased: "--Flakes=ABC" gives the name "flakes" and the value "ABC".
  if (std::size_t equals = body.find('='); equals != std::string::npos) {
    option.value = body.substr(equals + 1);
    body.resize(equals);
  }
  for (char& c : body) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  option.name = body;
  return option;
}

// Digits only (after an optional sign): a value such as "12abc" is a typo, not 12.
std::optional<int> ReadNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return std::nullopt;
  if (text[i] == '+' || text[i] == '-') ++i;
  // Trailing blanks, a lone sign and "0x" prefixes all fail this check, so ReadWindowNumber below
  // only ever sees decimal digits.
  if (i == text.size() || text.find_first_not_of("0123456789", i) != std::string::npos) return std::nullopt;
  const std::int64_t value = ReadWindowNumber(text);
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // The result is clamped to plus or minus INT_MAX; for example, "99999999999" gives 2147483647.
  return static_cast<int>(value > kMax ? kMax : value < -kMax ? -kMax : value);
}

std::optional<int>* OverrideNamed(SettingOverrides& overrides, const std::string& name) {
  if (name == "flakes") return &overrides.flakes;
  if (name == "flake-size") return &overrides.flakesize;
  if (name == "wind") return &overrides.wind;
  if (name == "speed") return &overrides.speed;
  if (name == "background") return &overrides.background;
  return nullptr;
}

}  // namespace

FrameworkSwitches ReadFrameworkSwitches(const std::vector<std::string>& parameters, const char* environmentWindow,
                                        bool classicSwitch) {
  FrameworkSwitches switches;
  bool root = false;
  std::optional<std::string> windowText;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    std::optional<Option> option = ReadOption(parameters[i]);
    if (!option) continue;
    auto value = [&]() -> std::string {
      if (option->value) return *option->value;
      // Without "=", the next parameter is consumed, whatever it is, by advancing i: "-wind -root"
      // reads "-root" as the wind and never sees -root as a switch.
      return i + 1 < parameters.size() ? parameters[++i] : std::string();
    };
    if (option->name == "root") {
      root = true;
    } else if (option->name == "window-id") {
      windowText = value();
    } else if (std::optional<int>* field = OverrideNamed(switches.overrides, option->name)) {
      // An unreadable number leaves the field as it was, so among repeated switches the last
      // readable one wins.
      if (std::optional<int> number = ReadNumber(value())) *field = number;
    }
  }
  const bool fromEnvironment = environmentWindow != nullptr && !classicSwitch;
  switches.present = root || windowText || fromEnvironment;
  // A framework that sets its window in the environment and passes -root too
  // (as some do) means its own window, which covers the root.
  if (windowText) {
    switches.target = {FrameworkTarget::Kind::Window, ReadWindowNumber(*windowText)};
  } else if (fromEnvironment) {
    switches.target = {FrameworkTarget::Kind::Window, ReadWindowNumber(environmentWindow)};
  } else {
    switches.target = {FrameworkTarget::Kind::Root, 0};
  }
  return switches;
}

}  // namespace fl
