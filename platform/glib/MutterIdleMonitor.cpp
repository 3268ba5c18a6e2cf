#include "platform/glib/MutterIdleMonitor.h"

#include <gio/gio.h>

namespace fl {
namespace {

constexpr int kCallTimeoutMs = 1000;

std::optional<std::chrono::milliseconds> AskIdleTime(GDBusConnection* bus) {
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor",
      "GetIdletime", nullptr, G_VARIANT_TYPE("(t)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr,
      nullptr);
  if (!reply) return std::nullopt;
  guint64 milliseconds = 0;
  g_variant_get(reply, "(t)", &milliseconds);
  g_variant_unref(reply);
  return std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds));
}

}  // namespace

std::unique_ptr<MutterIdleMonitor> MutterIdleMonitor::Open(std::string* why) {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) {
    *why = "no session bus";
    return nullptr;
  }
  if (!AskIdleTime(bus)) {
    g_object_unref(bus);
    *why = "no GNOME idle monitor on the session bus";
    return nullptr;
  }
  return std::unique_ptr<MutterIdleMonitor>(new MutterIdleMonitor(bus));
}

MutterIdleMonitor::~MutterIdleMonitor() { g_object_unref(bus_); }

std::optional<std::chrono::milliseconds> MutterIdleMonitor::IdleTime() { return AskIdleTime(bus_); }

}  // namespace fl
