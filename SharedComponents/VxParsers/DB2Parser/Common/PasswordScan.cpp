#include "PasswordScan.hpp"

#include "Vocabulary.hpp"

#include <cstddef>

namespace db2 {
namespace {

bool sameWord(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

bool endsStatement(int type)
{
    return type == tok::EOF_ || type == tok::SEMICOLON || type == tok::BATCH_SEPERATOR ||
           type == tok::BATCH_SEPERATOR_EOF;
}

// Whether a word may be one the scan looks for: connect, attach, password,
// remote_password, using, new, confirm, encrypt, decrypt_bin or decrypt_char, told by
// its length and first letter.
bool mayBeMarkerWord(std::string_view text)
{
    constexpr unsigned lengths = 1u << 3 | 1u << 5 | 1u << 6 | 1u << 7 | 1u << 8 | 1u << 11 | 1u << 12 | 1u << 15;
    constexpr unsigned initials = 1u << ('a' - 'a') | 1u << ('c' - 'a') | 1u << ('d' - 'a') | 1u << ('e' - 'a') |
                                  1u << ('n' - 'a') | 1u << ('p' - 'a') | 1u << ('r' - 'a') | 1u << ('u' - 'a');
    if (text.size() > 15 || !(lengths >> text.size() & 1))
        return false;
    const unsigned letter = static_cast<unsigned char>(text[0] | 0x20) - 'a';
    return letter < 26 && (initials >> letter & 1);
}

}  // namespace

bool PasswordScan::isKeyword(int type) const
{
    return vocabulary && type >= 0 && type < vocabulary->numTokens && vocabulary->tokenNames[type][0] == '"';
}

bool PasswordScan::next(int type, std::string_view text)
{
    if (state == Holding)
        return true;
    // Most tokens of most statements: nothing pending, no call of ENCRYPT open, and a
    // token that is none of the words the scan looks for leaves the scan as it was.
    if (state == Open && !firstWord && !functionNamed && callDepth == 0 && !mayBeMarkerWord(text))
        return false;
    const bool first = firstWord;
    firstWord = false;

    if (state == PasswordWordNext && type == tok::EQUAL && !equalsPassed) {
        equalsPassed = true;
        return false;
    }
    if (state != Open) {
        // No password here: the place was left empty, or the word PASSWORD names a
        // column (a keyword, a comma or a parenthesis follows it).
        const bool empty = endsStatement(type) || type == tok::COMMA || type == tok::RPAREN;
        const bool column = state == PasswordWordNext && isKeyword(type);
        if (!empty && !column) {
            state = Holding;
            return true;
        }
        state = Open;
    }

    if (functionNamed) {
        functionNamed = false;
        if (type == tok::LPAREN) {
            callDepth = 1;
            commas = 0;
            return false;
        }
    }
    if (callDepth > 0) {
        if (type == tok::LPAREN) {
            ++callDepth;
        } else if (type == tok::RPAREN) {
            --callDepth;
        } else if (type == tok::COMMA && callDepth == 1 && ++commas == 1) {
            state = PasswordNext;
            return false;
        }
    }

    if (type != tok::ID && !isKeyword(type))
        return false;
    if (first)
        connect = sameWord(text, "connect") || sameWord(text, "attach");
    if (sameWord(text, "password") || sameWord(text, "remote_password")) {
        state = PasswordWordNext;
        equalsPassed = false;
    } else if (connect && (sameWord(text, "using") || sameWord(text, "new") || sameWord(text, "confirm"))) {
        state = PasswordNext;
    } else if (callDepth == 0 &&
               (sameWord(text, "encrypt") || sameWord(text, "decrypt_bin") || sameWord(text, "decrypt_char"))) {
        functionNamed = true;
    }
    return false;
}

}  // namespace db2
