// SPDX-License-Identifier: MIT
// Preloaded (LD_PRELOAD) into a program on Mesa, makes the driver look like
// an OpenGL 1.1 one: the version reads "1.1", there are no extensions, the
// entry points of the later versions the game looks for are not found, and the buffer and
// multi-draw calls the library exports anyway do nothing.

#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstring>
#include <initializer_list>

namespace {

using GetString = const GLubyte* (*)(GLenum);
using GetProcAddress = void (*(*)(const GLubyte*))();

// The entry points of buffer objects (1.5) and multi-draw (1.4), by their
// core and their extensions' names. (Qt finds the 1.1 ones this way too.)
bool Hidden(const GLubyte* name) {
  const char* n = reinterpret_cast<const char*>(name);
  for (const char* later : {"glGenBuffers", "glDeleteBuffers", "glBindBuffer", "glBufferData",
                            "glMultiDrawElements"}) {
    const size_t length = std::strlen(later);
    if (std::strncmp(n, later, length) == 0 &&
        (n[length] == 0 || std::strcmp(n + length, "ARB") == 0 ||
         std::strcmp(n + length, "EXT") == 0)) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" {

const GLubyte* glGetString(GLenum name) {
  static const auto real = reinterpret_cast<GetString>(dlsym(RTLD_NEXT, "glGetString"));
  if (name == GL_VERSION) return reinterpret_cast<const GLubyte*>("1.1 Mesa (looking old)");
  if (name == GL_EXTENSIONS) return reinterpret_cast<const GLubyte*>("");
  return real(name);
}

void (*glXGetProcAddressARB(const GLubyte* name))() {
  static const auto real =
      reinterpret_cast<GetProcAddress>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
  return Hidden(name) ? nullptr : real(name);
}

void (*glXGetProcAddress(const GLubyte* name))() { return glXGetProcAddressARB(name); }

void glGenBuffers(GLsizei, GLuint*) {}
void glDeleteBuffers(GLsizei, const GLuint*) {}
void glBindBuffer(GLenum, GLuint) {}
void glBufferData(GLenum, GLsizeiptr, const void*, GLenum) {}
void glMultiDrawElements(GLenum, const GLsizei*, GLenum, const void* const*, GLsizei) {}

}  // extern "C"
