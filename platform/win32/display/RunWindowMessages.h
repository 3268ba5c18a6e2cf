#pragma once
#include <windows.h>

namespace fl {

// What a window of the screen run (the display, the covers of the other
// monitors) answers itself, before the default window procedure.
struct RunWindowAnswer {
  bool handled = false;  // else DefWindowProcW answers
  LRESULT result = 0;
  bool endsRun = false;  // the run ends as on the user's input
};

// The monitor may power down and the system sleep as the power plan says;
// only another screensaver is refused. Losing the screen to another program,
// being minimised or closed ends the run: it never goes on unseen.
RunWindowAnswer AnswerRunMessage(UINT message, WPARAM wParam, LPARAM lParam);

// The window procedure's tail for those messages: the answer acted on, the
// session's end, and DefWindowProcW for the rest.
LRESULT AnswerInRun(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace fl
