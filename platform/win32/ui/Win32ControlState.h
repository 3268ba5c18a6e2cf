#pragma once
// Reading and setting a control's state and text by its kind. Setters send
// no notification the program would see (the caller keeps quiet meanwhile).
#include <string>

#include "platform/win32/ui/Win32WindowRecords.h"

namespace fl::win32 {

int StateOf(const Control& control);
// Tab panels are turned by their window (their pages must be shown).
void SetStateOf(Control& control, int state);
std::string TextOf(const Control& control);
// Tab pages are renamed by their window (the title is the panel's).
void SetTextOf(Control& control, const std::string& text);
void AddEntryTo(Control& control, const std::string& text, int position);

}  // namespace fl::win32
