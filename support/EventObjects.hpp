#pragma once
// The data objects the event hub hands to a host's callbacks: one token, one breakdown
// event, one suggestion.  Each is a small reference-counted COM object that owns copies
// of its values, so a host may keep it after the callback returns.

#include "VxDB2Parsers.h"
#include "vxutils/WideText.hpp"

#include <string>
#include <string_view>

namespace vxsupport {

// A token's text is kept as the lexer read it (8-bit) and converted when a host first
// asks for it: most hosts never ask for most tokens' texts, and converting costs a
// heap block per token.
// The descriptor copies the text it is given.
struct TokenFields {
    long line = 0;
    long column = 0;
    long position = 0;
    long length = 0;
    long type = 0;
    std::string_view text;
};

// Each returns a new object holding one reference, which the caller owns.
IVxTokenDescriptor* NewTokenDescriptor(const TokenFields& fields);
IVxBreakdownEvent* NewBreakdownEvent(long id);
IVxSuggestion* NewSuggestion(vxutils::WideString text);

}  // namespace vxsupport
