/*
 * Runs grim to write the first output, or the region the callback names, as a PNG in a private
 * folder, then loads it and draws it into the caller's picture at 0,0. A missing program, a failed
 * run or an unreadable file makes Grab return false.
 */
#include "platform/wayland/GrimScreenGrabber.h"

#include <chrono>
#include <optional>

#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureDrawing.h"
#include "platform/posix/ChildRun.h"
#include "platform/posix/ProgramSearch.h"
#include "platform/posix/PrivateFolder.h"

namespace fl {

bool GrimScreenGrabber::Grab(Picture& picture) {
  if (picture.Empty()) return false;
  const std::string grim = FindProgram("grim", {});
  if (grim.empty()) return false;
  PrivateFolder folder;
  if (!folder.Made()) return false;
  const std::string file = folder.Path() + "/desktop.png";
  std::vector<std::string> arguments{grim, "-t", "png", "-l", "0"};
  // The region is asked for on every grab, so layout changes between grabs are followed.
  if (const std::string region = region_ ? region_() : std::string(); !region.empty()) {
    arguments.insert(arguments.end(), {"-g", region});
  }
  arguments.push_back(file);
  constexpr std::chrono::milliseconds kLimit{3000};
  if (RunChild(arguments, kLimit, [] { return false; }) != 0) return false;
  const std::optional<Picture> shot = LoadPictureFile(file);
  if (!shot || shot->Empty()) return false;
  DrawPicture(picture, *shot, 0, 0);
  return true;
}

}  // namespace fl
