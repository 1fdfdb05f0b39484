#include "render/startup.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

namespace kestrune {

void ResetModelViewAndBlendFunc() {
  glLoadIdentity();
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
}

void InitGlut() {
  // The program takes no arguments: GLUT gets none either.
  char name[] = "kestrune";
  char* argv[] = {name, nullptr};
  int argc = 1;
  glutInit(&argc, argv);
}

}  // namespace kestrune
