# What `cmake --install` puts in place and `cpack -G DEB` packs, in two components:
#   tools  the two programs with their manual pages, the C library libdb2parse.so.1
#          and the host module VxSDPar.so (package db2parsers)
#   dev    the static libraries (libdb2sql.a: the parsers with the processor-script
#          layer and the statement splitter; libdb2parse.a: the C layer over it), the C
#          and C++ headers, a CMake package (find_package(DB2Parsers)) and pkg-config
#          files (db2parse, db2parsers) (package db2parsers-dev)
include(GNUInstallDirs)

set(DB2PARSERS_VERSION ${PROJECT_VERSION})
# The address users write to about the packages, in their Maintainer field: set it
# when building packages for others (README, Installing).
set(DB2PARSERS_MAINTAINER "DB2 parsers maintainers <db2parsers@maintainers.example>"
    CACHE STRING "Maintainer of the .deb packages: Name <address>")

# The parts are separate static libraries in the build; callers link one.
set(merged ${CMAKE_BINARY_DIR}/package/libdb2sql.a)
set(parts db2tool db2script db2parsers vxsupport)
# A runtime compiled with our patches goes into the library, and its headers beside
# ours: a program built against the package must see the same Token as the parsers.
# Otherwise the package uses Debian's runtime (libantlr-dev).
set(DB2PARSERS_ANTLR_BUNDLED ${ANTLR2_PATCHED})
if(ANTLR2_PATCHED)
  list(APPEND parts antlr2_runtime)
  set(DB2PARSERS_PC_ANTLR_LIBS "")
else()
  set(DB2PARSERS_PC_ANTLR_LIBS " -lantlr-pic")
endif()
set(mri "create ${merged}\n")
foreach(part ${parts})
  string(APPEND mri "addlib $<TARGET_FILE:${part}>\n")
endforeach()
string(APPEND mri "save\nend\n")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package/merge.mri CONTENT "${mri}")
add_custom_command(
  OUTPUT ${merged}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${merged}
  COMMAND ${CMAKE_AR} -M < ${CMAKE_BINARY_DIR}/package/merge.mri
  DEPENDS ${parts} ${CMAKE_BINARY_DIR}/package/merge.mri
  COMMENT "Merging the installable library"
  VERBATIM)
add_custom_target(db2sql_merged ALL DEPENDS ${merged})

set(headers
  SharedComponents/VxParsers/DB2Parser/Common/Dialects.hpp
  SharedComponents/VxParsers/DB2Parser/Common/PasswordScan.hpp
  SharedComponents/VxParsers/DB2Parser/Common/PseudoTokens.hpp
  SharedComponents/VxParsers/DB2Parser/Script/ProcessorScript.hpp
  support/ParserEventController.hpp
  support/CancelParsersException.hpp
  support/ScriptToken.hpp
  interfaces/VxDB2Parsers.h
  platform/com/ComPlatform.h
  platform/com/ComPtr.h
  tools/db2parse/StatementSplitter.hpp
  tools/db2parse/StatementKinds.hpp
  tools/db2parse/EventWriter.hpp
  tools/db2parse/JsonLine.hpp)
list(TRANSFORM headers PREPEND ${CMAKE_SOURCE_DIR}/)
set(generated ${CMAKE_BINARY_DIR}/SharedComponents/VxParsers/DB2Parser/generated)
list(APPEND headers ${generated}/Vocabulary.hpp ${generated}/Breakdown.hpp ${generated}/Keywords.hpp)

install(TARGETS db2parse db2-language-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
install(TARGETS db2parse_shared LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT tools NAMELINK_SKIP)
install(TARGETS db2parse_shared LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev NAMELINK_ONLY)
# A module hosts load by its path, not a library to link: it lives in a folder of its own.
install(TARGETS VxSDPar LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/db2parsers COMPONENT tools)
install(FILES ${merged} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(TARGETS db2parse_static ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
# A stripped install (cpack, cmake --install --strip) leaves the static libraries'
# debug information behind too: most of libdb2sql.a's size.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(archive libdb2sql.a libdb2parse.a)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/\${archive}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()" COMPONENT dev)
install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/db2parsers COMPONENT dev)
# ScriptToken.hpp takes and gives back its blocks inline.
install(FILES ${CMAKE_SOURCE_DIR}/support/vxutils/BlockPool.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/db2parsers/vxutils
        COMPONENT dev)
install(FILES ${CMAKE_SOURCE_DIR}/capi/db2parse.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
if(ANTLR2_PATCHED)
  install(DIRECTORY ${ANTLR2_INCLUDE_DIR}/antlr DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/db2parsers COMPONENT dev)
endif()

# Manual pages, made from the programs' --help.
set(manpages)
foreach(tool db2parse db2-language-server)
  set(page ${CMAKE_BINARY_DIR}/package/man/${tool}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/make-manpage.py $<TARGET_FILE:${tool}>
            ${CMAKE_SOURCE_DIR}/packaging/${tool}.man ${DB2PARSERS_VERSION} ${page}
    DEPENDS ${tool} ${CMAKE_SOURCE_DIR}/scripts/make-manpage.py ${CMAKE_SOURCE_DIR}/packaging/${tool}.man
    COMMENT "Writing the manual page of ${tool}"
    VERBATIM)
  list(APPEND manpages ${page})
endforeach()
add_custom_target(manpages ALL DEPENDS ${manpages})
install(FILES ${manpages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)

# Each package carries the copyright file and the changelog, as Debian's policy asks.
set(changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/packaging/changelog ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})
foreach(component tools dev)
  set(package db2parsers)
  if(component STREQUAL "dev")
    set(package db2parsers-dev)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/package/DB2ParsersConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/DB2ParsersConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/DB2Parsers
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/DB2ParsersConfigVersion.cmake
  VERSION ${DB2PARSERS_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/DB2ParsersConfig.cmake
  ${CMAKE_BINARY_DIR}/package/DB2ParsersConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/DB2Parsers COMPONENT dev)

# The file finds the rest from where it stands, wherever the prefix is.
file(RELATIVE_PATH DB2PARSERS_PC_INCLUDE /prefix/${CMAKE_INSTALL_LIBDIR} /prefix/${CMAKE_INSTALL_INCLUDEDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/db2parsers.pc.in ${CMAKE_BINARY_DIR}/package/db2parsers.pc @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/db2parse.pc.in ${CMAKE_BINARY_DIR}/package/db2parse.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/db2parsers.pc ${CMAKE_BINARY_DIR}/package/db2parse.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

set(CPACK_PACKAGE_NAME db2parsers)
set(CPACK_PACKAGE_VERSION ${DB2PARSERS_VERSION})
set(CPACK_PACKAGE_CONTACT "${DB2PARSERS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DB2PARSERS_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tools dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME db2parsers)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME db2parsers-dev)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "DB2 SQL script checker, language server and parser library
 db2parse checks DB2 scripts (versions 6, 7.1, 7.2 and 8, plain or command line
 processor scripts) and reports their errors, statements or every event of the
 parse; db2-language-server offers the same to editors. The package also holds the
 C library libdb2parse and the host module VxSDPar.so.")
set(CPACK_COMPONENT_DEV_DESCRIPTION "DB2 SQL script parsers: development files
 Headers and static libraries of the DB2 script parsers: the C interface db2parse.h
 (libdb2parse) and the C++ interface (libdb2sql), with a CMake package and
 pkg-config files.")
set(CPACK_COMPONENT_DEV_DEPENDS tools)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TOOLS_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_STRIP_FILES ON)
# The headers include the ANTLR 2 runtime's; the programs need nothing of it.
if(NOT ANTLR2_PATCHED)
  set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "libantlr-dev")
endif()
include(CPack)
