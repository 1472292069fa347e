#pragma once

// The OpenGL ES 3 functions: through the desktop's loader, which also finds
// desktop GL 3.3 where ES is missing, or straight from a browser's WebGL 2.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
