// Placeholder until the OpenGL drawing lands.
#include "render/render.h"
