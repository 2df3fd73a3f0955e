#pragma once
// Answers of a look-ahead scan kept per opening parenthesis, by the parenthesis's offset
// in the script.  A scan registers the parentheses it meets left to right, so the
// offsets ascend and a lookup is a binary search; the storage is kept from scan to scan,
// so that a parse allocates it once.  The parser asks for the parentheses mostly in the
// order it meets them, so a lookup first tries the entry after the last one found: at a
// deeply nested statement, a binary search per level made the lookups grow faster than
// the statement.

#include "vxutils/FirstBlockAllocator.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace db2 {

class ParenAnswers {
public:
    void clear()
    {
        entries.clear();
        ascending = true;
        next = 0;
    }
    // Registers a parenthesis; its answer is set once the scan knows it.
    std::size_t add(std::size_t offset)
    {
        if (entries.empty()) {
            // Room for a few levels from the first scan on, in one block.
            entries.reserve(kInitialRoom);
        } else if (offset <= entries.back().offset) {
            ascending = false;
        }
        entries.push_back({offset, false});
        return entries.size() - 1;
    }
    void set(std::size_t index, bool answer) { entries[index].answer = answer; }

    // The answer for the parenthesis at an offset, or null.  Offsets that came out of
    // order (tokens without offsets) are searched from the latest registration back.
    const bool* find(std::size_t offset) const
    {
        if (ascending) {
            // The one found last, asked again, or the one after it (before the first
            // lookup, next - 1 wraps past the end).
            for (const std::size_t i : {next - 1, next})
                if (i < entries.size() && entries[i].offset == offset)
                    return found(i);
            const auto at = std::lower_bound(entries.begin(), entries.end(), offset,
                                             [](const Entry& e, std::size_t o) { return e.offset < o; });
            return at != entries.end() && at->offset == offset ? found(at - entries.begin()) : nullptr;
        }
        for (auto at = entries.rbegin(); at != entries.rend(); ++at)
            if (at->offset == offset)
                return &at->answer;
        return nullptr;
    }

private:
    static constexpr std::size_t kInitialRoom = 16;

    struct Entry {
        std::size_t offset;
        bool answer;
    };
    const bool* found(std::size_t index) const
    {
        next = index + 1;
        return &entries[index].answer;
    }

    std::vector<Entry, vxutils::FirstBlockAllocator<Entry, kInitialRoom>> entries;
    bool ascending = true;
    mutable std::size_t next = 0;  // the entry after the last one found
};

}  // namespace db2
