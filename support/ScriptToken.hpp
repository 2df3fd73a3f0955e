#pragma once
#include <antlr/CommonToken.hpp>
#include <antlr/Token.hpp>

#include "vxutils/BlockPool.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

namespace db2 {

class ScriptToken;

// The tokens whose texts are views into one script's text, while that text lives.
// Whoever holds the text for a parse (the lexer's input) keeps one of these next to
// it; when it goes, the tokens still alive then (those a host kept after the parse)
// take copies of their texts, all in one block that the last of them frees, so that
// the caller may free or change its text and the kept tokens lose nothing.  A parse makes and drops a token for nearly every few
// bytes of script: a view costs it two links per token, where a copy of the text cost
// an allocation or a string append and its release.
//
// The list is the thread's that parses: a token that views the script is released on
// that thread or after the parse (a host that hands such a token to another thread
// while the parse still runs hands it a copy: ScriptToken::getText()).
class ScriptViews {
public:
    ScriptViews() noexcept { head.prev = head.next = &head; }
    ~ScriptViews() { release(); }
    ScriptViews(const ScriptViews&) = delete;
    ScriptViews& operator=(const ScriptViews&) = delete;

    // Every token that views the text takes a copy of its own: the text may go after.
    void release() noexcept;
    bool empty() const { return head.next == &head; }

private:
    friend class ScriptToken;
    struct Link {
        Link* prev = nullptr;
        Link* next = nullptr;
    };
    Link head;
};

// A token that also knows where it starts in the script, as a 0-based offset, so
// that hosts can map it back onto their own copy of the text.
//
// Its text is one of four: a view into the script (the lexer's tokens), a view of a
// text that lasts as long as the program (the texts of blanks, say), a copy of its own
// (made by setText(), or for a token made outside a parse), or a copy in a block it
// shares with the other tokens kept past their script.  Which one it is, the links
// tell: linked into a script's views; else both null for a lasting text, `next`
// pointing at the token itself for a copy of its own, or at the shared block, marked
// by its lowest bit.
class ScriptToken : public antlr::Token, private ScriptViews::Link {
public:
    std::size_t offset = 0;

    // A lasting text, for texts of static storage: nothing is copied or freed.
    struct Lasting {};

    ScriptToken() = default;
    // A copy of `text` of its own.
    ScriptToken(int type, int line, int column, std::string_view text) : antlr::Token(type), line(line), col(column)
    {
        if (!text.empty())
            own(text);
    }
    // A view into the script whose views `script` holds.
    ScriptToken(int type, int line, int column, std::string_view text, ScriptViews& script) noexcept
        : antlr::Token(type), line(line), col(column), data(text.data()), length(text.size())
    {
        Link& head = script.head;
        prev = &head;
        next = head.next;
        head.next->prev = this;
        head.next = this;
    }
    // A view of a text that outlives every token.
    ScriptToken(int type, int line, int column, std::string_view text, Lasting) noexcept
        : antlr::Token(type), line(line), col(column), data(text.data()), length(text.size())
    {
    }
    ~ScriptToken() override { drop(); }

    // The text, read in place: getText() hands out a copy.  It stays valid as long as
    // the token does and its text is not set again.
    std::string_view textInPlace() const { return {data, length}; }
    // The line and column without a virtual call, for the hubs that read them per token.
    int lineInPlace() const { return line; }
    int columnInPlace() const { return col; }

    std::string getText() const override { return std::string(data, length); }
    void setText(const std::string& text) override;
    int getLine() const override { return line; }
    int getColumn() const override { return col; }
    void setLine(int l) override { line = l; }
    void setColumn(int c) override { col = c; }
    std::string toString() const override;

    // A parse makes and drops a token for nearly every few bytes of script: freed tokens
    // are kept per thread for the next ones instead of going back to the heap.  A parse
    // holds few tokens at a time, but a look-ahead that reads to a statement's end (the
    // parenthesis scans, the search for a SELECT's INTO) holds all of that statement's
    // tokens at once: the list keeps enough for a statement of some 30,000 tokens (2 MiB
    // at most, and only on a thread that parsed one).  Taken and given back inline, where
    // the lexer makes its tokens and where the destructor frees them.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

private:
    friend class ScriptViews;

    bool viewsScript() const { return prev != nullptr; }
    bool ownsText() const { return prev == nullptr && next == this; }
    // Out of the script's views, or the copy freed: the text is empty after.
    void drop() noexcept
    {
        if (prev != nullptr) {
            prev->next = next;
            next->prev = prev;
        } else if (next != nullptr) {
            dropCopy();
        }
    }
    void dropCopy() noexcept;
    // Takes a copy of `text` (which may be its own) in place of what it has.
    void own(std::string_view text);

    int line = 1;
    int col = 1;
    const char* data = nullptr;
    std::size_t length = 0;
};

// The token as a ScriptToken when it is exactly one (every token of the lexer), or null.
inline const ScriptToken* exactScriptToken(const antlr::RefToken& token)
{
    const antlr::Token* t = token.get();
    return t && typeid(*t) == typeid(ScriptToken) ? static_cast<const ScriptToken*>(t) : nullptr;
}

// Every token of the lexer is a ScriptToken exactly: asking the type is a comparison,
// where a dynamic_cast would walk the class hierarchy for each token a host receives.
inline std::size_t tokenOffset(const antlr::RefToken& token)
{
    if (const ScriptToken* exact = exactScriptToken(token))
        return exact->offset;
    const auto* scriptToken = dynamic_cast<const ScriptToken*>(token.get());
    return scriptToken ? scriptToken->offset : 0;
}

// The token's text: read in place from a ScriptToken, otherwise copied into `copy`.
inline std::string_view tokenText(const antlr::RefToken& token, std::string& copy)
{
    if (const ScriptToken* exact = exactScriptToken(token))
        return exact->textInPlace();
    copy = token->getText();
    return copy;
}

using ScriptTokenBlocks = vxutils::BlockPool<ScriptToken, sizeof(ScriptToken), 32768>;

inline void* ScriptToken::operator new(std::size_t size)
{
    return ScriptTokenBlocks::take(size);
}

inline void ScriptToken::operator delete(void* block, std::size_t size) noexcept
{
    ScriptTokenBlocks::give(block, size);
}

}  // namespace db2
