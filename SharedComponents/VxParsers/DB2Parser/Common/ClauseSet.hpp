#pragma once
// The clause set of a definition statement: which of its optional clauses were given,
// so that each appears at most once and the ones given form an allowed combination.
// Every operation answers a bool so that it can stand in a semantic predicate, whose
// text becomes the error when it fails.

#include <bitset>
#include <stdexcept>
#include <string>

namespace db2 {

class ClauseSet {
public:
    // Each dialect has its own number of positions (30, 40 or 45).
    explicit ClauseSet(int size) : size(size) {}

    bool reset()
    {
        bits.reset();
        return true;
    }
    // False when the clause was given before.
    bool set(int n)
    {
        checkPosition(n);
        if (bits.test(n))
            return false;
        bits.set(n);
        return true;
    }
    // For marks that may repeat harmlessly.
    bool forcedSet(int n)
    {
        checkPosition(n);
        bits.set(n);
        return true;
    }
    bool test(int n) const
    {
        checkPosition(n);
        return bits.test(n);
    }
    // The pattern's last character stands for bit 0, the one k places to its left for
    // bit k: '1' requires the bit, '0' requires it clear, anything else is free.
    bool check(std::string pattern) const
    {
        const std::size_t length = pattern.size();
        for (std::size_t i = 0; i < length; ++i) {
            const char wanted = pattern[length - 1 - i];
            if (wanted != '0' && wanted != '1')
                continue;
            // Positions beyond the dialect's size are never set.
            const bool given = static_cast<int>(i) < size && bits.test(i);
            if (given != (wanted == '1'))
                return false;
        }
        return true;
    }

private:
    void checkPosition(int n) const
    {
        if (n < 0 || n >= size)
            throw std::out_of_range("invalid bitset<" + std::to_string(size) + "> position");
    }

    std::bitset<64> bits;
    int size;
};

}  // namespace db2
