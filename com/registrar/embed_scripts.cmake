# cmake -DOUTPUT=<file.cpp> -DSCRIPTS=<id=file,...> -P embed_scripts.cmake
# Writes LoadBuiltinScript with the text of each registry script, byte for byte.
set(cases "")
string(REPLACE "," ";" SCRIPTS "${SCRIPTS}")
foreach(entry ${SCRIPTS})
  string(REGEX MATCH "^([0-9]+)=(.*)$" _ "${entry}")
  set(id ${CMAKE_MATCH_1})
  file(READ "${CMAKE_MATCH_2}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND cases "    case ${id}: {\n        static const char text[] = {${bytes}};\n"
                      "        script.assign(text, sizeof text);\n        return S_OK;\n    }\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from the registry scripts; do not edit.
#include \"ClassRegistration.hpp\"

namespace vxcom {

HRESULT LoadBuiltinScript(int id, std::string& script)
{
    switch (id) {
${cases}    default:
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
}

}  // namespace vxcom
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
