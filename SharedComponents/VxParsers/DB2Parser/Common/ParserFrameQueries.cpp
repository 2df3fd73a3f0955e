// The parts of the parser frame that the query and expression rules use: rule
// messages, suggestion helpers, and the one look-ahead test that keeps answers (the
// stateless ones are in lookahead/Queries.cpp).

#include "ParserFrame.hpp"
#include "Keywords.hpp"
#include "ScriptToken.hpp"

#include "ParserEventController.hpp"

#include <antlr/SemanticException.hpp>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace db2 {

// ---- Rule messages ----

// Just after the rule's first token.  The lexer itself may already stand further on:
// a trial parse before the rule (the dispatch tries SELECT INTO first) reads ahead.
ParserFrame::RulePosition ParserFrame::rulePosition() const
{
    const antlr::RefToken first = parser->LT(1);
    return {first->getLine(), first->getColumn() + static_cast<int>(first->getText().size())};
}

void ParserFrame::rethrowWithRuleMessage(const char* message, const RulePosition& at)
{
    if (isGuessing())
        throw;
    throw antlr::SemanticException(message, parser->getFilename(), at.line, at.column);
}

// ---- Suggestions ----

void ParserFrame::suggestOrClear(bool offer, const SuggestionGroup& group)
{
    if (offer)
        suggest(group);
    else
        clearSuggestions();
}

void ParserFrame::clearSuggestionsUnlessEnd()
{
    if (lookAheadType(1) != tok::EOF_)
        clearSuggestions();
}

void ParserFrame::suggestAfterTableName()
{
    const int next = lookAheadType(1);
    if (next == kw::WHERE || next == kw::HAVING)
        suggest(db2::sg::ConditionComma);
    else if (next == kw::GROUP || next == kw::ORDER)
        suggest(db2::sg::ByComma);
    else if (next == kw::FETCH)
        suggest(db2::sg::FirstComma);
    else if (next == kw::FOR)
        suggest(db2::sg::ForClauseOrComma);
    else if (next == kw::OPTIMIZE)
        suggest(db2::sg::ForComma);
    else if (next == kw::UNION || next == kw::EXCEPT || next == kw::INTERSECT)
        suggest(db2::sg::QueryAfterSetOperatorOrComma);
    else
        suggest(db2::sg::ClausesAfterTable);
}

void ParserFrame::suggestGroupBy(bool whereFound)
{
    if (lookAheadType(1) != kw::GROUP)
        return;
    if (whereFound)
        suggest(db2::sg::By);
    else
        suggest(db2::sg::ByComma);
}

void ParserFrame::suggestRowCount()
{
    if (lookAheadType(1) == tok::INTEGER)
        suggest(db2::sg::RowRows);
    else
        suggest(db2::sg::RowRowsInteger);
}

void ParserFrame::suggestAfterCondition(int mode)
{
    if (mode == 1)
        suggest(db2::sg::ClausesAfterWhere);
    else if (mode == -1)
        clearSuggestions();
}

void ParserFrame::suggestAfterSelectItem()
{
    if (lookAheadType(1) == tok::DOT && lookAheadType(2) == tok::EOF_)
        clearSuggestions();
    else
        suggest(db2::sg::FromAsComma);
}

// ---- Names ----

bool ParserFrame::isNameAt(int i) const
{
    return tokens().isName(i);
}

bool ParserFrame::isWordAt(int i, const char* word) const
{
    if (tokens().LA(i) != tok::ID)
        return false;
    const std::string text = tokens().LT(i)->getText();
    std::size_t k = 0;
    for (; k < text.size() && word[k]; ++k)
        if (std::tolower(static_cast<unsigned char>(text[k])) != word[k])
            return false;
    return k == text.size() && !word[k];
}








// ---- Queries ----





bool ParserFrame::isStatementEndAt(int i) const
{
    return tokens().isStatementEnd(i);
}







// ---- Expressions ----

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
bool ParserFrame::isRowValueListAhead()
{
    if (lookAheadType(1) != tok::LPAREN)
        return false;
    // A query's own commas (FROM T, U) make no row of it.
    if (lookAheadType(2) == kw::SELECT || lookAheadType(2) == kw::VALUES)
        return false;
    // Only the lexer's tokens carry offsets that tell parentheses apart.
    const ScriptToken* first = exactScriptToken(lookAheadToken(1));
    if (first) {
        if (const bool* known = rowValueLists.find(first->offset))
            return *known;
    }
    rowValueLists.clear();
    ScanGuard guard(rowValueLists);
    bool answer = false;
    std::vector<OpenRow>& open = openRows;  // each open parenthesis, comma seen
    open.clear();
    open.reserve(16);
    for (int i = 1;; ++i) {
        const int type = lookAheadType(i);
        if (type == tok::EOF_ || type == tok::SEMICOLON)
            break;
        if (type == tok::LPAREN) {
            open.push_back({rowValueLists.add(tokenOffset(lookAheadToken(i))), false});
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

bool ParserFrame::isQueryGroupAt(int i)
{
    if (lookAheadType(i) != tok::LPAREN)
        return false;
    const ScriptToken* first = exactScriptToken(lookAheadToken(i));
    bool chainToQuery = false;
    const bool* known = first ? queryChains.find(first->offset) : nullptr;
    if (known) {
        chainToQuery = *known;
    } else {
        queryChains.clear();
        int end = i;
        while (lookAheadType(end) == tok::LPAREN)
            ++end;
        chainToQuery = lookAheadType(end) == kw::SELECT || lookAheadType(end) == kw::VALUES;
        if (first)
            for (int j = i; j < end; ++j)
                queryChains.set(queryChains.add(tokenOffset(lookAheadToken(j))), chainToQuery);
    }
    return chainToQuery && lookahead::isQueryGroupAt(tokens(), i);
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
bool ParserFrame::isConditionGroupAt(int i)
{
    if (lookAheadType(i) != tok::LPAREN)
        return false;
    const ScriptToken* first = exactScriptToken(lookAheadToken(i));
    if (first) {
        if (const bool* known = conditionGroups.find(first->offset))
            return *known;
    }
    conditionGroups.clear();
    ScanGuard guard(conditionGroups);
    std::vector<OpenGroup>& open = openGroups;
    open.clear();
    open.reserve(16);
    auto close = [this](const OpenGroup& group) {
        const bool answer = !group.open && group.condition;
        conditionGroups.set(group.entry, answer);
        return answer;
    };
    bool answer = false;
    for (int j = i;; ++j) {
        const int type = lookAheadType(j);
        if (type == tok::EOF_ || type == tok::SEMICOLON)
            break;
        if (type == tok::LPAREN) {
            const int next = lookAheadType(j + 1);
            const bool query = next == kw::SELECT || next == kw::VALUES || next == kw::WITH;
            if (!open.empty())
                open.back().previous = type;
            open.push_back({conditionGroups.add(tokenOffset(lookAheadToken(j))), query, false, type});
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

}  // namespace db2
