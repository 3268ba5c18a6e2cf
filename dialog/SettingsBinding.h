#pragma once
// Moves values between Settings and the controls of the settings window.

namespace fl {

// Fills every control from Settings, applies the five rules and shows the window.
void FillSettingsWindow();

// The rules that keep dependent controls in step with the ones they depend on.
// Blank-screen controls shown only for "Blank Screen", the custom-image path
// only for "Custom Images".
void ApplyBackgroundRule();
// The colour swatch (image 2) drawn anew from the three colour track bars.
void ApplySwatchRule();
// Picture and text controls enabled only while their check box is checked.
void ApplyForegroundRule();
// The thumbnail of the flake type the track bar holds.
void ApplyPreviewRule();
// Type track bar for the original flake, path and browse for the custom one.
void ApplySnowflakeSourceRule();

// Writes every control back into Settings ("en" as the language) and saves
// config.ini.
void WriteBackAndSave();

}  // namespace fl
