#pragma once

#include <initializer_list>

// Look-ahead of the lexer over the characters of a word, for the decisions that the
// grammar would otherwise make by a trial: a trial that fails throws, and the words
// these decide on (NOT, NOTES, NORTH, ...) are common.  The scanner shows every
// letter in lower case.

namespace db2 {

// NOT, then blanks or line ends, then VOLATILE: the one token NOT VOLATILE.
template <class Scanner>
bool isNotVolatileAhead(Scanner& scanner)
{
    if (scanner.LA(1) != 'n' || scanner.LA(2) != 'o' || scanner.LA(3) != 't')
        return false;
    unsigned int i = 4;
    for (;; ++i) {
        const int c = scanner.LA(i);
        if (c != ' ' && c != '\t' && c != '\f' && c != '\r' && c != '\n')
            break;
    }
    if (i == 4)
        return false;
    for (const char* word = "volatile"; *word; ++word, ++i)
        if (scanner.LA(i) != *word)
            return false;
    return true;
}

// Blanks or line ends, a colon, blanks or line ends, then the word BEGIN: what makes the
// word just read the label of a compound statement.
template <class Scanner>
bool isColonBeginAhead(Scanner& scanner)
{
    auto blank = [](int c) { return c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\n'; };
    unsigned int i = 1;
    while (blank(scanner.LA(i)))
        ++i;
    if (scanner.LA(i++) != ':')
        return false;
    while (blank(scanner.LA(i)))
        ++i;
    for (const char* word = "begin"; *word; ++word, ++i)
        if (scanner.LA(i) != *word)
            return false;
    const int after = scanner.LA(i);
    return !(after == '_' || after == '$' || after == '#' || after == '@' || (after >= '0' && after <= '9') ||
             (after >= 'a' && after <= 'z') || (after >= 'A' && after <= 'Z') || after >= 0x80);
}

// Blanks or line ends before each of the words, each word whole: SET CURRENT TEMPORAL
// is told after SET by the characters, before a token further is read.
template <class Scanner>
bool isWordsAhead(Scanner& scanner, std::initializer_list<const char*> words)
{
    auto blank = [](int c) { return c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\n'; };
    auto wordChar = [](int c) {
        return c == '_' || c == '$' || c == '#' || c == '@' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
               (c >= 'A' && c <= 'Z') || c >= 0x80;
    };
    unsigned int i = 1;
    for (const char* word : words) {
        const unsigned int start = i;
        while (blank(scanner.LA(i)))
            ++i;
        if (i == start)
            return false;
        for (; *word; ++word, ++i)
            if (scanner.LA(i) != *word)
                return false;
        if (wordChar(scanner.LA(i)))
            return false;
    }
    return true;
}

// The place of the first character after blanks, line ends and comments (-- to the
// line's end, /* to */), or 0 where the characters cannot tell: a comment opened inside
// another, or the input's end inside a comment.
template <class Scanner>
unsigned int firstPlaceAfterComments(Scanner& scanner)
{
    const int end = Scanner::EOF_CHAR;
    unsigned int i = 1;
    for (;;) {
        const int c = scanner.LA(i);
        if (c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '-' && scanner.LA(i + 1) == '-') {
            for (i += 2; scanner.LA(i) != '\n'; ++i)
                if (scanner.LA(i) == end)
                    return 0;
        } else if (c == '/' && scanner.LA(i + 1) == '*') {
            for (i += 2; !(scanner.LA(i) == '*' && scanner.LA(i + 1) == '/'); ++i)
                if (scanner.LA(i) == end || (scanner.LA(i) == '/' && scanner.LA(i + 1) == '*'))
                    return 0;
            i += 2;
        } else {
            return i;
        }
    }
}

// The first character there, or 0 where the characters cannot tell.
template <class Scanner>
int firstCharAfterComments(Scanner& scanner)
{
    const unsigned int i = firstPlaceAfterComments(scanner);
    return i ? scanner.LA(i) : 0;
}

// The whole word (lower case) at place i.
template <class Scanner>
bool isWordAtPlace(Scanner& scanner, unsigned int i, const char* word)
{
    for (; *word; ++word, ++i)
        if (scanner.LA(i) != *word)
            return false;
    const int c = scanner.LA(i);
    return !(c == '_' || c == '$' || c == '#' || c == '@' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
             (c >= 'A' && c <= 'Z') || c >= 0x80);
}

template <class Scanner>
bool isTwoWordsAhead(Scanner& scanner, const char* first, const char* second)
{
    return isWordsAhead(scanner, {first, second});
}

}  // namespace db2
