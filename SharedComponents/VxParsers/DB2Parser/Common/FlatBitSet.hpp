#pragma once
// The type of the generated lexers' and parsers' character and token sets (the build
// puts it in place of the runtime's BitSet).  The runtime answers `member` with a
// library call into a vector<bool>; the lexer asks it for nearly every character and the
// parser for nearly every decision, so here the answer is read inline from the
// generated words themselves.
//
// The runtime calls that take a set (a lexer's error for a character outside one) get a
// runtime BitSet of the same elements, made the first time one is asked for.  The
// generated classes hold thousands of sets; made at start-up, their runtime copies took
// two thirds of the instructions a process spends before its first byte.
#include <antlr/BitSet.hpp>

#include <atomic>

namespace db2 {

class FlatBitSet {
public:
    // The generated words hold 32 elements each, whatever the width of unsigned long;
    // they are constants of static storage, so keeping a pointer to them is safe.
    constexpr FlatBitSet(const unsigned long* words, unsigned int count)
        : words(words), count(count), limit(count * 32)
    {
    }
    FlatBitSet(const FlatBitSet&) = delete;
    FlatBitSet& operator=(const FlatBitSet&) = delete;
    ~FlatBitSet() { delete runtime.load(std::memory_order_acquire); }

    bool member(unsigned int element) const
    {
        return element < limit && ((words[element >> 5] >> (element & 31)) & 1) != 0;
    }

    // Parsers on several threads may ask at once: the first copy made is kept, the
    // others are dropped.
    operator const antlr::BitSet&() const
    {
        antlr::BitSet* set = runtime.load(std::memory_order_acquire);
        if (set == nullptr) {
            auto* made = new antlr::BitSet(words, count);
            if (runtime.compare_exchange_strong(set, made, std::memory_order_acq_rel))
                set = made;
            else
                delete made;
        }
        return *set;
    }

private:
    const unsigned long* words;
    unsigned int count;
    unsigned int limit;
    mutable std::atomic<antlr::BitSet*> runtime{nullptr};
};

}  // namespace db2
