#pragma once
// The base of the four generated DB2 lexers (the build puts it in place of the
// runtime's CharScanner): it reads the script through a ScriptInput.  The character
// steps the generated rules call for every byte (LA, consume, match) are final here,
// so that the compiler calls them directly instead of through two virtual calls each.

#include "FlatBitSet.hpp"
#include "LexerFrame.hpp"
#include "ScriptInput.hpp"
#include "WordLookAhead.hpp"

#include <antlr/CharScanner.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace db2 {

namespace scan {

// What a byte starts, for the scan of the common tokens.  kRare leaves the token to the
// generated rules.
enum Start : std::uint8_t {
    kRare,
    kWord,
    kDigit,
    kDot,
    kBlank,
    kTab,
    kLineEnd,
    kQuote,
    kDoubleQuote,
    kSingle,  // a character that is always a token of its own
    kMinus,
    kSlash,
    kLess,
    kGreater,
    kCaret,
    kExclamation,
    kEqual,
};

struct Classes {
    Start start[256] = {};
    bool wordPart[256] = {};
    bool sysPart[256] = {};
    unsigned char folded[256] = {};  // A to Z in lower case, every other byte itself
    constexpr Classes()
    {
        for (int c = 0; c < 256; ++c)
            folded[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
        for (int c = 'a'; c <= 'z'; ++c) {
            start[c] = start[c - 'a' + 'A'] = kWord;
            wordPart[c] = wordPart[c - 'a' + 'A'] = sysPart[c] = sysPart[c - 'a' + 'A'] = true;
        }
        for (int c = '0'; c <= '9'; ++c) {
            start[c] = kDigit;
            wordPart[c] = sysPart[c] = true;
        }
        start['#'] = kWord;
        wordPart['#'] = wordPart['_'] = sysPart['_'] = true;
        start['.'] = kDot;
        start[' '] = start['\f'] = kBlank;
        start['\t'] = kTab;
        start['\n'] = start['\r'] = kLineEnd;
        start['\''] = kQuote;
        start['"'] = kDoubleQuote;
        for (const char c : {',', '(', ')', '*', '+', '|', '&', '$', '%', '@', ':', ';', '?', '[', ']', '\\', '_'})
            start[static_cast<unsigned char>(c)] = kSingle;
        start['-'] = kMinus;
        start['/'] = kSlash;
        start['<'] = kLess;
        start['>'] = kGreater;
        start['^'] = kCaret;
        start['!'] = kExclamation;
        start['='] = kEqual;
    }
};
inline constexpr Classes kClasses{};

inline bool isDigit(const char* p, const char* end) { return p < end && *p >= '0' && *p <= '9'; }
inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The token types a lexer's vocabulary may lack: the braces (from version 7.1 on) and
// the arrow of named arguments (11.5).
template <class L, class = void>
struct Braces : std::false_type {};
template <class L>
struct Braces<L, std::void_t<decltype(L::LEFT_CURLY), decltype(L::RIGHT_CURLY)>> : std::true_type {};
template <class L, class = void>
struct Arrow : std::false_type {};
template <class L>
struct Arrow<L, std::void_t<decltype(L::ARROW)>> : std::true_type {};

}  // namespace scan

class ScriptScanner : public antlr::CharScanner, public LexerFrame {
public:
    // The generated lexers pass on their constructors' input.  Any other input than a
    // ScriptInput (a stream, say) is read to its end first and the lexer reads its copy.
    ScriptScanner(antlr::InputBuffer& input, bool caseSensitive)
        : antlr::CharScanner(sharedState(input), caseSensitive), script(scriptOf(input))
    {
        setScriptViews(script->views());
    }
    ScriptScanner(antlr::InputBuffer* input, bool caseSensitive)
        : antlr::CharScanner(input, caseSensitive), script(scriptOf(*input))
    {
        setScriptViews(script->views());
    }
    ScriptScanner(const antlr::LexerSharedInputState& state, bool caseSensitive)
        : antlr::CharScanner(state, caseSensitive), script(scriptOf(state->getInput()))
    {
        setScriptViews(script->views());
    }

    int LA(unsigned int i) final
    {
        const int c = script->peek(i);
        return caseSensitive ? c : asciiLower(c);
    }

    // Only A to Z fold: the script is 8-bit text of any code page.
    int toLower(int c) const final { return asciiLower(c); }

    // Offsets, lines and columns count only what is consumed outside trial matches.  The
    // runtime's text of the token is not kept: tokens take theirs from the script.
    void consume() final
    {
        if (inputState->guessing == 0) {
            countConsumed(0);
            const int c = script->peek(1);
            if (c == '\t')
                tab();
            else
                ++inputState->column;
        }
        script->advance();
    }

    void match(int c) final
    {
        const int la = LA(1);
        if (la != c)
            throw antlr::MismatchedCharException(la, c, false, this);
        consume();
    }
    // The generated rules match their own sets through the first, read inline.
    void match(const FlatBitSet& set) { matchIn(set); }
    void match(const antlr::BitSet& set) final { matchIn(set); }
    void match(const char* s) final
    {
        for (; *s != '\0'; ++s)
            match(*s & 0xFF);
    }
    void match(const std::string& s) final { match(s.c_str()); }
    void matchNot(int c) final
    {
        const int la = LA(1);
        if (la == c)
            throw antlr::MismatchedCharException(la, c, true, this);
        consume();
    }
    void matchRange(int c1, int c2) final
    {
        const int la = LA(1);
        if (la < c1 || la > c2)
            throw antlr::MismatchedCharException(la, c1, c2, false, this);
        consume();
    }

    // The text of the token being scanned, straight from the script: the runtime would
    // copy every character into a string of its own first.  Outside trial matches the
    // script's position and the consumed count are the same.
    std::string_view tokenText() const { return script->textFrom(tokenStartOffset()); }

    // The common tokens (words and keywords, numbers, blanks and line ends, strings and
    // quoted names, comments, operators) read straight from the script's bytes, each
    // exactly as the generated rules read it: same type, text, position and events.  A
    // token this does not finish (the rare forms, anything that could end in an error,
    // the end of input) is left untouched to the generated rules: it returns null and
    // nothing has moved.  The generated nextToken asks it first; Lexer is the generated
    // class, for its token types and its keywords.  The token is new, held by nobody
    // yet: the caller makes the one reference to it that it returns.
    template <class Lexer>
    antlr::Token* scanCommon();
    // The same, called (not inlined) where the rules' loop goes round again after an
    // invalid character.
    template <class Lexer>
#if defined(__GNUC__)
    __attribute__((noinline))
#endif
    antlr::Token* scanCommonAgain()
    {
        return scanCommon<Lexer>();
    }
    // Off, every token goes through the generated rules (to compare the two).
    void setFastScan(bool on) { fastScan = on; }

    unsigned int mark() final { return script->enter(); }
    void commit() final { script->commit(); }
    void rewind(unsigned int marker) final
    {
        script->leave(marker);
        restoreTokenStart(*inputState);
    }

    void resetText() final
    {
        text.clear();
        inputState->tokenStartColumn = inputState->column;
        inputState->tokenStartLine = inputState->line;
        markTokenStart();
    }

private:
    template <class Set>
    void matchIn(const Set& set)
    {
        const int la = LA(1);
        if (!set.member(la))
            throw antlr::MismatchedCharException(la, set, false, this);
        consume();
    }

    ScriptInput* scriptOf(antlr::InputBuffer& input);
    // The input state over `input`, handed to its shared owner only once the owner's
    // count is allocated (the runtime's own constructor loses it when that fails).
    static antlr::LexerSharedInputState sharedState(antlr::InputBuffer& input);

    int tabStop(int column) const { return ((column - 1) / tabsize + 1) * tabsize + 1; }

    bool fastScan = true;
    // The text and input of a lexer built on another input.
    std::string ownText;
    std::unique_ptr<ScriptInput> ownInput;
    ScriptInput* script;
};

// Inlined into the generated nextToken(), which is then this scan with a call to the
// rules on its way out.
template <class Lexer>
#if defined(__GNUC__)
__attribute__((always_inline)) inline
#endif
antlr::Token* ScriptScanner::scanCommon()
{
    using namespace scan;
    antlr::LexerInputState& state = *inputState.get();
    const char* const begin = script->cursor();
    const char* const end = script->limit();
    if (!fastScan || begin == end || state.guessing != 0)
        return nullptr;
    const char* p = begin + 1;
    int line = state.line;
    int column = state.column;
    int type;
    long event = 0;
    // Strings, quoted names and comments: past the bytes up to `close` (itself not
    // consumed), counting line ends and tabs as NEWLINE and consume() count them.
    // False at the end of input.
    auto across = [&](char close) {
        for (; p < end; ++p) {
            const char c = *p;
            if (c == close)
                return true;
            if (c == '\n' || c == '\r') {
                if (c == '\r' && p + 1 < end && p[1] == '\n')
                    ++p;
                ++line;
                column = 1;
            } else if (c == '\t') {
                column = tabStop(column);
            } else {
                ++column;
            }
        }
        return false;
    };
    // An operator of one character, or of two when the second is one of `pairs`.
    auto operatorOf = [&](int single, std::initializer_list<std::pair<char, int>> pairs) {
        type = single;
        for (const auto& pair : pairs) {
            if (p < end && *p == pair.first) {
                type = pair.second;
                ++p;
                break;
            }
        }
        column += static_cast<int>(p - begin);
    };
    switch (kClasses.start[static_cast<unsigned char>(*begin)]) {
    case kWord: {
        // The word's keyword is looked up by the hash of its folded letters, taken here.
        std::uint32_t hash = KeywordTable::hashStep(KeywordTable::kHashStart,
                                                    kClasses.folded[static_cast<unsigned char>(*begin)]);
        while (p < end && kClasses.wordPart[static_cast<unsigned char>(*p)]) {
            hash = KeywordTable::hashStep(hash, kClasses.folded[static_cast<unsigned char>(*p)]);
            ++p;
        }
        // A quote or an ampersand right after a word may make a string of it (X'..',
        // G'..', N'..', and 11.5's BX'..', U&'..').
        if (p < end && (*p == '\'' || *p == '&'))
            return nullptr;
        type = Lexer::ID;
        const std::size_t length = static_cast<std::size_t>(p - begin);
        if (length >= 3 && lower(begin[0]) == 's' && lower(begin[1]) == 'y' && lower(begin[2]) == 's') {
            // A word from "sys" on is a SYS_ID, of letters, digits and underscores.
            const char* wordEnd = p;
            p = begin + 3;
            while (p < end && kClasses.sysPart[static_cast<unsigned char>(*p)])
                ++p;
            type = Lexer::SYS_ID;
            if (p != wordEnd) {
                // A '#' ended it early: the hash is of the longer word.
                hash = KeywordTable::kHashStart;
                for (const char* c = begin; c < p; ++c)
                    hash = KeywordTable::hashStep(hash, kClasses.folded[static_cast<unsigned char>(*c)]);
            }
        } else if (length == 3 && lower(begin[0]) == 'n' && lower(begin[1]) == 'o' && lower(begin[2]) == 't' &&
                   isNotVolatileAhead(*this)) {
            return nullptr;
        }
        column += static_cast<int>(p - begin);
        type = Lexer::keywordTable().findHashed(begin, static_cast<std::size_t>(p - begin), hash, type);
        break;
    }
    case kDigit:
        while (isDigit(p, end))
            ++p;
        type = Lexer::INTEGER;
        if (p < end && *p == '.') {
            ++p;
            while (isDigit(p, end))
                ++p;
            type = Lexer::DECIMAL;
        }
        // An exponent only when it is complete.
        if (p < end && (*p == 'e' || *p == 'E')) {
            const char* e = p + 1;
            if (e < end && (*e == '+' || *e == '-'))
                ++e;
            if (isDigit(e, end)) {
                p = e;
                while (isDigit(p, end))
                    ++p;
                type = Lexer::FLOAT;
            }
        }
        column += static_cast<int>(p - begin);
        break;
    case kDot:
        type = Lexer::DOT;
        if (isDigit(p, end)) {
            while (isDigit(p, end))
                ++p;
            type = Lexer::DECIMAL;
        }
        column += static_cast<int>(p - begin);
        break;
    case kBlank:
        type = Lexer::WS;
        ++column;
        break;
    case kTab:
        type = Lexer::WS;
        column = tabStop(column);
        break;
    case kLineEnd:
        // A line end may begin a batch separator.
        if (separatorLineAhead(*this))
            return nullptr;
        if (*begin == '\r' && p < end && *p == '\n')
            ++p;
        type = Lexer::WS;
        ++line;
        column = 1;
        break;
    case kQuote:
    case kDoubleQuote: {
        // Two quotes in a row stand for one; a string not closed is left to the rules.
        const char quote = *begin;
        ++column;
        for (;;) {
            if (!across(quote))
                return nullptr;
            if (p + 1 < end && p[1] == quote) {
                p += 2;
                column += 2;
                continue;
            }
            ++p;
            ++column;
            break;
        }
        type = quote == '"' ? Lexer::DELIM_ID : Lexer::LITERAL;
        break;
    }
    case kSingle:
        switch (*begin) {
        case ',': type = Lexer::COMMA; break;
        case '(': type = Lexer::LPAREN; break;
        case ')': type = Lexer::RPAREN; break;
        case '*': type = Lexer::STAR; break;
        case '+': type = Lexer::PLUS; break;
        case '|': type = Lexer::VERTBAR; break;
        case '&': type = Lexer::AND_SIGN; break;
        case '$': type = Lexer::DOLLAR; break;
        case '%': type = Lexer::PERCENT; break;
        case '@': type = Lexer::AT_SIGN; break;
        case ':': type = Lexer::COLON; break;
        case ';': type = Lexer::SEMICOLON; break;
        case '?': type = Lexer::QUESTION; break;
        case '[': type = Lexer::LBRACKET; break;
        case ']': type = Lexer::RBRACKET; break;
        case '\\': type = Lexer::BACKSLASH; break;
        default: type = Lexer::UNDERSCORE; break;
        }
        ++column;
        break;
    case kMinus:
        if (p < end && *p == '-') {
            // A comment to the end of the line.
            while (p < end && *p != '\n' && *p != '\r')
                ++p;
            // Tabs count as consume() counts them.
            for (const char* c = begin; c < p; ++c)
                column = *c == '\t' ? tabStop(column) : column + 1;
            type = Lexer::SL_COMMENT;
            event = kSingleLineCommentEvent;
        } else {
            type = Lexer::MINUS;
            ++column;
        }
        break;
    case kSlash:
        if (p < end && *p == '*') {
            if (!commentMayClose(0))
                return nullptr;
            ++p;
            column += 2;
            // Up to the first "*/"; a comment not closed is left to the rules.
            for (;;) {
                if (!across('*'))
                    return nullptr;
                ++p;
                ++column;
                if (p < end && *p == '/')
                    break;
            }
            ++p;
            ++column;
            type = Lexer::ML_COMMENT;
            event = kMultiLineCommentEvent;
        } else {
            type = Lexer::SLASH;
            ++column;
        }
        break;
    case kLess:
        operatorOf(Lexer::LESS, {{'>', Lexer::NOTEQUAL}, {'=', Lexer::LE}});
        break;
    case kGreater:
        operatorOf(Lexer::GREATER, {{'=', Lexer::GE}});
        break;
    case kCaret:
        operatorOf(Lexer::CARET, {{'=', Lexer::CAROT_NOTEQUAL}, {'<', Lexer::CAROT_NOTLT}, {'>', Lexer::CAROT_NOTGT}});
        break;
    case kExclamation:
        operatorOf(Lexer::EXCLAMATION,
                   {{'=', Lexer::EXCLAIM_NOTEQUAL}, {'<', Lexer::EXCLAIM_NOTLT}, {'>', Lexer::EXCLAIM_NOTGT}});
        break;
    case kEqual:
        if constexpr (Arrow<Lexer>::value)
            operatorOf(Lexer::EQUAL, {{'>', Lexer::ARROW}});
        else
            operatorOf(Lexer::EQUAL, {});
        break;
    default:
        if constexpr (Braces<Lexer>::value) {
            if (*begin == '{' || *begin == '}') {
                type = *begin == '{' ? Lexer::LEFT_CURLY : Lexer::RIGHT_CURLY;
                ++column;
                break;
            }
        }
        return nullptr;
    }
    // As resetText() at the token's start and consume() for each of its characters.
    state.tokenStartLine = state.line;
    state.tokenStartColumn = state.column;
    markTokenStart();
    const auto length = static_cast<std::size_t>(p - begin);
    addConsumed(length);
    script->advanceTo(p);
    state.line = line;
    state.column = column;
    if (event != 0)
        fireBreakdownEvent(event);
    auto* token = new ScriptToken(type, state.tokenStartLine, state.tokenStartColumn, std::string_view(begin, length),
                                  script->views());
    token->offset = tokenStartOffset();
    return token;
}

}  // namespace db2
