/* The browser build's copy of stb_image_write's code; natively Debian's libstb holds it. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
