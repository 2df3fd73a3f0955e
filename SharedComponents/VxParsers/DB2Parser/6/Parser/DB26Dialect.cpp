#include "KeywordSets.hpp"
#include "DB26CPPLexer.hpp"
#include "DB26CPPParser.hpp"
#include "TokenGens.hpp"
#include "ParsePipeline.hpp"

namespace db2 {
namespace {

using Tokens = DB26CPPParserTokenTypes;

const ParserDialect& dialect()
{
    static const ParserDialect parserDialect{db26Vocabulary, Tokens::WS, false, db26KeywordSets, 30};
    return parserDialect;
}

void parse(std::string_view text, ParserEventController& hub, const std::string& batchSeparator)
{
    runParse<DB26CPPLexer, DB26CPPParser, DB26TokenGen>(text, hub, batchSeparator, dialect());
}

void parseWindow(std::string_view script, const TextWindow& window, ParserEventController& hub,
                 const std::string& batchSeparator)
{
    runWindowParse<DB26CPPLexer, DB26CPPParser, DB26TokenGen>(script, window, hub, batchSeparator, dialect());
}

}  // namespace

const Dialect db26Dialect{"6", db26Vocabulary, Tokens::WS, Tokens::SL_COMMENT,
                            Tokens::ML_COMMENT, parse, runLexer<DB26CPPLexer>,
                            parseWindow, runWindowLexer<DB26CPPLexer>};

}  // namespace db2

const db2::KeywordTable& DB26CPPLexer::keywordTable()
{
    static const db2::KeywordTable table(db2::db26Vocabulary);
    return table;
}
