/*
 * Copies the global Settings into the settings window's controls and back. FillSettingsWindow
 * fills choices and states, then runs each rule once so dependent controls match before the hidden
 * window is shown; the event handlers call the same rules on later changes. WriteBackAndSave reads
 * every control, keeps stored choices when nothing valid is selected, clamps the flake count and
 * saves. Controls are addressed only by the settings_ids ids, through the settings_window helpers.
 */
#include "dialog/SettingsBinding.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "dialog/AboutText.h"
#include "dialog/DisplayModeList.h"
#include "dialog/SettingsWindow.h"
#include "platform/Displays.h"
#include "platform/picture/ImageRegistry.h"
#include "platform/picture/PictureDrawing.h"
#include "process/Process.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/TextTable.h"

namespace fl {
namespace {

using namespace settings_ids;
using namespace settings_window;

// Side in pixels of the square swatch picture, the same 80 the layout gives the swatch box.
constexpr int kSwatchSide = 80;

// Entries are added in key order, so a choice's index is the position of its key; for example,
// "Blank Screen" is background 3.
void FillChoices(int control, std::initializer_list<const char*> keys) {
  for (const char* key : keys) AddEntry(control, GetText("General", key));
}

// A hand-edited index with no entry shows the default entry, so that the
// window never opens with an empty choice and OK saves something usable.
void SelectChoice(int control, int stored, int entries, int fallback) {
  SetState(control, stored >= 0 && stored < entries ? stored : fallback);
}

// With nothing selected the setting keeps what it had when that is an
// entry's index, else takes the default.
std::int8_t ChoiceBack(int control, std::int8_t stored, int entries, std::int8_t fallback) {
  const int selected = State(control);
  if (selected >= 0 && selected < entries) return LowByte(selected);
  return stored >= 0 && stored < entries ? stored : fallback;
}

void FillDisplayModes() {
  // "Desktop Resolution" goes first, so index 0 means the desktop mode and entry i of ModeEntries
  // sits at index i + 1, the numbering ModeSelection returns. With no displays service the list
  // holds only this entry.
  AddEntry(kDisplayMode, GetText("General", "Desktop Resolution"));
  std::vector<DisplayMode> modes;
  if (Sys().displays) modes = Sys().displays->PrimaryModes();
  const std::vector<std::string> entries = ModeEntries(modes);
  for (const std::string& entry : entries) AddEntry(kDisplayMode, entry);
  SetState(kDisplayMode,
           ModeSelection(entries, {Settings.videow, Settings.videoh, Settings.videod}, DesktopMode));
}

// A mode the list offers where a display has it, though this one may not.
bool ListableMode(const DisplayMode& mode) { return mode.width >= 800 && mode.height > 0 && mode.depth >= 16; }

void WriteBackDisplayMode() {
  const int selected = State(kDisplayMode);
  const DisplayMode stored{Settings.videow, Settings.videoh, Settings.videod};
  DisplayMode mode;
  // Index 0 takes the desktop mode; a positive index parses the combo box's shown text, such as
  // "1280x1024x32".
  if (selected == 0) {
    mode = DesktopMode;
  } else if (selected > 0) {
    mode = ParseModeText(Text(kDisplayMode));
  } else {
    // No entry for the stored mode: keep it, unless no display would offer it.
    mode = ListableMode(stored) ? stored : DesktopMode;
  }
  // A part that parses to 0 or less leaves the stored mode untouched instead of saving it.
  if (mode.width <= 0 || mode.height <= 0 || mode.depth <= 0) return;
  Settings.videow = mode.width;
  Settings.videoh = mode.height;
  Settings.videod = mode.depth;
}

void SetNumberText(int control, int value) { SetText(control, std::to_string(value)); }

}  // namespace

void ApplyBackgroundRule() {
  const int background = State(kBackground);
  // Ids 19 to 26 are the blank-screen frame, labels, colour track bars and swatch; 27 to 29 are
  // the custom-image frame, path and browse button. The loops rely on these ranges staying
  // contiguous. Desktop and Wallpaper (1 and 2) hide both groups.
  for (int id = kBlankFrame; id <= kSwatchBox; ++id) Show(id, background == 3);
  for (int id = kCustomImagesFrame; id <= kBackgroundBrowse; ++id) Show(id, background == 0);
}

void ApplySwatchRule() {
  std::optional<Picture> swatch = CreatePicture(kSwatchSide, kSwatchSide);
  if (!swatch) return;
  // Opaque 0xAARRGGBB: red 255, green 128 and blue 0 give 0xFFFF8000; the masks keep each channel
  // to one byte.
  const std::uint32_t colour = 0xFF000000u | (static_cast<std::uint32_t>(State(kRed) & 0xFF) << 16) |
                               (static_cast<std::uint32_t>(State(kGreen) & 0xFF) << 8) |
                               static_cast<std::uint32_t>(State(kBlue) & 0xFF);
  std::fill(swatch->pixels.begin(), swatch->pixels.end(), colour);
  Images().RegisterPicture(kSwatchImage, std::move(*swatch));
  SetImage(kSwatchBox, kSwatchImage);
}

void ApplyForegroundRule() {
  const bool picture = State(kForeground) != 0;
  // Range 32 to 37 takes in the browse button and the X and Y labels and fields; 39 to 43 covers
  // the text and its position.
  for (int id = kForegroundImage; id <= kForegroundImageY; ++id) Enable(id, picture);
  const bool text = State(kForegroundTxt) != 0;
  for (int id = kForegroundText; id <= kForegroundTextY; ++id) Enable(id, text);
}

void ApplyPreviewRule() {
  const int type = State(kFlakeType);
  // Type 3 shows image 14; a state outside 1 to 8 leaves the thumbnail as it was.
  if (type >= 1 && type <= 8) SetImage(kFlakeThumbnail, kFirstThumbnail + type - 1);
}

void ApplySnowflakeSourceRule() {
  Enable(kFlakeType, State(kOriginalFlake) != 0);
  const bool custom = State(kCustomFlake) != 0;
  Enable(kCustomFlakeImage, custom);
  Enable(kCustomFlakeBrowse, custom);
}

void FillSettingsWindow() {
  const SettingsRecord defaults = DefaultSettings({});
  FillDisplayModes();

  SetState(kFlakes, Settings.flakes);
  SetNumberText(kFlakes, State(kFlakes));

  FillChoices(kExitOn, {"Mouse move", "Any key press", "Esc key press"});
  SelectChoice(kExitOn, Settings.exiton, 3, defaults.exiton);
  FillChoices(kLanguage, {"English"});
  // Only English is offered, and WriteBackAndSave always stores "en".
  SetState(kLanguage, 0);
  FillChoices(kBackground, {"Custom Images", "Desktop", "Wallpaper", "Blank Screen"});
  SelectChoice(kBackground, Settings.background, 4, defaults.background);

  SetState(kRed, Settings.blankr);
  SetState(kGreen, Settings.blankg);
  SetState(kBlue, Settings.blankb);
  // Each rule runs after the states it reads are set; calling it earlier would read states not yet
  // filled.
  ApplySwatchRule();
  SetText(kBackgroundImage, Settings.backgroundimage);
  ApplyBackgroundRule();

  SetState(kForeground, Settings.foreground != 0);
  SetText(kForegroundImage, Settings.foregroundimage);
  SetNumberText(kForegroundImageX, Settings.foregroundimagex);
  SetNumberText(kForegroundImageY, Settings.foregroundimagey);
  SetState(kForegroundTxt, Settings.foregroundtxt != 0);
  SetText(kForegroundText, Settings.foregroundtext);
  SetNumberText(kForegroundTextX, Settings.foregroundtextx);
  SetNumberText(kForegroundTextY, Settings.foregroundtexty);
  ApplyForegroundRule();

  SetState(kFlakeType, Settings.flaketype);
  ApplyPreviewRule();
  SetText(kCustomFlakeImage, Settings.customflakeimage);
  // The two option buttons are in separate radio groups, so both states are set here: custom when
  // customflaketype is nonzero, original otherwise.
  SetState(kCustomFlake, Settings.customflaketype != 0);
  SetState(kOriginalFlake, Settings.customflaketype == 0);
  ApplySnowflakeSourceRule();
  SetState(kFlakeSize, Settings.flakesize);

  FillChoices(kWind, {"None", "Left to Right", "Right to Left", "Random"});
  SelectChoice(kWind, Settings.wind, 4, defaults.wind);
  SetState(kSpeed, Settings.speed);

  SetText(kAbout, AboutText());
  // The window was built hidden; it is shown only once every control is filled.
  if (Service()) Service()->ShowWindow(kWindow, true);
}

void WriteBackAndSave() {
  const SettingsRecord defaults = DefaultSettings({});
  Settings.Language = "en";
  WriteBackDisplayMode();
  // A state of 5000 is stored as 2000, and one of 3 as 10.
  Settings.flakes = std::clamp(State(kFlakes), 10, 2000);
  Settings.exiton = ChoiceBack(kExitOn, Settings.exiton, 3, defaults.exiton);
  Settings.background = ChoiceBack(kBackground, Settings.background, 4, defaults.background);
  Settings.backgroundimage = TrimmedText(kBackgroundImage);
  Settings.blankr = State(kRed);
  Settings.blankg = State(kGreen);
  Settings.blankb = State(kBlue);
  Settings.foreground = State(kForeground) ? 1 : 0;
  Settings.foregroundimage = TrimmedText(kForegroundImage);
  Settings.foregroundimagex = LeadingInteger(Text(kForegroundImageX));
  Settings.foregroundimagey = LeadingInteger(Text(kForegroundImageY));
  Settings.foregroundtxt = State(kForegroundTxt) ? 1 : 0;
  Settings.foregroundtext = TrimmedText(kForegroundText);
  Settings.foregroundtextx = LeadingInteger(Text(kForegroundTextX));
  Settings.foregroundtexty = LeadingInteger(Text(kForegroundTextY));
  Settings.flaketype = LowByte(State(kFlakeType));
  Settings.customflaketype = State(kCustomFlake) ? 1 : 0;
  Settings.customflakeimage = TrimmedText(kCustomFlakeImage);
  Settings.flakesize = State(kFlakeSize);
  Settings.wind = ChoiceBack(kWind, Settings.wind, 4, defaults.wind);
  Settings.speed = State(kSpeed);
  SaveSettings();
}

}  // namespace fl
