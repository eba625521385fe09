// BringForward (instance_handover.h): the window restored, raised and
// activated, and the launcher's startup notification ended, on X11 by the
// messages of the freedesktop.org startup-notification protocol and the
// EWMH, on Wayland by the activation token.
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/instance_handover.h"
#include "platform/qt/window_state.h"

namespace platform {
namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  xcb_atom_t atom = XCB_ATOM_NONE;
  if (reply) atom = reply->atom;
  std::free(reply);
  return atom;
}

struct X11 {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
};

X11 X11OfApplication() {
  X11 x;
  if (auto* app = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    x.connection = app->connection();
    if (x.connection)
      if (const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x.connection)).data) x.root = screen->root;
  }
  return x;
}

void SendToRoot(const X11& x, std::uint32_t mask, const xcb_client_message_event_t& event) {
  xcb_send_event(x.connection, 0, x.root, mask, reinterpret_cast<const char*>(&event));
}

// The time the launcher started us at, from the "_TIME<n>" that ends a
// startup ID; the window manager weighs an activation by it.
std::uint32_t LaunchTime(const std::string& startupId) {
  const std::size_t at = startupId.rfind("_TIME");
  if (at == std::string::npos) return XCB_CURRENT_TIME;
  return static_cast<std::uint32_t>(std::strtoul(startupId.c_str() + at + 5, nullptr, 10));
}

void ActivateOnX11(const X11& x, xcb_window_t window, std::uint32_t time) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = Atom(x.connection, "_NET_ACTIVE_WINDOW");
  event.data.data32[0] = 1;  // asked by the application
  event.data.data32[1] = time;
  SendToRoot(x, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, event);
}

// "remove: ID=..." in pieces of 20 bytes, its closing NUL with it, the
// first of type _NET_STARTUP_INFO_BEGIN; the ID quoted when it holds a
// space, a quote or a backslash.
void EndStartupOnX11(const X11& x, xcb_window_t window, const std::string& startupId) {
  std::string id = startupId;
  if (id.find_first_of(" \"\\") != std::string::npos) {
    id = "\"";
    for (const char c : startupId) {
      if (c == '"' || c == '\\') id += '\\';
      id += c;
    }
    id += '"';
  }
  const std::string text = "remove: ID=" + id;
  const std::size_t length = text.size() + 1;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 8;
  event.window = window;
  event.type = Atom(x.connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = Atom(x.connection, "_NET_STARTUP_INFO");
  constexpr std::size_t kPiece = sizeof event.data.data8;
  for (std::size_t sent = 0; sent < length; sent += kPiece) {
    std::memset(event.data.data8, 0, kPiece);
    std::memcpy(event.data.data8, text.c_str() + sent, std::min(kPiece, length - sent));
    SendToRoot(x, XCB_EVENT_MASK_PROPERTY_CHANGE, event);
    event.type = more;
  }
}

}  // namespace

void BringForward(Window main, const Launch& launch) {
  if (!main.IsAlive()) return;
  QWidget* window = main.State()->widget;
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  // The dialog on top takes the focus; the window under it cannot.
  QWidget* top = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window;
  top->raise();
  if (!launch.activationToken.empty()) qputenv("XDG_ACTIVATION_TOKEN", launch.activationToken.c_str());
  top->activateWindow();
  qunsetenv("XDG_ACTIVATION_TOKEN");
  const X11 x = X11OfApplication();
  if (!x.connection) return;
  const xcb_window_t id = static_cast<xcb_window_t>(top->winId());
  ActivateOnX11(x, id, LaunchTime(launch.startupId));
  if (!launch.startupId.empty()) EndStartupOnX11(x, id, launch.startupId);
  xcb_flush(x.connection);
}

}  // namespace platform
