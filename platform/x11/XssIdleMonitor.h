#pragma once
#include <memory>
#include <string>

#include "platform/PolledIdleMonitor.h"

struct _XDisplay;

namespace fl {

// The X server's own idle time (the MIT-SCREEN-SAVER extension): every input
// event resets it, and so does a player's XResetScreenSaver.
class XssIdleMonitor : public PolledIdleMonitor {
 public:
  // Null, with the reason in *why, without a display or the extension.
  static std::unique_ptr<XssIdleMonitor> Open(std::string* why);
  ~XssIdleMonitor() override;
  XssIdleMonitor(const XssIdleMonitor&) = delete;
  XssIdleMonitor& operator=(const XssIdleMonitor&) = delete;

 protected:
  std::optional<std::chrono::milliseconds> IdleTime() override;

 private:
  explicit XssIdleMonitor(_XDisplay* display) : display_(display) {}
  _XDisplay* display_;
};

// Whether XScreenSaver's daemon serves the X display of the environment: it
// names itself on a window of the display while it runs.
bool XScreenSaverDaemonRuns();

}  // namespace fl
