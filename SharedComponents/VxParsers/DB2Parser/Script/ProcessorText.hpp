#pragma once
// The characters the command line processor reads a script by: its blanks, line ends and
// words, letters compared without case as it compares them.

namespace db2::processor {

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

inline bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

inline bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

inline char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace db2::processor
