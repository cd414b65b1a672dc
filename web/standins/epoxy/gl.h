/* The browser's OpenGL is WebGL 2, which is OpenGL ES 3.0: the GLES3 headers stand in for
   libepoxy's, and the two questions the game asks libepoxy have fixed answers there. Only the
   browser build sees this header. */
#pragma once
#include <GLES3/gl3.h>

static inline int epoxy_gl_version(void) { return 30; }
static inline int epoxy_is_desktop_gl(void) { return 0; }
