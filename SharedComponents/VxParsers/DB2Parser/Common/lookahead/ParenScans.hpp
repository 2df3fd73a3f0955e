#pragma once
// The look-ahead scans over parenthesised groups that keep their answers: one scan
// answers for every parenthesis nested inside the first, and asked again at each level
// of a deeply nested group it answers from what it kept, so that the time stays linear
// in the depth.  One object per parser; the answers are of the statement being parsed.

#include "ParenAnswers.hpp"
#include "TokenWindow.hpp"

#include "vxutils/FirstBlockAllocator.hpp"

#include <cstddef>
#include <vector>

namespace db2 {
namespace lookahead {

class ParenScans {
public:
    // Whether the parenthesis at LA(1) holds a comma at its own level (a row of values),
    // up to its closing parenthesis or the statement's end.
    bool isRowValueListAhead(const TokenWindow& t);
    // As lookahead::isQueryGroupAt, with the answer of each chain of opening
    // parentheses kept: every level of ((((C1 * 1) ...) asks it again.
    bool isQueryGroupAt(const TokenWindow& t, int i);
    // Whether the parenthesis at LA(i) holds a search condition rather than begins a
    // predicate.
    bool isConditionGroupAt(const TokenWindow& t, int i);

private:
    // Answers of isRowValueListAhead, by the offset of the parenthesis.
    ParenAnswers rowValueLists;
    // Whether a chain of opening parentheses leads to a query, by the offset of each.
    ParenAnswers queryChains;
    // Answers of isConditionGroupAt, by the offset of the parenthesis.
    ParenAnswers conditionGroups;
    // The scans' parentheses still open, kept from scan to scan.
    struct OpenRow {
        std::size_t entry;
        bool comma;
    };
    static constexpr std::size_t kOpenRoom = 16;
    template <class T>
    using OpenList = std::vector<T, vxutils::FirstBlockAllocator<T, kOpenRoom>>;
    OpenList<OpenRow> openRows;
    struct OpenGroup {
        std::size_t entry;
        bool open;       // a query or a CASE: no answer from this level
        bool condition;  // a condition word at this level or a condition group inside
        int previous;    // the token before, at this level
    };
    OpenList<OpenGroup> openGroups;
};

}  // namespace lookahead
}  // namespace db2
