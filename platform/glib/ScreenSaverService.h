#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/IdleSession.h"

typedef struct _GDBusConnection GDBusConnection;

namespace fl {

// The inhibit requests of the session bus. Players call
// org.freedesktop.ScreenSaver.Inhibit on whichever program owns that name: the
// watcher owns it when no other program does, as the desktops' screensavers
// do, and forgets a request when its caller leaves the bus. GNOME's session
// keeps its own record (org.gnome.SessionManager), asked beside it.
class ScreenSaverService : public SessionInhibitors {
 public:
  ~ScreenSaverService() override;

  void Serve() override;
  void Dispatch() override;
  bool Inhibited() override;

  // The desktop screensaver daemon that owns its name on the session bus
  // (xfce4-screensaver, mate-screensaver), empty when none does.
  std::string OtherScreensaver();

  // For the bus callbacks.
  std::uint32_t Inhibit(const std::string& caller);
  void UnInhibit(std::uint32_t cookie, const std::string& caller);
  void CallerLeft(const std::string& caller);

 private:
  bool Connect();

  GDBusConnection* bus_ = nullptr;
  bool triedBus_ = false;
  std::map<std::uint32_t, std::string> requests_;  // cookie -> the caller's unique name
  std::uint32_t lastCookie_ = 0;
  std::uint32_t ownerId_ = 0;
  std::uint32_t leaveWatch_ = 0;
  std::uint32_t objectIds_[2] = {0, 0};
};

}  // namespace fl
