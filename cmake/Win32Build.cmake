# The 32-bit Windows build (scripts/build-win32.sh): the in-process server VxSDPar.dll
# and its test client, cross-compiled with cmake/mingw-w64-i686.cmake.  The ANTLR tool
# still runs on the build machine; its C++ runtime is compiled for the target from the
# source (ANTLR2_SOURCE_DIR, the tarball's lib/cpp folder) with the same patched copies
# of the installed headers as the Linux build (cmake/Antlr2.cmake).  The cross
# toolchain searches only the target's root, so the build machine's places are named.
set(ANTLR2_INSTALLED_INCLUDE_DIR /usr/include CACHE PATH "")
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
