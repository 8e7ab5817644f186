# Cross-build for 32-bit Windows (cmake/mingw-toolchain.cmake): the 32-bit
# jwwgaibu.dll for 32-bit callers (the mingw32 preset builds the library and
# its C interface only).
set(PELNO_MINGW_CPU i686)
# Doubles in SSE2 registers, as on x86-64: x87 arithmetic rounds to 64 bits of
# significand first and then to 53, so a number read as digits over a power
# of ten can come out one unit in the last place off. The stack is realigned
# on entry, since a 32-bit caller need not keep it aligned for SSE spills.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
