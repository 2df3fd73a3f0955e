# What `cmake --install` puts in place and `cpack -G DEB` packs: the two programs, one
# static library holding the parsers with the processor-script layer and the
# statement splitter, its public C++ headers, a CMake package (find_package(DB2Parsers))
# and a pkg-config file (db2parsers).
include(GNUInstallDirs)

set(DB2PARSERS_VERSION ${PROJECT_VERSION})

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
  SharedComponents/VxParsers/DB2Parser/Common/PseudoTokens.hpp
  SharedComponents/VxParsers/DB2Parser/Common/ScriptToken.hpp
  SharedComponents/VxParsers/DB2Parser/Script/ProcessorScript.hpp
  support/ParserEventController.hpp
  support/CancelParsersException.hpp
  interfaces/VxDB2Parsers.h
  platform/com/ComPlatform.h
  platform/com/ComPtr.h
  tools/db2parse/StatementSplitter.hpp
  tools/db2parse/StatementKinds.hpp
  tools/db2parse/EventWriter.hpp)
list(TRANSFORM headers PREPEND ${CMAKE_SOURCE_DIR}/)
set(generated ${CMAKE_BINARY_DIR}/SharedComponents/VxParsers/DB2Parser/generated)
list(APPEND headers ${generated}/Vocabulary.hpp ${generated}/Breakdown.hpp ${generated}/Keywords.hpp)

install(TARGETS db2parse db2-language-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${merged} DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/db2parsers)
if(ANTLR2_PATCHED)
  install(DIRECTORY ${ANTLR2_INCLUDE_DIR}/antlr DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/db2parsers)
endif()

include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/package/DB2ParsersConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/DB2ParsersConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/DB2Parsers
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/DB2ParsersConfigVersion.cmake
  VERSION ${DB2PARSERS_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/DB2ParsersConfig.cmake
  ${CMAKE_BINARY_DIR}/package/DB2ParsersConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/DB2Parsers)

# The file finds the rest from where it stands, wherever the prefix is.
file(RELATIVE_PATH DB2PARSERS_PC_INCLUDE /prefix/${CMAKE_INSTALL_LIBDIR} /prefix/${CMAKE_INSTALL_INCLUDEDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/db2parsers.pc.in ${CMAKE_BINARY_DIR}/package/db2parsers.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/db2parsers.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(CPACK_PACKAGE_NAME db2parsers)
set(CPACK_PACKAGE_VERSION ${DB2PARSERS_VERSION})
set(CPACK_PACKAGE_CONTACT "DB2 parsers maintainers <db2parsers@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DB2 SQL script checker, language server and parser library")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The headers include the ANTLR 2 runtime's; the programs need nothing of it.
if(NOT ANTLR2_PATCHED)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libantlr-dev")
endif()
include(CPack)
