# Cross-build for 32-bit Windows (cmake/mingw-toolchain.cmake): the 32-bit
# jwwgaibu.dll for 32-bit callers (the mingw32 preset builds the library and
# its C interface only).
set(PELNO_MINGW_CPU i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
