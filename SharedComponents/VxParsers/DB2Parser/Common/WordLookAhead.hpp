#pragma once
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

}  // namespace db2
