/* The browser build's copy of stb_vorbis's code (the Ogg Vorbis music); natively Debian's
   libstb holds it. */
#include <stb/stb_vorbis.h>
