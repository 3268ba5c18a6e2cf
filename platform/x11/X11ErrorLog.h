#pragma once
// Xlib ends the process on any protocol error by default. A window of another
// program can vanish between two of our requests, so errors on the connection
// given here are counted instead; errors on other connections go to the handler
// that was installed before.
struct _XDisplay;

namespace fl {

class X11ErrorLog {
 public:
  explicit X11ErrorLog(_XDisplay* display);
  ~X11ErrorLog();
  X11ErrorLog(const X11ErrorLog&) = delete;
  X11ErrorLog& operator=(const X11ErrorLog&) = delete;

  // Puts the log back in front after another library installed its own
  // handler (a toolkit does when it starts); that handler still gets the
  // errors of its own connection.
  void TakeBack();

  // Waits until the server has answered every request so far; true when none
  // of them failed since the previous checkpoint.
  bool Checkpoint();

 private:
  _XDisplay* display_;
  unsigned long seen_ = 0;
};

}  // namespace fl
