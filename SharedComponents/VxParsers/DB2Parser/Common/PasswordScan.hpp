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
    bool next(int type, std::string_view text);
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
    bool isKeyword(int type) const;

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
