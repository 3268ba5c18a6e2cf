// Shows the control gallery until its close box is pressed, for looking at
// the controls (screenshots) on a real display.
#include <cstdio>

#include "platform/wx/WxMessageBoxes.h"
#include "platform/wx/WxWindows.h"
#include "tests/platform/wx/ControlGallery.h"

int main(int argc, char** argv) {
  {
    fl::WxWindows windows(argc > 0 ? argv[0] : nullptr);
    if (!windows.Start() || !fl::test::BuildGallery(windows)) {
      std::fprintf(stderr, "no display\n");
      return 1;
    }
    // A page to show first may be named: 0 to 5.
    if (argc > 1) windows.SetState(fl::test::kGalleryWindow, fl::test::kGalleryTabs, std::atoi(argv[1]));
    windows.FocusWindow(fl::test::kGalleryWindow);
    for (;;) {
      const fl::WindowEvent event = windows.WaitEvent();
      std::printf("event %d window %d control %d\n", static_cast<int>(event.kind), event.window, event.control);
      std::fflush(stdout);
      if (event.kind == fl::EventKind::Close || event.kind == fl::EventKind::Gone) break;
      // The browse button shows the file requester.
      if (event.kind == fl::EventKind::Pressed && event.control == 50) {
        const fl::FileRequest request{"Open Image", "Image File (*.jpg;*.png;*.bmp)", "*.jpg;*.png;*.bmp", "/usr/share",
                                      "fullmoon.jpg"};
        const auto chosen = windows.ChooseFile(fl::test::kGalleryWindow, request);
        std::printf("chosen: %s\n", chosen ? chosen->c_str() : "(cancelled)");
      }
    }
    windows.Release();
  }
  fl::StopToolkit();
  return 0;
}
