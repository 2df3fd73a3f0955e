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

}  // namespace

bool PasswordScan::isKeyword(int type) const
{
    return vocabulary && type >= 0 && type < vocabulary->numTokens && vocabulary->tokenNames[type][0] == '"';
}

bool PasswordScan::scan(int type, std::string_view text)
{
    if (state == Holding)
        return true;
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
