/*
 * Watches the seat's idle state through a Wayland compositor, using ext-idle-notify-v1 when it is
 * offered and the KDE idle protocol otherwise. Open connects and does one roundtrip so the
 * registry listener can bind the first seat and any idle globals. Arm then asks for a timer of the
 * given length, whose listener callbacks set the public idle flag, and Wait polls the connection
 * and reports that flag. Disarm, also run by Arm and the destructor, drops the timer and clears
 * idle.
 */
#include "platform/wayland/WaylandIdleMonitor.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

#include "ext-idle-notify-v1-client.h"
#include "kde-idle-client.h"

namespace fl {
namespace {

WaylandIdleMonitor* MonitorOf(void* data) { return static_cast<WaylandIdleMonitor*>(data); }

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  WaylandIdleMonitor* monitor = MonitorOf(data);
  // The first seat: the idle protocols time one seat, and sessions have one.
  if (!monitor->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
    // All binds use version 1, the lowest, which any compositor offering the global supports.
    monitor->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
    monitor->notifier =
        static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
  } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
    monitor->kdeIdle =
        static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
  }
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{&Global, &GlobalRemoved};

void Idled(void* data, ext_idle_notification_v1*) { MonitorOf(data)->idle = true; }
void Resumed(void* data, ext_idle_notification_v1*) { MonitorOf(data)->idle = false; }
const ext_idle_notification_v1_listener kNotificationListener{&Idled, &Resumed};

void KdeIdle(void* data, org_kde_kwin_idle_timeout*) { MonitorOf(data)->idle = true; }
void KdeResumed(void* data, org_kde_kwin_idle_timeout*) { MonitorOf(data)->idle = false; }
const org_kde_kwin_idle_timeout_listener kKdeTimeoutListener{&KdeIdle, &KdeResumed};

}  // namespace

std::unique_ptr<WaylandIdleMonitor> WaylandIdleMonitor::Open(std::string* why) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    *why = "no Wayland compositor answers";
    return nullptr;
  }
  // From here an early return frees monitor, whose destructor disconnects display.
  std::unique_ptr<WaylandIdleMonitor> monitor(new WaylandIdleMonitor(display));
  monitor->registry_ = wl_display_get_registry(display);
  wl_registry_add_listener(monitor->registry_, &kRegistryListener, monitor.get());
  // The roundtrip makes the compositor announce its globals, so Global has run for each of them
  // before the checks below.
  if (wl_display_roundtrip(display) < 0) {
    *why = "the Wayland compositor closed the connection";
    return nullptr;
  }
  if (!monitor->seat || (!monitor->notifier && !monitor->kdeIdle)) {
    *why = "the Wayland compositor offers no idle protocol (ext-idle-notify-v1 or KDE idle)";
    return nullptr;
  }
  return monitor;
}

WaylandIdleMonitor::~WaylandIdleMonitor() {
  Disarm();
  if (notifier) ext_idle_notifier_v1_destroy(notifier);
  if (kdeIdle) org_kde_kwin_idle_destroy(kdeIdle);
  if (seat) wl_seat_destroy(seat);
  if (registry_) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandIdleMonitor::Disarm() {
  if (notification_) ext_idle_notification_v1_destroy(notification_);
  if (kdeTimeout_) org_kde_kwin_idle_timeout_release(kdeTimeout_);
  notification_ = nullptr;
  kdeTimeout_ = nullptr;
  idle = false;
}

void WaylandIdleMonitor::Arm(std::chrono::milliseconds idleTime) {
  // A new timer starts from now: the compositor counts from the request.
  Disarm();
  const auto milliseconds = static_cast<std::uint32_t>(idleTime.count());
  if (notifier) {
    notification_ = ext_idle_notifier_v1_get_idle_notification(notifier, milliseconds, seat);
    ext_idle_notification_v1_add_listener(notification_, &kNotificationListener, this);
  } else {
    kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle, seat, milliseconds);
    org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &kKdeTimeoutListener, this);
  }
  wl_display_flush(display_);
}

IdleMonitor::State WaylandIdleMonitor::Wait(std::chrono::milliseconds wait) {
  // prepare_read fails while events are already queued; they must be dispatched before a read can
  // be prepared.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return State::Lost;
  }
  wl_display_flush(display_);
  pollfd watch{wl_display_get_fd(display_), POLLIN, 0};
  const int ready = poll(&watch, 1, static_cast<int>(wait.count()));
  if (ready > 0) {
    if (wl_display_read_events(display_) < 0) return State::Lost;
  } else {
    // On timeout or signal the read is cancelled, and EINTR is treated like an ordinary timeout.
    wl_display_cancel_read(display_);
    if (ready < 0 && errno != EINTR) return State::Lost;
  }
  // Dispatching here runs Idled or Resumed for the events just read, updating idle before it is
  // reported.
  if (wl_display_dispatch_pending(display_) < 0 || wl_display_get_error(display_) != 0) return State::Lost;
  return idle ? State::Idle : State::Active;
}

}  // namespace fl
