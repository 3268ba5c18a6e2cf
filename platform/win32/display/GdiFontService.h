#pragma once
#include <windows.h>
// The interface's method, not the macro for CreateFontW: the class must read
// the same in every file that includes it.
#undef CreateFont

#include <map>

#include "platform/FontService.h"

namespace fl {

// Fonts through GDI. The character height (em size) in pixels is points x the
// primary monitor's vertical dpi / 72, the dpi read once, on the first font
// made (the program is dpi aware, so this is the true one); text
// is drawn anti-aliased (grey levels, never coloured sub-pixels, which would
// fringe on a sprite).
class GdiFontService : public FontService {
 public:
  GdiFontService() = default;
  ~GdiFontService() override;
  GdiFontService(const GdiFontService&) = delete;
  GdiFontService& operator=(const GdiFontService&) = delete;

  bool CreateFont(int id, const std::string& face, int points) override;
  bool FontExists(int id) override;
  void FreeFont(int id) override;
  TextExtent MeasureText(int id, const std::string& text) override;
  bool RenderText(int id, const std::string& text, Picture& picture) override;

 private:
  bool Start();

  std::map<int, void*> fonts_;  // HFONT
  void* dc_ = nullptr;          // a memory DC (HDC) for measuring and drawing
  int dpi_ = 0;
};

}  // namespace fl
