# The ANTLR 2 tool (run with Java at build time) and its C++ runtime.
find_package(Java REQUIRED COMPONENTS Runtime)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_file(ANTLR2_JAR antlr.jar PATHS /usr/share/java REQUIRED)
# The installed headers (libantlr-dev), which carry the distribution's fixes.
find_path(ANTLR2_INSTALLED_INCLUDE_DIR antlr/CharScanner.hpp REQUIRED)

# The tool runs through a script that fails on its warnings.
set(ANTLR2_TOOL_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/antlr2_tool.py)
set(ANTLR2_TOOL_MODULES ${CMAKE_CURRENT_LIST_DIR}/grammar_text.py)

# ---- The runtime ----
# Compiled from Debian's source tarball with the patches in cmake/antlr-runtime (tokens
# that count their own references), applied to copies of the installed headers and of
# the tarball's sources in the build tree; everything that includes <antlr/...> (our
# code, the generated parsers, the runtime itself) sees the patched copies.  Without
# the source, the stock headers and Debian's libantlr.a: the same parsers, with a
# slower token path.
option(DB2_ANTLR_FROM_SOURCE "Compile the ANTLR 2 runtime from its source with our patches" ON)
set(ANTLR2_SOURCE_DIR "" CACHE PATH
    "lib/cpp folder of the ANTLR 2 source (empty: fetched into the build tree)")
if(DB2_ANTLR_FROM_SOURCE AND NOT ANTLR2_SOURCE_DIR AND NOT WIN32 AND NOT ANTLR2_FETCH_FAILED)
  set(deps ${CMAKE_BINARY_DIR}/antlr-deps)
  message(STATUS "Fetching the ANTLR 2 runtime's source into ${deps}")
  execute_process(
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/../scripts/fetch-antlr-source.sh ${deps}
    RESULT_VARIABLE fetch_result
    OUTPUT_FILE ${CMAKE_BINARY_DIR}/antlr-fetch.log ERROR_FILE ${CMAKE_BINARY_DIR}/antlr-fetch.log
    TIMEOUT 600)
  if(fetch_result EQUAL 0)
    set(ANTLR2_SOURCE_DIR ${deps}/antlr-cpp CACHE PATH "" FORCE)
  else()
    # Remembered, so that a machine without network does not wait at every configure.
    set(ANTLR2_FETCH_FAILED ON CACHE INTERNAL "unset to fetch again")
    message(STATUS "Could not fetch it (${fetch_result}): see ${CMAKE_BINARY_DIR}/antlr-fetch.log")
  endif()
endif()
find_program(PATCH_EXECUTABLE patch)

set(ANTLR2_PATCHED OFF)
if(DB2_ANTLR_FROM_SOURCE AND EXISTS ${ANTLR2_SOURCE_DIR}/src/CharScanner.cpp AND PATCH_EXECUTABLE)
  set(ANTLR2_PATCHED ON)
  set(runtime ${CMAKE_BINARY_DIR}/antlr-runtime)
  file(GLOB patches CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/antlr-runtime/*.patch)
  list(SORT patches)
  # The copies are made anew whenever a patch, the source or the headers' place changes.
  set(stamp "${ANTLR2_SOURCE_DIR}\n${ANTLR2_INSTALLED_INCLUDE_DIR}\n")
  foreach(patch ${patches})
    file(SHA256 ${patch} hash)
    string(APPEND stamp "${patch} ${hash}\n")
  endforeach()
  set(old_stamp "")
  if(EXISTS ${runtime}/stamp)
    file(READ ${runtime}/stamp old_stamp)
  endif()
  if(NOT old_stamp STREQUAL stamp)
    file(REMOVE_RECURSE ${runtime})
    file(COPY ${ANTLR2_INSTALLED_INCLUDE_DIR}/antlr DESTINATION ${runtime}/include)
    file(COPY ${ANTLR2_SOURCE_DIR}/src DESTINATION ${runtime})
    foreach(patch ${patches})
      execute_process(COMMAND ${PATCH_EXECUTABLE} -p1 --batch --forward --quiet -i ${patch}
        WORKING_DIRECTORY ${runtime} RESULT_VARIABLE patch_result)
      if(NOT patch_result EQUAL 0)
        message(FATAL_ERROR "${patch} does not apply to the ANTLR 2 runtime in ${runtime}")
      endif()
    endforeach()
    file(WRITE ${runtime}/stamp "${stamp}")
  endif()

  file(GLOB antlr_sources ${runtime}/src/*.cpp)
  list(FILTER antlr_sources EXCLUDE REGEX "/dll\\.cpp$")  # the runtime's own DLL stub
  add_library(antlr2_runtime STATIC ${antlr_sources})
  # Holds nothing but antlr/, so that a cross build sees none of the build machine's
  # own headers through it.
  target_include_directories(antlr2_runtime SYSTEM PUBLIC ${runtime}/include)
  target_compile_options(antlr2_runtime PRIVATE -w)  # not our code
  set(ANTLR2_INCLUDE_DIR ${runtime}/include)
  set(ANTLR2_LIBRARY antlr2_runtime)
  message(STATUS "ANTLR 2 runtime: compiled from ${ANTLR2_SOURCE_DIR} with cmake/antlr-runtime/*.patch")
elseif(WIN32)
  message(FATAL_ERROR "ANTLR2_SOURCE_DIR must name the lib/cpp folder of the antlr source "
                      "(scripts/fetch-antlr-source.sh), and patch must be installed")
else()
  # The position-independent build of the runtime, so that it can go into shared objects.
  find_library(ANTLR2_LIBRARY NAMES antlr-pic antlr REQUIRED)
  set(ANTLR2_INCLUDE_DIR ${ANTLR2_INSTALLED_INCLUDE_DIR})
  if(NOT DB2_ANTLR_FROM_SOURCE)
    set(why "DB2_ANTLR_FROM_SOURCE is OFF")
  elseif(NOT PATCH_EXECUTABLE)
    set(why "patch is not installed (sh scripts/install-deps.sh)")
  else()
    set(why "its source could not be fetched (scripts/fetch-antlr-source.sh; to retry: cmake -UANTLR2_FETCH_FAILED)")
  endif()
  message(WARNING "ANTLR 2 runtime: Debian's ${ANTLR2_LIBRARY} with the stock headers, "
                  "because ${why}.  The parsers are the same, but every token costs a heap "
                  "block more: the token path is slower (about 30% more instructions per parse).")
endif()

add_library(antlr2 INTERFACE)
target_include_directories(antlr2 SYSTEM INTERFACE ${ANTLR2_INCLUDE_DIR})
target_link_libraries(antlr2 INTERFACE ${ANTLR2_LIBRARY})

# antlr2_generate(<out-var> GRAMMAR <file.g> CLASS <generated class> [SCRIPT_LEXER]
#                 [BASES <base grammars...>] [OVERRIDES <list>] [DEPENDS <files...>]
#                 OUTPUT_DIR <dir>)
# Runs the tool on one grammar; a grammar that extends others names them in BASES, in
# order from the root, and is generated after them.  OVERRIDES lists the rules of the
# bases it means to replace ("rule: why" a line); any other rule it defines again under
# a base rule's name fails the build.
function(antlr2_generate out_var)
  cmake_parse_arguments(ARG "SCRIPT_LEXER" "GRAMMAR;CLASS;OUTPUT_DIR;OVERRIDES" "BASES;DEPENDS" ${ARGN})
  set(outputs
    ${ARG_OUTPUT_DIR}/${ARG_CLASS}.cpp
    ${ARG_OUTPUT_DIR}/${ARG_CLASS}.hpp
    ${ARG_OUTPUT_DIR}/${ARG_CLASS}TokenTypes.hpp
    ${ARG_OUTPUT_DIR}/${ARG_CLASS}TokenTypes.txt)
  # A lexer over the script text: derived from db2::ScriptScanner, and keeping its
  # keywords in a table of its own instead of filling the runtime's.
  set(script_lexer)
  if(ARG_SCRIPT_LEXER)
    set(script_lexer --script-lexer ${ARG_CLASS})
  endif()
  set(overrides)
  if(ARG_OVERRIDES)
    set(overrides --overrides ${ARG_OVERRIDES})
    if(EXISTS ${ARG_OVERRIDES})
      list(APPEND ARG_DEPENDS ${ARG_OVERRIDES})
    endif()
  endif()
  set(glib)
  if(ARG_BASES)
    list(JOIN ARG_BASES "$<SEMICOLON>" joined)
    set(glib -glib "${joined}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${ANTLR2_TOOL_SCRIPT} ${script_lexer} ${overrides} ${Java_JAVA_EXECUTABLE} ${ANTLR2_JAR} -o ${ARG_OUTPUT_DIR} ${glib} ${ARG_GRAMMAR}
    WORKING_DIRECTORY ${ARG_OUTPUT_DIR}
    DEPENDS ${ARG_GRAMMAR} ${ARG_BASES} ${ARG_DEPENDS} ${ANTLR2_TOOL_SCRIPT} ${ANTLR2_TOOL_MODULES}
    COMMENT "Generating ${ARG_CLASS} from ${ARG_GRAMMAR}"
    VERBATIM)
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
