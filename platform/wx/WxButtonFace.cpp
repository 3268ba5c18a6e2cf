/*
 * Reads the toolkit's button-face colour, and falls back to a fixed grey when the toolkit does not
 * start or reports a colour that is not valid.
 */
#include "platform/wx/WxButtonFace.h"

#include <wx/settings.h>

#include "platform/wx/WxMessageBoxes.h"

namespace fl {

std::uint32_t ButtonFaceColour(const char* programName) {
  constexpr std::uint32_t kLightGrey = 0xD4D0C8;
  if (!StartToolkit(programName)) return kLightGrey;
  const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  if (!colour.IsOk()) return kLightGrey;
  // Each channel goes into its own byte: red 0x12, green 0x34 and blue 0x56 give 0x123456.
  return std::uint32_t{colour.Red()} << 16 | std::uint32_t{colour.Green()} << 8 | colour.Blue();
}

}  // namespace fl
