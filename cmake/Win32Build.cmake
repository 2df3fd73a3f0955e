# The 32-bit Windows build (scripts/build-win32.sh): the in-process server VxSDPar.dll
# and its test client, cross-compiled with cmake/mingw-w64-i686.cmake.  The ANTLR tool
# still runs on the build machine; its C++ runtime is compiled here for the target from
# the source tarball (ANTLR2_SOURCE_DIR, its lib/cpp folder) against the installed
# headers, which carry the distribution's fixes.
set(ANTLR2_SOURCE_DIR "" CACHE PATH "lib/cpp folder of the ANTLR 2 source tarball")
if(NOT EXISTS ${ANTLR2_SOURCE_DIR}/src/CharScanner.cpp)
  message(FATAL_ERROR "ANTLR2_SOURCE_DIR must name the lib/cpp folder of the antlr source")
endif()

# The installed headers, seen through a folder that holds nothing else, so that the
# build machine's own C headers stay out of the target's search path.
set(antlr_include ${CMAKE_BINARY_DIR}/antlr-include)
file(MAKE_DIRECTORY ${antlr_include})
file(CREATE_LINK /usr/include/antlr ${antlr_include}/antlr SYMBOLIC)

file(GLOB antlr_sources ${ANTLR2_SOURCE_DIR}/src/*.cpp)
list(FILTER antlr_sources EXCLUDE REGEX "/dll\\.cpp$")  # the runtime's own DLL stub
add_library(antlr2_runtime STATIC ${antlr_sources})
target_include_directories(antlr2_runtime SYSTEM PUBLIC ${antlr_include})

set(ANTLR2_INCLUDE_DIR ${antlr_include} CACHE PATH "" FORCE)
set(ANTLR2_LIBRARY antlr2_runtime CACHE STRING "" FORCE)
set(ANTLR2_JAR /usr/share/java/antlr.jar CACHE FILEPATH "")
include(Antlr2)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Every translation unit that sees windows.h leaves out min/max and the rarely used APIs.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)

add_subdirectory(platform/com)
target_link_libraries(vxcom INTERFACE ole32 oleaut32 uuid)
add_subdirectory(interfaces)
add_subdirectory(support)
add_subdirectory(SharedComponents/VxParsers/DB2Parser)
add_subdirectory(com)
add_subdirectory(tests/win32)
