# Windows resources of an executable: a version resource from the project's
# version, the application manifest (themed controls, asInvoker, DPI-unaware,
# the supported Windows versions) and optionally the line tool's icon, drawn
# at build time by resources/windows/make_icon.py.
#   pelno_windows_resources(<target> DESCRIPTION <text> [ICON])
enable_language(RC)
find_package(Python3 COMPONENTS Interpreter REQUIRED)

set(PELNO_RESOURCES_DIR ${PROJECT_SOURCE_DIR}/resources/windows)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE PELNO_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright (\\([cC]\\) )?[0-9-]+ " "" PELNO_COMPANY "${PELNO_COPYRIGHT}")

function(pelno_windows_resources target)
  cmake_parse_arguments(ARG "ICON" "DESCRIPTION" "" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  file(MAKE_DIRECTORY ${out})
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(PELNO_RC_NAME ${name})
  set(PELNO_RC_FILE ${name}.exe)
  set(PELNO_RC_DESCRIPTION "${ARG_DESCRIPTION}")
  set(PELNO_RC_COMPANY "${PELNO_COMPANY}")
  set(PELNO_RC_COPYRIGHT "${PELNO_COPYRIGHT}")
  set(version ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
  list(TRANSFORM version REPLACE "^$" "0")
  list(APPEND version 0 0 0 0)
  list(SUBLIST version 0 4 version)
  list(JOIN version "," PELNO_RC_VERSION_COMMAS)
  list(JOIN version "." PELNO_RC_VERSION_DOTS)
  set(PELNO_RC_MANIFEST ${name}.manifest)
  configure_file(${PELNO_RESOURCES_DIR}/app.manifest.in ${out}/${PELNO_RC_MANIFEST} @ONLY)
  set(depends ${out}/${PELNO_RC_MANIFEST} ${PELNO_RESOURCES_DIR}/ResourceIds.h)
  set(PELNO_RC_ICON "")
  if(ARG_ICON)
    add_custom_command(
      OUTPUT ${out}/${name}.ico
      COMMAND Python3::Interpreter ${PELNO_RESOURCES_DIR}/make_icon.py ${out}/${name}.ico
      DEPENDS ${PELNO_RESOURCES_DIR}/make_icon.py
      COMMENT "Drawing ${name}.ico")
    set(PELNO_RC_ICON "PELNO_ICON ICON \"${name}.ico\"")
    list(APPEND depends ${out}/${name}.ico)
  endif()
  configure_file(${PELNO_RESOURCES_DIR}/executable.rc.in ${out}/${name}.rc @ONLY)
  set_source_files_properties(${out}/${name}.rc PROPERTIES OBJECT_DEPENDS "${depends}")
  target_sources(${target} PRIVATE ${out}/${name}.rc)
  target_include_directories(${target} PRIVATE ${out} ${PELNO_RESOURCES_DIR})
endfunction()
