#pragma once
#include <memory>
#include <string>

#include "platform/IdleSession.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace fl {

// Idle time from the compositor: ext-idle-notify-v1 where it offers it, else
// the KDE idle protocol (older wlroots compositors). The compositor tells when
// the seat has been without input for the time asked and when input came
// again; it withholds the first while a client inhibits idling (a video
// player in full screen).
class WaylandIdleMonitor : public IdleMonitor {
 public:
  // Null, with the reason in *why, without a compositor or an idle protocol.
  static std::unique_ptr<WaylandIdleMonitor> Open(std::string* why);
  ~WaylandIdleMonitor() override;
  WaylandIdleMonitor(const WaylandIdleMonitor&) = delete;
  WaylandIdleMonitor& operator=(const WaylandIdleMonitor&) = delete;

  void Arm(std::chrono::milliseconds idleTime) override;
  State Wait(std::chrono::milliseconds wait) override;

  // For the protocol listeners.
  wl_seat* seat = nullptr;
  ext_idle_notifier_v1* notifier = nullptr;
  org_kde_kwin_idle* kdeIdle = nullptr;
  bool idle = false;

 private:
  explicit WaylandIdleMonitor(wl_display* display) : display_(display) {}
  void Disarm();

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  ext_idle_notification_v1* notification_ = nullptr;
  org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
};

}  // namespace fl
