// The look-ahead scans over parenthesised groups that keep their answers.

#include "lookahead/ParenScans.hpp"
#include "lookahead/Queries.hpp"
#include "Keywords.hpp"
#include "ScriptToken.hpp"

#include <vector>

namespace db2 {
namespace lookahead {

namespace {

// A scan registers each parenthesis before it knows the answer: one that the stream's
// failure cut short leaves no answers behind.
class ScanGuard {
public:
    explicit ScanGuard(ParenAnswers& answers) : answers(answers) {}
    ~ScanGuard()
    {
        if (!done)
            answers.clear();
    }
    void finish() { done = true; }

private:
    ParenAnswers& answers;
    bool done = false;
};

}  // namespace

// Whether a parenthesis holds a comma at its own level, up to its closing parenthesis
// or the statement's end.  One scan answers for every parenthesis nested inside too,
// and the answers are kept: asked again at each level of a deeply nested group, the
// scan would otherwise run over the rest of the group once per level.
bool ParenScans::isRowValueListAhead(const TokenWindow& t)
{
    if (t.LA(1) != tok::LPAREN)
        return false;
    // A query's own commas (FROM T, U) make no row of it.
    if (t.LA(2) == kw::SELECT || t.LA(2) == kw::VALUES)
        return false;
    // Only the lexer's tokens carry offsets that tell parentheses apart.
    const ScriptToken* first = exactScriptToken(t.LT(1));
    if (first) {
        if (const bool* known = rowValueLists.find(first->offset))
            return *known;
    }
    rowValueLists.clear();
    ScanGuard guard(rowValueLists);
    bool answer = false;
    OpenList<OpenRow>& open = openRows;  // each open parenthesis, comma seen
    open.clear();
    open.reserve(kOpenRoom);
    for (int i = 1;; ++i) {
        const int type = t.LA(i);
        if (type == tok::EOF_ || type == tok::SEMICOLON)
            break;
        if (type == tok::LPAREN) {
            open.push_back({rowValueLists.add(tokenOffset(t.LT(i))), false});
        } else if (type == tok::RPAREN) {
            rowValueLists.set(open.back().entry, open.back().comma);
            open.pop_back();
            if (open.empty())
                break;
        } else if (type == tok::COMMA) {
            open.back().comma = true;
            answer = answer || open.size() == 1;
        }
    }
    for (const auto& group : open)
        rowValueLists.set(group.entry, group.comma);
    if (first)
        guard.finish();
    return answer;
}

bool ParenScans::isQueryGroupAt(const TokenWindow& t, int i)
{
    if (t.LA(i) != tok::LPAREN)
        return false;
    const ScriptToken* first = exactScriptToken(t.LT(i));
    bool chainToQuery = false;
    const bool* known = first ? queryChains.find(first->offset) : nullptr;
    if (known) {
        chainToQuery = *known;
    } else {
        queryChains.clear();
        int end = i;
        while (t.LA(end) == tok::LPAREN)
            ++end;
        chainToQuery = t.LA(end) == kw::SELECT || t.LA(end) == kw::VALUES;
        if (first)
            for (int j = i; j < end; ++j)
                queryChains.set(queryChains.add(tokenOffset(t.LT(j))), chainToQuery);
    }
    return chainToQuery && lookahead::isQueryGroupAt(t, i);
}

namespace {

// Tokens that only a search condition holds at its own level: an expression ends
// before each of them.
bool isConditionWord(int type)
{
    switch (type) {
    case tok::EQUAL: case tok::LESS: case tok::GREATER: case tok::NOTEQUAL: case tok::LE: case tok::GE:
    case tok::CAROT_NOTEQUAL: case tok::CAROT_NOTLT: case tok::CAROT_NOTGT:
    case tok::EXCLAIM_NOTEQUAL: case tok::EXCLAIM_NOTLT: case tok::EXCLAIM_NOTGT:
    case kw::AND: case kw::OR: case kw::NOT: case kw::IS: case kw::IN_: case kw::LIKE: case kw::BETWEEN:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Whether the parenthesis at LA(i) surely holds a search condition, so that trying it
// as the first operand of a predicate would fail: a comparison or a condition word at
// its own level, or a parenthesis inside it that surely holds one.  A query in the
// parenthesis, and a CASE at its level (whose WHEN holds conditions), leave it open:
// the trial decides those.  The scan reads exactly as far as isRowValueListAhead,
// which the trial would run first, and answers for every parenthesis inside too.
bool ParenScans::isConditionGroupAt(const TokenWindow& t, int i)
{
    if (t.LA(i) != tok::LPAREN)
        return false;
    const ScriptToken* first = exactScriptToken(t.LT(i));
    if (first) {
        if (const bool* known = conditionGroups.find(first->offset))
            return *known;
    }
    conditionGroups.clear();
    ScanGuard guard(conditionGroups);
    OpenList<OpenGroup>& open = openGroups;
    open.clear();
    open.reserve(kOpenRoom);
    auto close = [this](const OpenGroup& group) {
        const bool answer = !group.open && group.condition;
        conditionGroups.set(group.entry, answer);
        return answer;
    };
    bool answer = false;
    for (int j = i;; ++j) {
        const int type = t.LA(j);
        if (type == tok::EOF_ || type == tok::SEMICOLON)
            break;
        if (type == tok::LPAREN) {
            const int next = t.LA(j + 1);
            const bool query = next == kw::SELECT || next == kw::VALUES || next == kw::WITH;
            if (!open.empty())
                open.back().previous = type;
            open.push_back({conditionGroups.add(tokenOffset(t.LT(j))), query, false, type});
            continue;
        }
        if (type == tok::RPAREN) {
            const bool inner = close(open.back());
            open.pop_back();
            if (open.empty()) {
                answer = inner;
                break;
            }
            open.back().condition = open.back().condition || inner;
            open.back().previous = type;
            continue;
        }
        OpenGroup& group = open.back();
        if (type == kw::CASE)
            group.open = true;
        // A -> B follows a reference; its > compares nothing.
        else if (isConditionWord(type) && !(type == tok::GREATER && group.previous == tok::MINUS))
            group.condition = true;
        group.previous = type;
    }
    while (!open.empty()) {
        const bool inner = close(open.back());
        open.pop_back();
        if (open.empty())
            answer = inner;
        else
            open.back().condition = open.back().condition || inner;
    }
    if (first)
        guard.finish();
    return answer;
}

}  // namespace lookahead
}  // namespace db2
