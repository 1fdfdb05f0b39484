// SPDX-License-Identifier: MIT
#include "app/platform_x11.h"

#include <GL/freeglut.h>
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QTimer>
#include <xcb/xcb.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "app/exit_status.h"
#include "app/say.h"

namespace kestrune {

namespace {

// freeglut reports a failed start through this hook, and carries on after a
// hook that returns: with no display it would go on to use it. The hook ends
// the program, in one line instead of freeglut's own.
[[noreturn]] void GlutStartFailed(const char* format, va_list args) {
  char what[256];
  std::vsnprintf(what, sizeof what, format, args);
  const char* text = what;
  while (*text == ' ') ++text;
  Say(std::string("GLUT, which draws the fireballs, failed to start (") + text +
      "); start the game again");
  std::fflush(nullptr);
  std::_Exit(ExitFailure);
}

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// glutInit reads the root window's _NET_SUPPORTING_WM_CHECK, the window by
// which a window manager shows that it runs, and then the same property of
// that window. A window manager that has ended (killed, or replaced) leaves
// the property behind, naming a window that is gone: the second read fails,
// and freeglut cannot start. Such a property tells nothing any more, so it
// goes, read and removed under a grab of the server so that a window manager
// starting meanwhile is left alone. A property naming a window that exists
// stays.
void ForgetEndedWindowManager() {
  int screenNumber = 0;
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> owned(
      xcb_connect(nullptr, &screenNumber), xcb_disconnect);
  xcb_connection_t* const c = owned.get();
  if (xcb_connection_has_error(c) != 0) return;  // glutInit will say so
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return;
  const xcb_window_t root = screens.data->root;
  constexpr char Name[] = "_NET_SUPPORTING_WM_CHECK";
  const Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(Name), Name), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE) return;  // no window manager ever ran
  // The one window a window's property names, as freeglut reads it.
  const auto namedWindow = [&](xcb_window_t window, xcb_generic_error_t** error) {
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_WINDOW, 0, 2), error));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 4) {
      return xcb_window_t{XCB_WINDOW_NONE};
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
  };
  xcb_grab_server(c);
  const xcb_window_t named = namedWindow(root, nullptr);
  if (named != XCB_WINDOW_NONE) {
    xcb_generic_error_t* gone = nullptr;
    namedWindow(named, &gone);
    if (gone != nullptr && gone->error_code == XCB_WINDOW) {
      // Checked: the server has done it before glutInit connects.
      std::free(xcb_request_check(c, xcb_delete_property_checked(c, root, atom->atom)));
    }
    std::free(gone);
  }
  xcb_ungrab_server(c);
  xcb_flush(c);
}

}  // namespace

DisplayProbe::DisplayProbe() : connection_(xcb_connect(nullptr, &screen_)) {}

DisplayProbe::~DisplayProbe() { xcb_disconnect(connection_); }

bool DisplayProbe::Connected() const { return xcb_connection_has_error(connection_) == 0; }

bool DisplayProbe::ScreenMissing() const {
  return xcb_connection_has_error(connection_) == XCB_CONN_CLOSED_INVALID_SCREEN;
}

bool IsGlxContext(QOpenGLContext& context) {
  return context.nativeInterface<QNativeInterface::QGLXContext>() != nullptr;
}

void InitGlut() {
  glutInitErrorFunc(GlutStartFailed);
  ForgetEndedWindowManager();
  // The program takes no arguments: GLUT gets none either.
  char name[] = "kestrune";
  char* argv[] = {name, nullptr};
  int argc = 1;
  glutInit(&argc, argv);
}

DestroyWatch::DestroyWatch(std::function<void()> destroyed) : destroyed_(std::move(destroyed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyWatch::~DestroyWatch() {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

void DestroyWatch::Watch(const QWidget& window) { window_ = window.winId(); }

bool DestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                     qintptr* /*result*/) {
  if (told_ || window_ == 0 || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client: the server's own
  // DestroyNotify is the one that counts.
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
  if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window != window_) return false;
  told_ = true;
  // Not inside Qt's handling of X events: from the event loop, at once.
  QTimer::singleShot(0, QCoreApplication::instance(), destroyed_);
  return false;
}

}  // namespace kestrune
