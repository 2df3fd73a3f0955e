#pragma once
// The text of a script file as the parsers read it.  Editors hide a byte-order mark
// and count lines and columns from the first character after it, so a UTF-8 mark is
// dropped; a file in UTF-16 with its mark is turned into UTF-8.  Any other file is
// taken byte for byte.

#include <string>

namespace db2tool {

enum class ScriptEncoding { Bytes, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

// Replaces `raw` by the script's text and says what it was.  UTF-16 that does not
// decode (a lone surrogate, an odd last byte) becomes U+FFFD.
ScriptEncoding decodeScript(std::string& raw);

}  // namespace db2tool
