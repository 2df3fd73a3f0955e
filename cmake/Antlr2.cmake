# The ANTLR 2 tool (run with Java at build time) and its C++ runtime.
find_package(Java REQUIRED COMPONENTS Runtime)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_file(ANTLR2_JAR antlr.jar PATHS /usr/share/java REQUIRED)
find_path(ANTLR2_INCLUDE_DIR antlr/CharScanner.hpp REQUIRED)
# The position-independent build of the runtime, so that it can go into shared objects.
find_library(ANTLR2_LIBRARY NAMES antlr-pic antlr REQUIRED)

# The tool runs through a script that fails on its warnings.
set(ANTLR2_TOOL_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/antlr2_tool.py)

add_library(antlr2 INTERFACE)
target_include_directories(antlr2 SYSTEM INTERFACE ${ANTLR2_INCLUDE_DIR})
target_link_libraries(antlr2 INTERFACE ${ANTLR2_LIBRARY})

# antlr2_generate(<out-var> GRAMMAR <file.g> CLASS <generated class> [SCRIPT_LEXER]
#                 [BASES <base grammars...>] [DEPENDS <files...>] OUTPUT_DIR <dir>)
# Runs the tool on one grammar; a grammar that extends others names them in BASES, in
# order from the root, and is generated after them.
function(antlr2_generate out_var)
  cmake_parse_arguments(ARG "SCRIPT_LEXER" "GRAMMAR;CLASS;OUTPUT_DIR" "BASES;DEPENDS" ${ARGN})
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
  set(glib)
  if(ARG_BASES)
    list(JOIN ARG_BASES "$<SEMICOLON>" joined)
    set(glib -glib "${joined}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${ANTLR2_TOOL_SCRIPT} ${script_lexer} ${Java_JAVA_EXECUTABLE} ${ANTLR2_JAR} -o ${ARG_OUTPUT_DIR} ${glib} ${ARG_GRAMMAR}
    WORKING_DIRECTORY ${ARG_OUTPUT_DIR}
    DEPENDS ${ARG_GRAMMAR} ${ARG_BASES} ${ARG_DEPENDS} ${ANTLR2_TOOL_SCRIPT}
    COMMENT "Generating ${ARG_CLASS} from ${ARG_GRAMMAR}"
    VERBATIM)
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
