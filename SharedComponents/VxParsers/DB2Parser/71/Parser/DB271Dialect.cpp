#include "KeywordSets.hpp"
#include "DB271CPPLexer.hpp"
#include "DB271CPPParser.hpp"
#include "TokenGens.hpp"
#include "ParsePipeline.hpp"

namespace db2 {
namespace {

using Tokens = DB271CPPParserTokenTypes;

void parse(std::string_view text, ParserEventController& hub, const std::string& batchSeparator)
{
    static const ParserDialect dialect{db271Vocabulary, Tokens::WS, true, db271KeywordSets, 40};
    runParse<DB271CPPLexer, DB271CPPParser, DB271TokenGen>(text, hub, batchSeparator, dialect);
}

}  // namespace

const Dialect db271Dialect{"7.1", db271Vocabulary, Tokens::WS, Tokens::SL_COMMENT,
                            Tokens::ML_COMMENT, parse, runLexer<DB271CPPLexer>};

}  // namespace db2

const db2::KeywordTable& DB271CPPLexer::keywordTable()
{
    static const db2::KeywordTable table(db2::db271Vocabulary);
    return table;
}
