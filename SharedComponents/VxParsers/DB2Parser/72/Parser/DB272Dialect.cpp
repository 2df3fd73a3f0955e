#include "KeywordSets.hpp"
#include "DB272CPPLexer.hpp"
#include "DB272CPPParser.hpp"
#include "TokenGens.hpp"
#include "ParsePipeline.hpp"

namespace db2 {
namespace {

using Tokens = DB272CPPParserTokenTypes;

const ParserDialect& dialect()
{
    static const ParserDialect parserDialect{db272Vocabulary, Tokens::WS, true, db272KeywordSets, 40};
    return parserDialect;
}

void parse(std::string_view text, ParserEventController& hub, const std::string& batchSeparator)
{
    runParse<DB272CPPLexer, DB272CPPParser, DB272TokenGen>(text, hub, batchSeparator, dialect());
}

void parseWindow(std::string_view script, const TextWindow& window, ParserEventController& hub,
                 const std::string& batchSeparator)
{
    runWindowParse<DB272CPPLexer, DB272CPPParser, DB272TokenGen>(script, window, hub, batchSeparator, dialect());
}

}  // namespace

const Dialect db272Dialect{"7.2", db272Vocabulary, Tokens::WS, Tokens::SL_COMMENT,
                            Tokens::ML_COMMENT, parse, runLexer<DB272CPPLexer>,
                            parseWindow, runWindowLexer<DB272CPPLexer>};

}  // namespace db2

const db2::KeywordTable& DB272CPPLexer::keywordTable()
{
    static const db2::KeywordTable table(db2::db272Vocabulary);
    return table;
}
