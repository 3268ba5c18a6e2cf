#pragma once
// The controls of the settings window by id. Every call does nothing (or
// answers 0 and the empty text) when there is no window service.
#include <string>

#include "dialog/SettingsIds.h"
#include "platform/Platform.h"
#include "platform/Windows.h"

namespace fl::settings_window {

inline Windows* Service() { return Sys().windows; }

inline int State(int control) { return Service() ? Service()->State(settings_ids::kWindow, control) : 0; }
inline void SetState(int control, int state) {
  if (Service()) Service()->SetState(settings_ids::kWindow, control, state);
}
inline std::string Text(int control) {
  return Service() ? Service()->Text(settings_ids::kWindow, control) : std::string();
}
inline void SetText(int control, const std::string& text) {
  if (Service()) Service()->SetText(settings_ids::kWindow, control, text);
}
inline void SelectText(int control) {
  if (Service()) Service()->SelectText(settings_ids::kWindow, control);
}
inline void AddEntry(int control, const std::string& text) {
  if (Service()) Service()->AddEntry(settings_ids::kWindow, control, text, -1);
}
inline void Show(int control, bool shown) {
  if (Service()) Service()->ShowControl(settings_ids::kWindow, control, shown);
}
inline void Enable(int control, bool enabled) {
  if (Service()) Service()->EnableControl(settings_ids::kWindow, control, enabled);
}
inline void SetImage(int control, int image) {
  if (Service()) Service()->SetImage(settings_ids::kWindow, control, image);
}

// The text of a field with the spaces at both ends removed (tabs stay).
std::string TrimmedText(int control);

}  // namespace fl::settings_window
