# The browser build: emscripten's toolchain, the libraries web/build-libs installed under
# build/web-deps/prefix, and the stand-ins in web/standins for what libc++ 13 lacks.
# Used by the "web" preset; nothing here changes the native build.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(TC_WEB_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(TC_WEB_PREFIX "${TC_WEB_ROOT}/build/web-deps/prefix")

# C++ exceptions are off by default under emscripten; the game reports errors with them.
# clang 14 warns that the coroutine library it finds (libc++ 13's, through the stand-in) is
# the experimental one; that is the point of the stand-in.
set(CMAKE_CXX_FLAGS_INIT
    "-fexceptions -isystem ${TC_WEB_ROOT}/web/standins -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# node runs what is built; emcmake's thread flag is one current node refuses.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE FILEPATH "")

list(APPEND CMAKE_FIND_ROOT_PATH "${TC_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${TC_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${TC_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(SQLite3_INCLUDE_DIR "${TC_WEB_PREFIX}/include" CACHE PATH "")
set(SQLite3_LIBRARY "${TC_WEB_PREFIX}/lib/libsqlite3.a" CACHE FILEPATH "")

# emscripten's JavaScript optimiser needs acorn, which Debian keeps in its own node folder.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
