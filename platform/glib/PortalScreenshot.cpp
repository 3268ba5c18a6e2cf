#include "platform/glib/PortalScreenshot.h"

#include <gio/gio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureDrawing.h"

namespace fl {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRequest = "org.freedesktop.portal.Request";

// The answer to one request, delivered as the Response signal of its object.
struct Answer {
  GMainLoop* loop = nullptr;
  std::string handle;  // the request's object path
  bool arrived = false;
  guint32 response = 2;  // 0 success, 1 cancelled by the user, 2 other
  std::string uri;
};

void OnResponse(GDBusConnection*, const gchar*, const gchar* path, const gchar*, const gchar*, GVariant* parameters,
                gpointer data) {
  Answer& answer = *static_cast<Answer*>(data);
  if (answer.handle != path || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) return;
  GVariant* results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &answer.response, &results);
  const gchar* uri = nullptr;
  if (g_variant_lookup(results, "uri", "&s", &uri) && uri) answer.uri = uri;
  g_variant_unref(results);
  answer.arrived = true;
  g_main_loop_quit(answer.loop);
}

gboolean OnTimeUp(gpointer data) {
  g_main_loop_quit(static_cast<Answer*>(data)->loop);
  return G_SOURCE_REMOVE;
}

// A connection of our own, so that its signals come to our own main context
// and nothing of the toolkit's shared one changes.
GDBusConnection* ConnectSessionBus() {
  // Without a bus named or at its usual place, GLib would launch one (through
  // X11), and it would outlive us.
  const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if ((!named || !*named) &&
      (!runtime || !*runtime || !g_file_test((std::string(runtime) + "/bus").c_str(), G_FILE_TEST_EXISTS))) {
    return nullptr;
  }
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!address) return nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  g_free(address);
  return bus;
}

// Where the portal puts the request object: our unique name without its
// colon and with its dots as underscores, then the token.
std::string RequestPath(GDBusConnection* bus, const std::string& token) {
  std::string sender = g_dbus_connection_get_unique_name(bus);
  if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

// Asks for the screenshot and waits for its answer until the limit; the file's
// path when the portal saved one.
std::optional<std::string> RequestScreenshot(GDBusConnection* bus, GMainContext* context, gint64 deadline) {
  const std::string token = "frostlight" + std::to_string(getpid());
  GMainLoop* loop = g_main_loop_new(context, FALSE);
  Answer answer{loop, RequestPath(bus, token)};
  const guint subscription = g_dbus_connection_signal_subscribe(
      bus, kPortal, kRequest, "Response", nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &OnResponse, &answer, nullptr);

  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "interactive", g_variant_new_boolean(FALSE));
  const int callLimit = static_cast<int>(std::max<gint64>(1, (deadline - g_get_monotonic_time()) / 1000));
  GVariant* reply = g_dbus_connection_call_sync(bus, kPortal, kPortalPath, "org.freedesktop.portal.Screenshot",
                                                "Screenshot", g_variant_new("(sa{sv})", "", &options),
                                                G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, callLimit, nullptr,
                                                nullptr);
  if (reply) {
    // Portals older than the handle_token option choose the path themselves.
    const gchar* handle = nullptr;
    g_variant_get(reply, "(&o)", &handle);
    answer.handle = handle;
    g_variant_unref(reply);
    const gint64 left = deadline - g_get_monotonic_time();
    if (left > 0) {
      GSource* timer = g_timeout_source_new(static_cast<guint>(left / 1000));
      g_source_set_callback(timer, &OnTimeUp, &answer, nullptr);
      g_source_attach(timer, context);
      // Signals that came while the call was under way are waiting already.
      if (!answer.arrived) g_main_loop_run(loop);
      g_source_destroy(timer);
      g_source_unref(timer);
    }
    if (!answer.arrived) {
      // The dialog a portal may show must not stay up for nobody.
      g_dbus_connection_call_sync(bus, kPortal, answer.handle.c_str(), kRequest, "Close", nullptr, nullptr,
                                  G_DBUS_CALL_FLAGS_NONE, 500, nullptr, nullptr);
    }
  }
  g_dbus_connection_signal_unsubscribe(bus, subscription);
  g_main_loop_unref(loop);
  if (!answer.arrived || answer.response != 0 || answer.uri.empty()) return std::nullopt;
  gchar* path = g_filename_from_uri(answer.uri.c_str(), nullptr, nullptr);
  if (!path) return std::nullopt;
  std::string file = path;
  g_free(path);
  return file;
}

}  // namespace

bool PortalScreenshot::Grab(Picture& picture) {
  if (picture.Empty()) return false;
  const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(limit_.count()) * 1000;
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  std::optional<std::string> file;
  if (GDBusConnection* bus = ConnectSessionBus()) {
    file = RequestScreenshot(bus, context, deadline);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
  }
  g_main_context_pop_thread_default(context);
  // What the closed connection still had queued goes with the context.
  while (g_main_context_iteration(context, FALSE)) {
  }
  g_main_context_unref(context);
  if (!file) return false;
  const std::optional<Picture> shot = LoadPictureFile(*file);
  // A copy of the user's screen must not outlive the run.
  unlink(file->c_str());
  if (!shot || shot->Empty()) return false;
  DrawPicture(picture, *shot, 0, 0);
  return true;
}

}  // namespace fl
