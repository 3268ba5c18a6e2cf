/*
 * Turns the parameters into a CommandLine. The first parameter is trimmed, upper-cased and has "/"
 * turned into "-", and its first two characters pick a classic mode; an idle switch is tried
 * before that and returns at once. Framework switches found anywhere on the line then replace the
 * classic mode, and only preview and settings go on to read a target window.
 */
#include "app/CommandLine.h"

#include <limits>

#include "app/IdleMinutes.h"

namespace fl {
namespace {

std::string Parameter(const std::vector<std::string>& parameters, std::size_t index) {
  // An index past the end gives an empty string, so callers may ask for any index without checking
  // the count.
  return index < parameters.size() ? parameters[index] : std::string();
}

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// The second field of the text split at ":".
std::string SecondField(const std::string& text) {
  std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::string();
  std::size_t next = text.find(':', colon + 1);
  // "-P:1234:X" gives "1234"; with no second colon the rest is taken, and with no colon the empty
  // result reads as window 0.
  return text.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
}

constexpr char kIdleSwitch[] = "--IDLE";

// "--idle MINUTES" or "--idle=MINUTES"; nothing when the first parameter is another switch.
std::optional<std::string> IdleMinutesText(const std::vector<std::string>& parameters, const std::string& normalised) {
  const std::string prefix = kIdleSwitch;
  // The text is already upper-cased, so "--idle" and "--IDLE" both match; the bare switch takes
  // the raw second parameter, which is empty when there is none.
  if (normalised == prefix) return Parameter(parameters, 1);
  if (normalised.compare(0, prefix.size() + 1, prefix + "=") == 0) return normalised.substr(prefix.size() + 1);
  return std::nullopt;
}

}  // namespace

std::string NormaliseParameter(const std::string& parameter) {
  std::size_t first = parameter.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  std::size_t last = parameter.find_last_not_of(" \t");
  std::string result = parameter.substr(first, last - first + 1);
  for (char& c : result) {
    if (c == '/') c = '-';
    else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::int64_t ReadWindowNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  // Hex needs a hex digit after "0x", so "0x" alone or "0xg" stays decimal and reads as 0.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'X' || text[i + 1] == 'x') &&
      DigitValue(text[i + 2], 16) >= 0) {
    base = 16;
    i += 2;
  }
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 16;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    // kLimit is max/16, so a value not above it takes one more digit at base 16 or 10 without
    // overflow; beyond it the result saturates at the maximum.
    if (value > kLimit) {
      value = std::numeric_limits<std::int64_t>::max();
      break;
    }
    value = value * base + digit;
  }
  return negative ? -value : value;
}

CommandLine ReadCommandLine(const std::vector<std::string>& parameters, const char* environmentWindow,
                            bool frameworks, bool idleWatch) {
  CommandLine line;
  std::string normalised = NormaliseParameter(Parameter(parameters, 0));
  line.commandSwitch = normalised.substr(0, 2);
  if (idleWatch) {
    if (std::optional<std::string> minutes = IdleMinutesText(parameters, normalised)) {
      line.mode = Mode::IdleWatch;
      // An unreadable minutes text still selects IdleWatch, with idleTime left empty.
      line.idleTime = ReadIdleMinutes(NormaliseParameter(*minutes));
      return line;
    }
  }
  const std::string& s = line.commandSwitch;
  if (s == "-U") line.mode = Mode::Uninstall;
  else if (s == "-P" || s == "-L") line.mode = Mode::Preview;
  else if (s == "-C") line.mode = Mode::Settings;
  else if (s == "-S") line.mode = Mode::Screensaver;
  else if (s == "-A") line.mode = Mode::Nothing;
  else if (s == "-I") line.mode = Mode::WriteConfig;
  else line.mode = Mode::SettingsWithoutOwner;

  if (frameworks) {
    // classicSwitch is true for every recognised switch, so only an unknown or missing first
    // parameter lets the environment window select framework mode.
    line.framework = ReadFrameworkSwitches(parameters, environmentWindow, line.mode != Mode::SettingsWithoutOwner);
  }
  if (line.framework.present) {
    line.mode = Mode::Framework;
    return line;
  }

  if (line.mode == Mode::Preview || line.mode == Mode::Settings) {
    line.targetWindow = ReadWindowNumber(SecondField(normalised));
    // A 0 from the first parameter means no window was joined with ":", so for "-P 1234" the
    // window is read from the second parameter instead.
    if (line.targetWindow == 0) line.targetWindow = ReadWindowNumber(NormaliseParameter(Parameter(parameters, 1)));
  }
  return line;
}

}  // namespace fl
