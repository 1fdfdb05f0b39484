// SPDX-License-Identifier: MIT
#pragma once
// The one room of the program that speaks to the X window system itself:
// every X11, xcb and GLX call and include is here. Qt binds the window and
// its OpenGL context to the display; this room does what Qt does not: it
// asks whether there is a display at all before Qt would abort on it,
// makes sure the context is a GLX one, and starts GLUT on the same
// display. A port to another window system replaces this room.

class QOpenGLContext;
struct xcb_connection_t;

namespace kestrune {

// A connection to the X display DISPLAY names, open from construction to
// destruction. Qt's X11 platform aborts when it cannot connect, or when
// DISPLAY names a screen the display does not have, so the program asks
// first; the probe stays connected until Qt is, as a server that resets
// when its last client leaves (Xvfb) would otherwise turn Qt away.
class DisplayProbe {
 public:
  DisplayProbe();
  ~DisplayProbe();
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;
  bool Connected() const;
  // The display is there, but not the screen DISPLAY names (after the dot).
  bool ScreenMissing() const;
  int Screen() const { return screen_; }

 private:
  int screen_ = 0;
  xcb_connection_t* connection_;
};

// True when Qt made the context through GLX: a context it could only make
// through another binding (EGL on a server without GLX) does not count, as
// GLUT needs GLX too.
bool IsGlxContext(QOpenGLContext& context);

// GLUT, whose glutSolidSphere draws the fireballs: glutSolidSphere ends the
// program unless glutInit ran first. Needs an X display with GLX. A window
// manager that has ended does not stop it; whatever still does ends the
// program with a line on stderr.
void InitGlut();

}  // namespace kestrune
