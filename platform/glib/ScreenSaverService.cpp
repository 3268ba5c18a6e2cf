/*
 * Serves the Inhibit and UnInhibit calls of org.freedesktop.ScreenSaver on the session bus and
 * reports whether any inhibit is active. Serve registers the interface at two object paths,
 * subscribes to NameOwnerChanged and asks for the well-known name. The bus callbacks then reach
 * Inhibit, UnInhibit and CallerLeft, which keep requests_ keyed by cookie. The callbacks run only
 * while Dispatch drains the default main context. Inhibited combines the local requests with
 * GNOME's session manager record.
 */
#include "platform/glib/ScreenSaverService.h"

#include <gio/gio.h>

namespace fl {
namespace {

constexpr char kName[] = "org.freedesktop.ScreenSaver";
// Each synchronous bus call waits at most this long. A caller that gets no reply treats it as a
// failure.
constexpr int kCallTimeoutMs = 1000;
// GNOME's session inhibit flag for "do not mark the session idle".
constexpr guint kGnomeIdleFlag = 8;

constexpr char kInterfaceXml[] =
    "<node><interface name='org.freedesktop.ScreenSaver'>"
    "<method name='Inhibit'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='u' direction='out'/></method>"
    "<method name='UnInhibit'><arg type='u' direction='in'/></method>"
    "</interface></node>";

// The interface declares only Inhibit and UnInhibit, so every call that is not Inhibit is handled
// as UnInhibit. The sender is the caller's unique bus name, so only that same connection can take
// a request back.
void MethodCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* service = static_cast<ScreenSaverService*>(data);
  if (g_strcmp0(method, "Inhibit") == 0) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", service->Inhibit(sender)));
  } else {
    guint32 cookie = 0;
    g_variant_get(parameters, "(u)", &cookie);
    service->UnInhibit(cookie, sender);
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

// There are no property handlers, because the interface declares no properties.
const GDBusInterfaceVTable kVtable{&MethodCall, nullptr, nullptr, {}};

// A unique name whose owner changed to none: that client left the bus.
void NameOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                      GVariant* parameters, gpointer data) {
  const gchar* name = nullptr;
  const gchar* oldOwner = nullptr;
  const gchar* newOwner = nullptr;
  g_variant_get(parameters, "(&s&s&s)", &name, &oldOwner, &newOwner);
  // Only unique names, which start with ':', are used as callers. An empty new owner means the
  // connection closed, so all of its requests are dropped.
  if (name[0] == ':' && newOwner[0] == '\0') static_cast<ScreenSaverService*>(data)->CallerLeft(name);
}

// Returns false on any failure or timeout, as well as when the name is unowned.
bool NameHasOwner(GDBusConnection* bus, const char* name) {
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name),
                                                G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
                                                nullptr, nullptr);
  if (!reply) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned;
}

// The name is checked first, so a desktop without GNOME's session manager costs one quick call
// instead of a failed call that waits out the timeout.
bool GnomeSessionInhibitsIdle(GDBusConnection* bus) {
  constexpr char kSession[] = "org.gnome.SessionManager";
  if (!NameHasOwner(bus, kSession)) return false;
  GVariant* reply = g_dbus_connection_call_sync(bus, kSession, "/org/gnome/SessionManager", kSession, "IsInhibited",
                                                g_variant_new("(u)", kGnomeIdleFlag), G_VARIANT_TYPE("(b)"),
                                                G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
  if (!reply) return false;
  gboolean inhibited = FALSE;
  g_variant_get(reply, "(b)", &inhibited);
  g_variant_unref(reply);
  return inhibited;
}

}  // namespace

// Nothing was registered without a bus. Registration ids that came back as 0 (failed) are skipped.
ScreenSaverService::~ScreenSaverService() {
  if (!bus_) return;
  if (ownerId_) g_bus_unown_name(ownerId_);
  for (guint id : objectIds_) {
    if (id) g_dbus_connection_unregister_object(bus_, id);
  }
  if (leaveWatch_) g_dbus_connection_signal_unsubscribe(bus_, leaveWatch_);
  g_object_unref(bus_);
}

// The connection is attempted only once. After a failure, every later call returns false without
// trying again.
bool ScreenSaverService::Connect() {
  if (!triedBus_) {
    triedBus_ = true;
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  }
  return bus_ != nullptr;
}

// Only these two daemon names are checked, and xfce4-screensaver wins if both are present.
std::string ScreenSaverService::OtherScreensaver() {
  if (!Connect()) return {};
  if (NameHasOwner(bus_, "org.xfce.ScreenSaver")) return "xfce4-screensaver";
  if (NameHasOwner(bus_, "org.mate.ScreenSaver")) return "mate-screensaver";
  return {};
}

void ScreenSaverService::Serve() {
  // Serving twice is a no-op once the name has been requested.
  if (!Connect() || ownerId_) return;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterfaceXml, nullptr);
  if (!node) return;
  // Players use either path.
  const char* paths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};
  // A failed registration leaves 0 in objectIds_, which the destructor skips.
  for (int i = 0; i < 2; ++i) {
    objectIds_[i] =
        g_dbus_connection_register_object(bus_, paths[i], node->interfaces[0], &kVtable, this, nullptr, nullptr);
  }
  g_dbus_node_info_unref(node);
  // The subscription has no arg0 filter, so every NameOwnerChanged on the bus arrives and is
  // filtered in the callback.
  leaveWatch_ = g_dbus_connection_signal_subscribe(bus_, "org.freedesktop.DBus", "org.freedesktop.DBus",
                                                   "NameOwnerChanged", "/org/freedesktop/DBus", nullptr,
                                                   G_DBUS_SIGNAL_FLAGS_NONE, &NameOwnerChanged, this, nullptr);
  // Never queued behind another owner, nor taken from one.
  ownerId_ = g_bus_own_name_on_connection(bus_, kName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, nullptr, nullptr,
                                          nullptr, nullptr);
}

// Non-blocking: it runs every event that is ready, then returns.
void ScreenSaverService::Dispatch() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// The GNOME query runs only when no local request exists. It is a synchronous bus round trip.
bool ScreenSaverService::Inhibited() {
  if (!requests_.empty()) return true;
  return bus_ && GnomeSessionInhibitsIdle(bus_);
}

std::uint32_t ScreenSaverService::Inhibit(const std::string& caller) {
  // Cookie 0 would read as "no request" to some callers.
  do {
    // For example, with lastCookie_ at 4294967295 the increment wraps to 0, which is skipped, so
    // the next cookie is 1 unless 1 is still held.
    ++lastCookie_;
  } while (lastCookie_ == 0 || requests_.count(lastCookie_));
  requests_[lastCookie_] = caller;
  return lastCookie_;
}

void ScreenSaverService::UnInhibit(std::uint32_t cookie, const std::string& caller) {
  // A wrong cookie, or another caller's cookie, is ignored silently.
  auto request = requests_.find(cookie);
  // Only the caller that made a request takes it back.
  if (request != requests_.end() && request->second == caller) requests_.erase(request);
}

void ScreenSaverService::CallerLeft(const std::string& caller) {
  // One caller may hold several cookies, and all of them are removed.
  std::erase_if(requests_, [&](const auto& request) { return request.second == caller; });
}

}  // namespace fl
