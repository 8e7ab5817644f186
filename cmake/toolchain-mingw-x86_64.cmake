# Cross-build for 64-bit Windows (cmake/mingw-toolchain.cmake).
set(PELNO_MINGW_CPU x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
