#include "KeywordSets.hpp"
#include "DB2115CPPLexer.hpp"
#include "DB2115CPPParser.hpp"
#include "TokenGens.hpp"
#include "ParsePipeline.hpp"

namespace db2 {
namespace {

using Tokens = DB2115CPPParserTokenTypes;

const ParserDialect& dialect()
{
    static const ParserDialect parserDialect{db2115Vocabulary, Tokens::WS, true, db2115KeywordSets, 45};
    return parserDialect;
}

void parse(std::string_view text, ParserEventController& hub, const std::string& batchSeparator)
{
    runParse<DB2115CPPLexer, DB2115CPPParser, DB2115TokenGen>(text, hub, batchSeparator, dialect());
}

void parseWindow(std::string_view script, const TextWindow& window, ParserEventController& hub,
                 const std::string& batchSeparator)
{
    runWindowParse<DB2115CPPLexer, DB2115CPPParser, DB2115TokenGen>(script, window, hub, batchSeparator, dialect());
}

}  // namespace

const Dialect db2115Dialect{"11.5", db2115Vocabulary, Tokens::WS, Tokens::SL_COMMENT,
                            Tokens::ML_COMMENT, parse, runLexer<DB2115CPPLexer>,
                            parseWindow, runWindowLexer<DB2115CPPLexer>};

}  // namespace db2

const db2::KeywordTable& DB2115CPPLexer::keywordTable()
{
    static const db2::KeywordTable table(db2::db2115Vocabulary);
    return table;
}
