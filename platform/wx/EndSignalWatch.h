#pragma once

class wxDialog;

namespace fl {

// While it lives, an end signal (SIGTERM, SIGINT, SIGHUP, once the program
// catches them) closes the given modal dialog as if it were cancelled. A modal
// loop polls nothing of ours, so without it a box left open on an unattended
// screen would keep the process alive past every request to end.
class EndSignalWatch {
 public:
  explicit EndSignalWatch(wxDialog& dialog);
  ~EndSignalWatch();
  EndSignalWatch(const EndSignalWatch&) = delete;
  EndSignalWatch& operator=(const EndSignalWatch&) = delete;
  // Called once, from the toolkit's loop, when the signal arrived.
  void EndDialog();

 private:
  wxDialog& dialog_;
  unsigned source_ = 0;
};

}  // namespace fl
