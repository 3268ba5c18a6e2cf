#include "dialog/AboutText.h"

#include "process/Process.h"
#include "process/Vendor.h"

namespace fl {

std::string AboutText() {
  return AppTitle() +
         "\n\nSnow that falls in front of your own screen: your desktop, your wallpaper, a picture of your "
         "choice or a plain colour, with an optional picture and line of text over the snow.\n\n"
         "Home page:\n" +
         HomePageUrl() +
         "\n\nCopyright \u00A9 2026 Larkmoor.\nThe snowflakes, pictures and icons are the program's own artwork.";
}

}  // namespace fl
