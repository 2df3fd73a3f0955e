#include "KeywordSets.hpp"
#include "DB271CPPLexer.hpp"
#include "DB271CPPParser.hpp"
#include "TokenGens.hpp"
#include "ParsePipeline.hpp"

namespace db2 {
namespace {

using Tokens = DB271CPPParserTokenTypes;

const ParserDialect& dialect()
{
    static const ParserDialect parserDialect{db271Vocabulary, Tokens::WS, true, db271KeywordSets, 40};
    return parserDialect;
}

void parse(std::string_view text, ParserEventController& hub, const std::string& batchSeparator)
{
    runParse<DB271CPPLexer, DB271CPPParser, DB271TokenGen>(text, hub, batchSeparator, dialect());
}

void parseWindow(std::string_view script, const TextWindow& window, ParserEventController& hub,
                 const std::string& batchSeparator)
{
    runWindowParse<DB271CPPLexer, DB271CPPParser, DB271TokenGen>(script, window, hub, batchSeparator, dialect());
}

}  // namespace

const Dialect db271Dialect{"7.1", db271Vocabulary, Tokens::WS, Tokens::SL_COMMENT,
                            Tokens::ML_COMMENT, parse, runLexer<DB271CPPLexer>,
                            parseWindow, runWindowLexer<DB271CPPLexer>};

}  // namespace db2

const db2::KeywordTable& DB271CPPLexer::keywordTable()
{
    static const db2::KeywordTable table(db2::db271Vocabulary);
    return table;
}
