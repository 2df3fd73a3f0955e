#pragma once
// The four dialects, each reachable by its version name, with one parse and one lexer
// run per dialect.

#include "Vocabulary.hpp"

#include <antlr/Token.hpp>

#include <functional>
#include <istream>
#include <string>

class ParserEventController;

namespace db2 {

using TokenSink = std::function<void(antlr::RefToken&)>;

struct Dialect {
    const char* version;  // "6", "7.1", "7.2" or "8"
    const Vocabulary& vocabulary;
    int wsType;
    int slCommentType;
    int mlCommentType;
    // One parse of a script; every event goes to the hub.
    void (*parse)(std::istream& input, ParserEventController& hub, const std::string& batchSeparator);
    // The lexer alone: every token up to and including the first end-of-input token
    // goes to the sink, the lexer's own reports to the hub.
    void (*lex)(std::istream& input, ParserEventController& hub, const std::string& batchSeparator,
                const TokenSink& sink);
};

extern const Dialect db26Dialect;
extern const Dialect db271Dialect;
extern const Dialect db272Dialect;
extern const Dialect db28Dialect;

// The dialect of a version name, or null.
const Dialect* findDialect(const std::string& version);

}  // namespace db2
