#include "saver/Preview.h"

#include "platform/Platform.h"
#include "platform/Windows.h"
#include "process/Process.h"
#include "saver/BuiltInImages.h"

namespace fl {

void RunPreview(std::int64_t parent) {
  Windows* windows = Sys().windows;
  // A negative number names no window; it must not wrap into a large id.
  if (windows == nullptr || !IsWindowNumber(parent) || !windows->Start()) return;

  WindowPlan plan;
  plan.id = PreviewWindow;
  plan.kind = WindowKind::Child;
  plan.title = "PreviewWindowClass";
  // 0 x 0: the parent's client size, followed when the parent is resized.
  plan.clientWidth = 0;
  plan.clientHeight = 0;
  plan.centred = false;
  plan.shown = true;
  plan.owner = static_cast<NativeWindow>(parent);
  if (!windows->OpenWindow(plan) || !windows->WindowExists(PreviewWindow)) return;

  RegisterPreviewImage();
  ControlPlan picture;
  picture.id = PreviewImageBox;
  picture.kind = ControlKind::ImageBox;
  picture.image = PreviewImage;  // the box takes the picture's size, at (0, 0)
  windows->AddControl(PreviewWindow, picture);

  for (;;) {
    const WindowEvent event = windows->WaitEvent();
    switch (event.kind) {
      case EventKind::Close:
        windows->CloseWindow(PreviewWindow);
        EndProcess();
      case EventKind::Gone:
      case EventKind::Quit:
        EndProcess();
      default:
        break;
    }
  }
}

}  // namespace fl
