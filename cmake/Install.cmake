# Install rules, every path relative to the prefix so that an installed tree
# can be moved: the library and its two public headers, the CMake package
# JwwGaibu (target JwwGaibu::JwwGaibu, config and version file), the
# pkg-config file jwwgaibu.pc, the programs with their manual pages, the
# licence, and the HTML reference manual. Another library of this project
# joins the package by installing its target into the export set
# JwwGaibuTargets.
include(CMakePackageConfigHelpers)

set(PELNO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/JwwGaibu)
set(PELNO_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS pelno_jwwgaibu EXPORT JwwGaibuTargets
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/jwwgaibu)
install(EXPORT JwwGaibuTargets NAMESPACE JwwGaibu:: DESTINATION ${PELNO_PACKAGE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/JwwGaibuConfig.cmake.in
  ${PROJECT_BINARY_DIR}/JwwGaibuConfig.cmake
  INSTALL_DESTINATION ${PELNO_PACKAGE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/JwwGaibuConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/JwwGaibuConfig.cmake
              ${PROJECT_BINARY_DIR}/JwwGaibuConfigVersion.cmake
        DESTINATION ${PELNO_PACKAGE_DIR})

# pkg-config finds the prefix from the folder of the .pc file.
function(pelno_install_pkgconfig name)
  file(RELATIVE_PATH PELNO_PC_PREFIX /${PELNO_PKGCONFIG_DIR} /)
  string(REGEX REPLACE "/$" "" PELNO_PC_PREFIX "${PELNO_PC_PREFIX}")
  # A static library needs the system libraries in every link.
  set(PELNO_PC_SYSTEM_LIBS "")
  foreach(lib IN LISTS PELNO_SYSTEM_LIBS)
    string(APPEND PELNO_PC_SYSTEM_LIBS " -l${lib}")
  endforeach()
  if(BUILD_SHARED_LIBS)
    set(PELNO_PC_LIBS_PRIVATE "Libs.private:${PELNO_PC_SYSTEM_LIBS}")
    set(PELNO_PC_SYSTEM_LIBS "")
  else()
    set(PELNO_PC_LIBS_PRIVATE "")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${name}.pc.in ${PROJECT_BINARY_DIR}/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${name}.pc DESTINATION ${PELNO_PKGCONFIG_DIR})
endfunction()
pelno_install_pkgconfig(jwwgaibu)

# The C interface: its shared library and header, jwwgaibu-c.pc; on Windows
# the DLL with its .def file and import libraries.
if(TARGET jwwgaibu_c)
  install(TARGETS jwwgaibu_c EXPORT JwwGaibuTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/jwwgaibu)
  if(JG_WINDOWS_FILES)
    install(FILES ${JG_WINDOWS_FILES} DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
  pelno_install_pkgconfig(jwwgaibu-c)
endif()

# The programs. The Linux dialog module is loaded from the executable's folder.
# A program linked to the shared library finds it relative to itself.
file(RELATIVE_PATH PELNO_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
foreach(program pelno jgtool)
  if(NOT TARGET ${program})
    continue()
  endif()
  if(BUILD_SHARED_LIBS)
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${PELNO_BIN_TO_LIB}")
  endif()
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
if(TARGET pelno_qt)
  install(TARGETS pelno_qt LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The HTML reference manual as scripts/docs builds it (doxygen, with pictures
# that jgtool renders), so that building the library needs no doxygen: when
# it has not been built, the install leaves it out and says so.
set(PELNO_MANUAL ${PROJECT_SOURCE_DIR}/build/docs/html)
install(DIRECTORY "${PELNO_MANUAL}/" DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/jwwgaibu/html OPTIONAL)
install(CODE "if(NOT EXISTS \"${PELNO_MANUAL}/index.html\")
  message(STATUS \"Not installed: the HTML manual, which bash scripts/docs builds into ${PELNO_MANUAL}\")
endif()")
