#pragma once
#include <memory>
#include <string>

#include "platform/PolledIdleMonitor.h"

typedef struct _GDBusConnection GDBusConnection;

namespace fl {

// GNOME's idle time (org.gnome.Mutter.IdleMonitor on the session bus), the one
// source a GNOME Wayland session offers its clients.
class MutterIdleMonitor : public PolledIdleMonitor {
 public:
  // Null, with the reason in *why, when the session bus or the service does not answer.
  static std::unique_ptr<MutterIdleMonitor> Open(std::string* why);
  ~MutterIdleMonitor() override;
  MutterIdleMonitor(const MutterIdleMonitor&) = delete;
  MutterIdleMonitor& operator=(const MutterIdleMonitor&) = delete;

 protected:
  std::optional<std::chrono::milliseconds> IdleTime() override;

 private:
  explicit MutterIdleMonitor(GDBusConnection* bus) : bus_(bus) {}
  GDBusConnection* bus_;
};

}  // namespace fl
