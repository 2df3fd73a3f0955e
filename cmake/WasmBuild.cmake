# The WebAssembly build (scripts/build-wasm.sh): the parsers, the processor-script layer
# and the C interface compiled with Emscripten into one module for JavaScript (wasm/).
# As for the Windows build, the ANTLR tool runs on the build machine and its C++ runtime
# is compiled for the target from the source (ANTLR2_SOURCE_DIR) with the same patched
# copies of the installed headers (cmake/Antlr2.cmake).  The toolchain searches only its
# own root, so the build machine's places are named, and the header-only libraries are
# copied into the build tree: naming /usr/include itself would bring the build
# machine's C library headers into the target's compile.
set(ANTLR2_INSTALLED_INCLUDE_DIR /usr/include CACHE PATH "")
set(ANTLR2_JAR /usr/share/java/antlr.jar CACHE FILEPATH "")

# Exceptions as WebAssembly instructions, for the ANTLR runtime too (it throws on every
# mismatch, and its frames must run their destructors on the way out): the parsers
# throw on every syntax error and in their trials, which the JavaScript-side emulation
# makes several times slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Link-time optimisation: the parsers call into the runtime's tokens, streams and
# scanners at every character and token, calls that only the link can inline; the
# module parses 5-10% faster (bench/wasm_vs_native.mjs) for a minute more of linking,
# which compiling to bitcode wins back.
add_compile_options(-flto)
add_link_options(-flto)
# One module linked statically: position-independent code would reach every global
# through an indirection.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

include(Antlr2)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(COPY /usr/include/nlohmann DESTINATION ${host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
# Only the command-line tool uses it, and it is not built here.
add_library(CLI11::CLI11 INTERFACE IMPORTED)

add_subdirectory(platform/com)
add_subdirectory(interfaces)
add_subdirectory(support)
add_subdirectory(SharedComponents/VxParsers/DB2Parser)
add_subdirectory(SharedComponents/VxParsers/DB2Parser/Script)
add_subdirectory(tools/db2parse EXCLUDE_FROM_ALL)
add_subdirectory(wasm)
