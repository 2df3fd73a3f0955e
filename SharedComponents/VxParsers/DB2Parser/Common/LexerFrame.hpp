#pragma once
// What the four generated DB2 lexers share: the event hub, the batch-separator state
// and the predicates their rules call.  Each generated lexer derives from
// antlr::CharScanner and from this class.

#include "ScriptToken.hpp"

#include <antlr/CharScanner.hpp>

#include <cstddef>
#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

class ParserEventController;

namespace db2 {

// Breakdown events the lexer fires for comments.
enum : long { kSingleLineCommentEvent = 342, kMultiLineCommentEvent = 343 };

struct Vocabulary;

// A dialect's keywords by their lower-case text, built once per dialect: the runtime
// would build its own table of them for every lexer, that is for every parse.  Every
// word of a script is looked up, so the table hashes the word as it folds it, in one
// pass, and compares at most one or two keywords with it.
class KeywordTable {
public:
    explicit KeywordTable(const Vocabulary& vocabulary);
    // The keyword's type, or `type` when the token's text is no keyword.  Letters fold
    // as the runtime's case-insensitive comparison folds them (A to Z only), and the
    // text counts up to its first NUL character, as that comparison reads it.
    int find(std::string_view text, int type) const;
    std::size_t size() const { return count; }

    // The same lookup for a scan that hashed the word's folded letters as it read them
    // (hashStart, then hashStep for each): a word of letters, digits, '_' and '#' only.
    static constexpr std::uint32_t kHashStart = 2166136261u;
    static std::uint32_t hashStep(std::uint32_t hash, unsigned char folded) { return (hash ^ folded) * 16777619u; }
    int findHashed(const char* word, std::size_t length, std::uint32_t hash, int type) const
    {
        if (length > longest)
            return type;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            if (slot.type == 0)
                return type;
            if (slot.hash == hash && slot.length == length && equalFolded(texts.data() + slot.at, word, length))
                return slot.type;
        }
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        int type = 0;  // 0: empty
        std::uint32_t length = 0;
        std::uint32_t at = 0;  // where the keyword's text starts in `texts`
    };
    static constexpr std::size_t kLongest = 64;

    void add(const std::string& word, int type);
    static bool equalFolded(const char* keyword, const char* word, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i) {
            const char c = word[i];
            if (keyword[i] != ((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c))
                return false;
        }
        return true;
    }

    std::vector<Slot> slots;  // a power of two, at most a quarter full
    std::string texts;
    std::size_t count = 0;
    std::size_t longest = 0;
};

class LexerFrame {
public:
    virtual ~LexerFrame() = default;

    void setController(ParserEventController* controller) { eventController = controller; }
    ParserEventController* getEventController() const { return eventController; }
    void setBatchSeparator(std::string separator);

    // The input starts at this offset of the script (a window of it).
    void startAtOffset(std::size_t offset) { consumed = startOffset = offset; }
    // Where the token scanned last began, as a 0-based offset in the script.
    std::size_t tokenStartOffset() const { return startOffset; }
    // A token positioned as the runtime positions its own, with the offset added.  Its
    // text is a view into the script the lexer reads.
    antlr::RefToken makeScriptToken(int type, const antlr::LexerInputState& state,
                                    std::string_view text = {}) const
    {
        auto* token = text.empty() || !scriptViews
                          ? new ScriptToken(type, state.tokenStartLine, state.tokenStartColumn, text)
                          : new ScriptToken(type, state.tokenStartLine, state.tokenStartColumn, text, *scriptViews);
        token->offset = startOffset;
        return antlr::RefToken(token);
    }
    // The same at the same place, its text one that lasts as long as the program: nothing copied.
    antlr::RefToken makeScriptToken(int type, const antlr::LexerInputState& state, std::string_view text,
                                    ScriptToken::Lasting lasting) const
    {
        auto* token = new ScriptToken(type, state.tokenStartLine, state.tokenStartColumn, text, lasting);
        token->offset = startOffset;
        return antlr::RefToken(token);
    }

protected:
    // The views into the script the lexer reads, which its tokens join.
    void setScriptViews(ScriptViews& views) { scriptViews = &views; }

    // The separator's text matches (ignoring letter case) the next one or two characters.
    bool isValid(char c1, char c2) const;
    bool isTwoCharSeparator() const { return batchSeparatorLength == 2; }
    // Only blanks and tabs from LA(max(numLook, 1)) up to the end of input.
    static bool whitespaceUpToEnd(antlr::CharScanner& scanner, int numLook);
    // The line end at LA(1) is followed by the blanks and the separator with which both
    // separator forms begin; neither can match otherwise.
    bool separatorLineAhead(antlr::CharScanner& scanner) const;

    // Offsets count the characters consumed outside trial matches.
    void countConsumed(int guessing)
    {
        if (guessing == 0)
            ++consumed;
    }
    void markTokenStart() { startOffset = consumed; }
    void addConsumed(std::size_t n) { consumed += n; }
    // The runtime's rewind restores the character position but not the line, column
    // and offset.  The only rewind outside a trial match is the one back to the first
    // character of a token that could not be completed, so the position to restore is
    // where that token began.
    void restoreTokenStart(antlr::LexerInputState& state);

    // A multi-line comment without its "*/" scans to the end of input and fails; a
    // later one starting before where that scan stopped would scan a tail of the same
    // text and fail the same way.  It fails at once instead, so that a script full of
    // unclosed comment starts does not take time growing with the square of its size.
    // Trial matches do not count offsets, so they neither note nor use the stop.
    bool commentMayClose(int guessing) const
    {
        return guessing != 0 || !unclosedCommentSeen || consumed >= unclosedCommentStop;
    }
    bool noteUnclosedComment(int guessing)
    {
        if (guessing == 0) {
            unclosedCommentSeen = true;
            unclosedCommentStop = consumed;
        }
        return false;
    }

    void reportInvalidCharacter(int line, int column, char c);
    void fireBreakdownEvent(long id);

    static int asciiLower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

private:
    ParserEventController* eventController = nullptr;
    ScriptViews* scriptViews = nullptr;
    std::string batchSeparator = ";";
    int batchSeparatorLength = 1;
    std::size_t consumed = 0;
    std::size_t startOffset = 0;
    bool unclosedCommentSeen = false;
    std::size_t unclosedCommentStop = 0;
};

}  // namespace db2
