// Kestrune: a tank artillery duel in one window.

#include <QApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

#include "app/form1.h"

int main(int argc, char** argv) {
  // Qt's X11 platform aborts when it cannot connect: ask the server first.
  // The probe stays connected until Qt is: a server that resets when its
  // last client leaves (Xvfb) would otherwise turn Qt away.
  xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(probe) != 0) {
    xcb_disconnect(probe);
    std::fputs("kestrune: cannot open display\n", stderr);
    return EXIT_FAILURE;
  }
  // OpenGL is bound to the window through GLX, and GLUT opens the same
  // display: the window lives on X11 whatever the desktop session. The
  // layout is in pixels, as is the 640 x 480 viewport: no scaling.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  }
  QApplication app(argc, argv);
  xcb_disconnect(probe);
  kestrune::Form1 form;
  form.Form_Load();
  form.ShowCentred();
  return app.exec();
}
