# Dependencies of a cross build for Windows, taken from the build machine's
# Debian packages: GoogleTest from its sources, the header-only libraries from
# their headers (linked into a folder of their own, so that no other host
# header leaks into the Windows build).
if(PELNO_BUILD_TESTS AND NOT TARGET GTest::gtest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest 1.12 names its targets GTest::gtest and GTest::gtest_main itself.
  foreach(lib gtest gtest_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
endif()

set(PELNO_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${PELNO_HOST_HEADERS})
foreach(dir CLI nlohmann)
  if(NOT EXISTS ${PELNO_HOST_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${PELNO_HOST_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(pelno_cli11 INTERFACE)
target_include_directories(pelno_cli11 SYSTEM INTERFACE ${PELNO_HOST_HEADERS})
add_library(CLI11::CLI11 ALIAS pelno_cli11)
add_library(pelno_json INTERFACE)
target_include_directories(pelno_json SYSTEM INTERFACE ${PELNO_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS pelno_json)
