#include "LexerFrame.hpp"

#include "ScriptToken.hpp"

#include <algorithm>
#include <utility>

#include "ParserEventController.hpp"
#include "vxutils/StringUtils.hpp"
#include "Vocabulary.hpp"

namespace db2 {

namespace {

constexpr std::uint32_t kHashStart = KeywordTable::kHashStart;

std::uint32_t hashStep(std::uint32_t hash, unsigned char c)
{
    return KeywordTable::hashStep(hash, c);
}

char foldLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

KeywordTable::KeywordTable(const Vocabulary& vocabulary)
{
    std::vector<std::pair<std::string, int>> words;
    for (int type = 4; type < vocabulary.numTokens; ++type) {
        const std::string name = vocabulary.tokenNames[type];
        if (name.size() > 2 && name.front() == '"')
            words.emplace_back(name.substr(1, name.size() - 2), type);
    }
    std::size_t size = 16;
    while (size < words.size() * 4)
        size *= 2;
    slots.resize(size);
    for (const auto& word : words)
        add(word.first, word.second);
}

void KeywordTable::add(const std::string& word, int type)
{
    // The vocabulary's texts are lower case already; a word the lexer cannot fold to
    // (a capital letter, a NUL, an overlong word) could never be found and is left out.
    if (word.empty() || word.size() > kLongest)
        return;
    std::uint32_t hash = kHashStart;
    for (const char c : word) {
        if (c == '\0' || foldLetter(c) != c)
            return;
        hash = hashStep(hash, static_cast<unsigned char>(c));
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (slot.type == 0) {
            slot = Slot{hash, type, static_cast<std::uint32_t>(word.size()),
                        static_cast<std::uint32_t>(texts.size())};
            texts += word;
            ++count;
            longest = std::max(longest, word.size());
            return;
        }
        // The first of two equal texts wins, as an insertion into a map keeps the first.
        if (slot.hash == hash && texts.compare(slot.at, slot.length, word) == 0)
            return;
    }
}

int KeywordTable::find(std::string_view text, int type) const
{
    char folded[kLongest];
    std::size_t length = 0;
    std::uint32_t hash = kHashStart;
    for (const char c : text) {
        if (c == '\0')
            break;
        if (length == longest)
            return type;
        const char f = foldLetter(c);
        folded[length++] = f;
        hash = hashStep(hash, static_cast<unsigned char>(f));
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.type == 0)
            return type;
        if (slot.hash == hash && slot.length == length &&
            texts.compare(slot.at, slot.length, folded, length) == 0)
            return slot.type;
    }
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
