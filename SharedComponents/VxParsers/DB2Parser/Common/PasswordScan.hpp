#pragma once
// Where a statement's text may no longer be repeated: from the first token that stands
// where a password may stand.  That is the token after USING, NEW or CONFIRM of a
// CONNECT (or ATTACH) statement, after PASSWORD or REMOTE_PASSWORD (an equals sign
// between them is passed over), and the second argument of ENCRYPT, DECRYPT_BIN and
// DECRYPT_CHAR.  The scan reads tokens, not rules, so that it finds the password also in
// a statement the grammar gave up on before it; and since a password written without
// quotes may run on over several tokens, everything after it in the statement is held
// back too.  Error messages and statement names show a mask in its place; the tokens
// themselves still reach the host.

#include <string_view>

namespace db2 {

struct Vocabulary;

// What messages and names show in place of a password.
inline constexpr const char* kPasswordMask = "********";

class PasswordScan {
public:
    // Without a vocabulary (until a parser frame is attached) no token is a keyword.
    PasswordScan() = default;
    explicit PasswordScan(const Vocabulary* vocabulary) : vocabulary(vocabulary) {}

    // A new statement begins.
    void reset() { *this = PasswordScan(vocabulary); }
    // The statement's next significant token (no whitespace, comment or pseudo token):
    // whether it is held back.
    bool next(int type, std::string_view text)
    {
        // Most tokens of most statements: nothing pending, no call of ENCRYPT open, and a
        // token that is none of the words the scan looks for leaves the scan as it was.
        if (state == Open && !firstWord && !functionNamed && callDepth == 0 && !mayBeMarkerWord(text))
            return false;
        return scan(type, text);
    }
    // Whether the next token would be held back, without taking it.
    bool wouldHold(int type, std::string_view text) const
    {
        PasswordScan probe = *this;
        return probe.next(type, text);
    }
    // Whether a token of the statement has been held back already.
    bool holding() const { return state == Holding; }

private:
    enum State : unsigned char {
        Open,
        PasswordNext,        // after USING, NEW or CONFIRM, or a comma of ENCRYPT
        PasswordWordNext,    // after PASSWORD or REMOTE_PASSWORD, which also name columns
        Holding,
    };
    bool scan(int type, std::string_view text);
    bool isKeyword(int type) const;
    // Whether a word may be one the scan looks for (connect, attach, password,
    // remote_password, using, new, confirm, encrypt, decrypt_bin or decrypt_char), told
    // by its length and first letter.
    static bool mayBeMarkerWord(std::string_view text)
    {
        constexpr unsigned lengths = 1u << 3 | 1u << 5 | 1u << 6 | 1u << 7 | 1u << 8 | 1u << 11 | 1u << 12 | 1u << 15;
        constexpr unsigned initials = 1u << ('a' - 'a') | 1u << ('c' - 'a') | 1u << ('d' - 'a') | 1u << ('e' - 'a') |
                                      1u << ('n' - 'a') | 1u << ('p' - 'a') | 1u << ('r' - 'a') | 1u << ('u' - 'a');
        if (text.size() > 15 || !(lengths >> text.size() & 1))
            return false;
        const unsigned letter = static_cast<unsigned char>(text[0] | 0x20) - unsigned{'a'};
        return letter < 26 && (initials >> letter & 1);
    }

    const Vocabulary* vocabulary = nullptr;
    State state = Open;
    bool firstWord = true;
    bool connect = false;        // the statement begins with CONNECT or ATTACH
    bool equalsPassed = false;   // the equals sign after PASSWORD was read
    bool functionNamed = false;  // ENCRYPT or DECRYPT_... was read just now
    int callDepth = 0;           // parentheses open inside such a call
    int commas = 0;              // its commas at its own level
};

}  // namespace db2
