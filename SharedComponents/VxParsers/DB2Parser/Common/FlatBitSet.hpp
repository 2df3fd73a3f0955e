#pragma once
// The type of the generated lexers' and parsers' character and token sets (the build
// puts it in place of the runtime's BitSet).  The runtime answers `member` with a
// library call into a vector<bool>; the lexer asks it for nearly every character and the
// parser for nearly every decision, so here the answer is read inline from the
// generated words themselves.  It is still a runtime BitSet, for the runtime calls that
// take one.
#include <antlr/BitSet.hpp>

namespace db2 {

class FlatBitSet : public antlr::BitSet {
public:
    // The generated words hold 32 elements each, whatever the width of unsigned long;
    // they are constants of static storage, so keeping a pointer to them is safe.
    FlatBitSet(const unsigned long* words, unsigned int count)
        : antlr::BitSet(words, count), words(words), limit(count * 32)
    {
    }

    bool member(unsigned int element) const
    {
        return element < limit && ((words[element >> 5] >> (element & 31)) & 1) != 0;
    }

private:
    const unsigned long* words;
    unsigned int limit;
};

}  // namespace db2
