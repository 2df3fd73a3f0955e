// The parts of the parser frame that the query and expression rules use: rule
// messages, suggestion helpers, and names and words at a look-ahead position (the
// look-ahead tests are in lookahead/, the scans that keep answers in ParenScans.cpp).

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

bool ParserFrame::isPlainComparisonAhead() const
{
    // Far more than the rules of a plain comparison at its greatest depth take.
    constexpr std::uintptr_t kRoom = 4096 * (lookahead::kPlainComparisonDepth + 8);
    return !nestedTooDeeply && stackUsed() + kRoom <= stackBudget && lookahead::isPlainComparisonAhead(tokens());
}

bool ParserFrame::isCharAfter(unsigned int i, char c, int type)
{
    if (i > 0)
        lookAheadType(i);
    if (!tokenQueue->holds(i + 1)) {
        if (const int next = firstCharAfterComments(*lexer))
            return next == c;
    }
    return lookAheadType(i + 1) == type;
}

bool ParserFrame::isWordAfter(unsigned int i, const char* word)
{
    if (i > 0)
        lookAheadType(i);
    if (!tokenQueue->holds(i + 1)) {
        if (const unsigned int place = firstPlaceAfterComments(*lexer))
            return isWordAtPlace(*lexer, place, word);
    }
    lookAheadType(i + 1);
    const std::string text = tokens().LT(static_cast<int>(i + 1))->getText();
    std::size_t k = 0;
    while (k < text.size() && word[k] && std::tolower(static_cast<unsigned char>(text[k])) == word[k])
        ++k;
    return k == text.size() && !word[k];
}

bool ParserFrame::isOneOfWordsNext(std::initializer_list<const char*> words)
{
    if (!tokenQueue->holds(1)) {
        if (const unsigned int place = firstPlaceAfterComments(*lexer)) {
            for (const char* word : words)
                if (isWordAtPlace(*lexer, place, word))
                    return true;
            return false;
        }
    }
    const std::string text = tokens().LT(1)->getText();
    for (const char* word : words) {
        std::size_t k = 0;
        while (k < text.size() && word[k] && std::tolower(static_cast<unsigned char>(text[k])) == word[k])
            ++k;
        if (k == text.size() && !word[k])
            return true;
    }
    return false;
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

}  // namespace db2
