#pragma once
// Checks of the values the tools take for their options and settings: an empty
// answer means the value is good, anything else says what a good one looks like.

#include <string>

namespace db2tool {

// A batch separator is a word of one or two characters on a line of its own: no
// blank or control character can be part of it.
inline std::string checkBatchSeparator(const std::string& value)
{
    const char* rule = "one or two characters, none of them blank or a control character";
    if (value.empty() || value.size() > 2)
        return rule;
    for (unsigned char c : value)
        if (c <= ' ' || c == 0x7f)
            return rule;
    return std::string();
}

}  // namespace db2tool
