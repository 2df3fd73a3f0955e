#include "LexerFrame.hpp"

#include "ScriptToken.hpp"

#include "ParserEventController.hpp"
#include "vxutils/StringUtils.hpp"
#include "Vocabulary.hpp"

namespace db2 {

KeywordTable::KeywordTable(const Vocabulary& vocabulary)
{
    for (int type = 4; type < vocabulary.numTokens; ++type) {
        const std::string name = vocabulary.tokenNames[type];
        if (name.size() > 2 && name.front() == '"')
            types.emplace(name.substr(1, name.size() - 2), type);
    }
}

int KeywordTable::find(const std::string& text, int type) const
{
    std::string key(text.c_str());
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const auto found = types.find(key);
    return found == types.end() ? type : found->second;
}

void LexerFrame::setBatchSeparator(std::string separator)
{
    batchSeparator = std::move(separator);
    batchSeparatorLength = static_cast<int>(batchSeparator.size());
}

bool LexerFrame::isValid(char c1, char c2) const
{
    std::string candidate(1, c1);
    if (batchSeparatorLength == 2)
        candidate += c2;
    return vxutils::StringUtils::StringICmp(candidate, batchSeparator) == 0;
}

bool LexerFrame::whitespaceUpToEnd(antlr::CharScanner& scanner, int numLook)
{
    for (unsigned int i = numLook > 1 ? numLook : 1;; ++i) {
        const int c = scanner.LA(i);
        if (c == antlr::CharScanner::EOF_CHAR)
            return true;
        if (c != ' ' && c != '\t')
            return false;
    }
}

bool LexerFrame::separatorLineAhead(antlr::CharScanner& scanner) const
{
    if (batchSeparatorLength != 1 && batchSeparatorLength != 2)
        return false;
    const int first = scanner.LA(1);
    if (first != '\n' && first != '\r')
        return false;
    // Past the line end (CR LF counts as one), then past blanks, tabs and form feeds as
    // long as something follows them, as the separator rules skip them.
    unsigned int i = (first == '\r' && scanner.LA(2) == '\n') ? 3 : 2;
    for (;;) {
        const int c = scanner.LA(i);
        if ((c != ' ' && c != '\t' && c != '\f') || scanner.LA(i + 1) == antlr::CharScanner::EOF_CHAR)
            break;
        ++i;
    }
    return isValid(static_cast<char>(scanner.LA(i)), static_cast<char>(scanner.LA(i + 1)));
}

void LexerFrame::restoreTokenStart(antlr::LexerInputState& state)
{
    if (state.guessing != 0)
        return;
    state.line = state.tokenStartLine;
    state.column = state.tokenStartColumn;
    consumed = startOffset;
}

antlr::RefToken LexerFrame::makeScriptToken(int type, const antlr::LexerInputState& state) const
{
    auto* token = new ScriptToken;
    token->setType(type);
    token->setLine(state.tokenStartLine);
    token->setColumn(state.tokenStartColumn);
    token->offset = startOffset;
    return antlr::RefToken(token);
}

void LexerFrame::reportInvalidCharacter(int line, int column, char c)
{
    // A byte of code 255 reads as -1, the end-of-input code, and is skipped silently.
    if (c != static_cast<char>(antlr::CharScanner::EOF_CHAR) && eventController)
        eventController->Error(line, column - 2, c);
}

void LexerFrame::fireBreakdownEvent(long id)
{
    if (eventController)
        eventController->FireBreakdownEvent(id);
}

}  // namespace db2
