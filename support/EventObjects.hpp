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

// A host usually lets a token's descriptor go before the next token comes: the one
// handed out last is then filled with the next token's fields instead of a new one
// being made, which spares an allocation, a copy and two atomic operations per token.
// `kept` is where a hub keeps that descriptor (holding one reference, released by
// ReleaseKeptDescriptor).
//
// Hands the processor a descriptor holding `fields`: the kept one when the host let it
// go, a new one otherwise, kept in turn after the call.  Returns the processor's answer.
HRESULT ProcessToken(IVxTokenProcessor* processor, IVxTokenDescriptor*& kept, const TokenFields& fields);
void ReleaseKeptDescriptor(IVxTokenDescriptor*& kept);
IVxBreakdownEvent* NewBreakdownEvent(long id);
IVxSuggestion* NewSuggestion(vxutils::WideString text);

}  // namespace vxsupport
