#include "KeywordSets.hpp"
#include "DB28CPPLexer.hpp"
#include "DB28CPPParser.hpp"
#include "TokenGens.hpp"
#include "ParsePipeline.hpp"

namespace db2 {
namespace {

using Tokens = DB28CPPParserTokenTypes;

const ParserDialect& dialect()
{
    static const ParserDialect parserDialect{db28Vocabulary, Tokens::WS, true, db28KeywordSets, 45};
    return parserDialect;
}

void parse(std::string_view text, ParserEventController& hub, const std::string& batchSeparator)
{
    runParse<DB28CPPLexer, DB28CPPParser, DB28TokenGen>(text, hub, batchSeparator, dialect());
}

void parseWindow(std::string_view script, const TextWindow& window, ParserEventController& hub,
                 const std::string& batchSeparator)
{
    runWindowParse<DB28CPPLexer, DB28CPPParser, DB28TokenGen>(script, window, hub, batchSeparator, dialect());
}

}  // namespace

const Dialect db28Dialect{"8", db28Vocabulary, Tokens::WS, Tokens::SL_COMMENT,
                            Tokens::ML_COMMENT, parse, runLexer<DB28CPPLexer>,
                            parseWindow, runWindowLexer<DB28CPPLexer>};

}  // namespace db2

const db2::KeywordTable& DB28CPPLexer::keywordTable()
{
    static const db2::KeywordTable table(db2::db28Vocabulary);
    return table;
}
