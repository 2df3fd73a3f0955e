// The parts of the parser frame that the query and expression rules use: rule
// messages, suggestion helpers, and lookahead tests that decide between alternatives
// by looking at a few tokens instead of parsing them on trial.

#include "ParserFrame.hpp"
#include "Keywords.hpp"
#include "ScriptToken.hpp"

#include "ParserEventController.hpp"

#include <antlr/MismatchedTokenException.hpp>
#include <antlr/SemanticException.hpp>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace db2 {

namespace {

class TypeSet {
public:
    TypeSet(std::initializer_list<int> keywords, std::initializer_list<int> types = {})
        : members(630, false)
    {
        for (int type : keywords)
            members[type] = true;
        for (int type : types)
            members[type] = true;
    }
    bool contains(int type) const
    {
        return type >= 0 && type < static_cast<int>(members.size()) && members[type];
    }

private:
    std::vector<bool> members;
};

// What may follow a search condition, and a FROM clause that has no WHERE.
const TypeSet& conditionFollow()
{
    static const TypeSet set({kw::AND, kw::COMMENT, kw::CREATE, kw::EXCEPT, kw::FETCH, kw::FOR, kw::FULL,
                              kw::GRANT, kw::GROUP, kw::HAVING, kw::INNER, kw::INTERSECT, kw::JOIN, kw::LEFT,
                              kw::ON, kw::OPTIMIZE, kw::OR, kw::ORDER, kw::RIGHT, kw::UNION, kw::WHERE,
                              kw::WITH, kw::THEN},
                             {tok::EOF_, tok::SEMICOLON, tok::BATCH_SEPERATOR,
                              tok::BATCH_SEPERATOR_EOF, tok::COMMA, tok::RPAREN});
    return set;
}

// Keywords that begin the clause after a table reference; written after a table
// they end it rather than name it.
const TypeSet& clauseKeywords()
{
    static const TypeSet set({kw::WHERE, kw::GROUP, kw::HAVING, kw::ORDER, kw::FETCH, kw::FOR, kw::OPTIMIZE,
                              kw::ON, kw::INNER, kw::LEFT, kw::RIGHT, kw::FULL, kw::JOIN, kw::WITH},
                             {});
    return set;
}

using Shape = ParserFrame::FunctionShape;
constexpr Shape notBuiltIn = ParserFrame::notBuiltIn;
constexpr Shape columnFunctionShape = ParserFrame::columnFunctionShape;
constexpr Shape countShape = ParserFrame::countShape;
constexpr Shape oneArgumentShape = ParserFrame::oneArgumentShape;
constexpr Shape twoArgumentsShape = ParserFrame::twoArgumentsShape;
constexpr Shape argumentListShape = ParserFrame::argumentListShape;
constexpr Shape optionalArgumentListShape = ParserFrame::optionalArgumentListShape;
constexpr Shape noArgumentsShape = ParserFrame::noArgumentsShape;

// Every built-in function is named by a keyword.
Shape functionShape(int type)
{
    static const std::vector<Shape> shapes = [] {
        std::vector<Shape> map(630, notBuiltIn);
        auto add = [&map](Shape shape, std::initializer_list<int> types) {
            for (int type : types)
                if (map[type] == notBuiltIn)
                    map[type] = shape;
        };
        add(columnFunctionShape, {kw::AVG, kw::MAX_, kw::MIN_, kw::SUM, kw::STDDEV, kw::VAR, kw::VARIANCE});
        add(countShape, {kw::COUNT, kw::COUNT_BIG});
        add(oneArgumentShape, {kw::GROUPING});
        add(twoArgumentsShape,
            {kw::CORR, kw::CORRELATION, kw::COVAR, kw::COVARIANCE, kw::REGR_AVGX, kw::REGR_AVGY,
             kw::REGR_COUNT, kw::REGR_ICPT, kw::REGR_INTERCEPT, kw::REGR_R2, kw::REGR_SLOPE, kw::REGR_SXX,
             kw::REGR_SXY, kw::REGR_SYY});
        add(oneArgumentShape,
            {kw::ABS, kw::ABSVAL, kw::ACOS, kw::ASCII, kw::ASIN, kw::ATAN, kw::BIGINT, kw::CEIL, kw::CEILING,
             kw::CHR, kw::COS, kw::COT, kw::DATE, kw::DAY, kw::DAYNAME, kw::DAYOFWEEK, kw::DAYOFYEAR, kw::DAYS,
             kw::DEGREES, kw::DEREF, kw::DIGITS, kw::DISCONNECT, kw::DLCOMMENT, kw::DLLINKTYPE,
             kw::DLURLCOMPLETE, kw::DLURLPATH, kw::DLURLPATHONLY, kw::DLURLSCHEME, kw::DLURLSERVER,
             kw::DOUBLE_, kw::DOUBLE_PRECISION, kw::EVENT_MON_STATE, kw::EXP, kw::FLOAT_, kw::FLOOR, kw::HEX,
             kw::HOUR, kw::INT_, kw::INTEGER, kw::JULIAN_DAY, kw::LCASE, kw::LENGTH, kw::LN, kw::LOG, kw::LOG10,
             kw::LONG_VARCHAR, kw::LONG_VARGRAPHIC, kw::LOWER, kw::LTRIM, kw::MICROSECOND,
             kw::MIDNIGHT_SECONDS, kw::MINUTE, kw::MONTH, kw::MONTHNAME, kw::NODENUMBER, kw::QUARTER,
             kw::RADIANS, kw::REAL, kw::RTRIM, kw::SECOND, kw::SIGN, kw::SIN, kw::SMALLINT, kw::SOUNDEX,
             kw::SPACE, kw::SQRT, kw::TAN, kw::TIME, kw::TIMESTAMP_ISO, kw::TYPE_ID, kw::TYPE_NAME,
             kw::TYPE_SCHEMA, kw::UCASE, kw::UPPER, kw::WEEK, kw::YEAR});
        add(twoArgumentsShape,
            {kw::ATAN2, kw::CONCAT, kw::DIFFERENCE, kw::LEFT, kw::MOD, kw::NULLIF, kw::POSSTR, kw::POWER,
             kw::REPEAT, kw::RIGHT, kw::ROUND, kw::TIMESTAMPDIFF, kw::TRUNC, kw::TRUNCATE});
        // GENERATE_UNIQUE() and RAND() may go without an argument; the others need one.
        add(optionalArgumentListShape, {kw::GENERATE_UNIQUE, kw::RAND});
        add(argumentListShape,
            {kw::BLOB, kw::CHAR_, kw::CLOB, kw::COALESCE, kw::DBCLOB, kw::DEC, kw::DECIMAL, kw::DLVALUE,
             kw::GRAPHIC, kw::INSERT, kw::LOCATE, kw::PARTITION, kw::RAISE_ERROR, kw::REPLACE,
             kw::SUBSTR, kw::TABLE_NAME, kw::TABLE_SCHEMA, kw::TIMESTAMP, kw::TRANSLATE, kw::VALUE,
             kw::VARCHAR, kw::VARGRAPHIC});
        add(noArgumentsShape, {kw::SQLCACHE_SNAPSHOT});
        return map;
    }();
    return type >= 0 && type < static_cast<int>(shapes.size()) ? shapes[type] : notBuiltIn;
}

}  // namespace

// ---- Rule messages ----

// Just after the rule's first token.  The lexer itself may already stand further on:
// a trial parse before the rule (the dispatch tries SELECT INTO first) reads ahead.
ParserFrame::RulePosition ParserFrame::rulePosition() const
{
    const antlr::RefToken first = parser->LT(1);
    return {first->getLine(), first->getColumn() + static_cast<int>(first->getText().size())};
}

void ParserFrame::rethrowWithRuleMessage(const char* message, const RulePosition& at)
{
    if (isGuessing())
        throw;
    throw antlr::SemanticException(message, parser->getFilename(), at.line, at.column);
}

// ---- Suggestions ----

void ParserFrame::suggestOrClear(bool offer, const SuggestionGroup& group)
{
    if (offer)
        suggest(group);
    else
        clearSuggestions();
}

void ParserFrame::suggestOrClear(bool offer, std::initializer_list<const char*> texts)
{
    if (offer)
        suggest(texts);
    else
        clearSuggestions();
}

void ParserFrame::clearSuggestionsUnlessEnd()
{
    if (parser->LA(1) != tok::EOF_)
        clearSuggestions();
}

void ParserFrame::suggestAfterTableName()
{
    const int next = parser->LA(1);
    if (next == kw::WHERE || next == kw::HAVING)
        suggest(db2::sg::ConditionComma);
    else if (next == kw::GROUP || next == kw::ORDER)
        suggest(db2::sg::ByComma);
    else if (next == kw::FETCH)
        suggest(db2::sg::FirstComma);
    else if (next == kw::FOR)
        suggest(db2::sg::ForClauseOrComma);
    else if (next == kw::OPTIMIZE)
        suggest(db2::sg::ForComma);
    else if (next == kw::UNION || next == kw::EXCEPT || next == kw::INTERSECT)
        suggest(db2::sg::QueryAfterSetOperatorOrComma);
    else
        suggest(db2::sg::ClausesAfterTable);
}

void ParserFrame::suggestGroupBy(bool whereFound)
{
    if (parser->LA(1) != kw::GROUP)
        return;
    if (whereFound)
        suggest(db2::sg::By);
    else
        suggest(db2::sg::ByComma);
}

void ParserFrame::suggestRowCount()
{
    if (parser->LA(1) == tok::INTEGER)
        suggest(db2::sg::RowRows);
    else
        suggest(db2::sg::RowRowsInteger);
}

void ParserFrame::suggestAfterCondition(int mode)
{
    if (mode == 1)
        suggest(db2::sg::ClausesAfterWhere);
    else if (mode == -1)
        clearSuggestions();
}

void ParserFrame::suggestAfterSelectItem()
{
    if (parser->LA(1) == tok::DOT && parser->LA(2) == tok::EOF_)
        clearSuggestions();
    else
        suggest(db2::sg::FromAsComma);
}

// ---- Names ----

void ParserFrame::matchKeywordAsName()
{
    const int type = parser->LA(1);
    if (type < firstKeywordName || type > lastKeywordName)
        throw antlr::MismatchedTokenException(parser->getTokenNames(), parser->getNumTokens(),
                                              parser->LT(1), firstKeywordName, lastKeywordName,
                                              false, parser->getFilename());
    matchAndReport(type);
}

bool ParserFrame::isNameAt(int i) const
{
    return tokens().isName(i);
}

int ParserFrame::tableNameEnd(int i) const
{
    if (!isNameAt(i))
        return 0;
    if (parser->LA(i + 1) == tok::DOT && isNameAt(i + 2))
        return i + 3;
    return i + 1;
}

bool ParserFrame::isTableNameThen(int i, int type) const
{
    const int end = tableNameEnd(i);
    return end != 0 && parser->LA(end) == type;
}

// TABLE (F(...)) calls a table function.  TABLE (SELECT ...), TABLE (VALUES ...) and
// TABLE (WITH ...) hold a query: its first word names no function.
bool ParserFrame::isTableFunctionAhead() const
{
    const int word = parser->LA(2);
    if (word == kw::SELECT || word == kw::VALUES || word == kw::WITH)
        return false;
    return isTableNameThen(2, tok::LPAREN);
}

bool ParserFrame::isQualifiedStarAhead() const
{
    return isTableNameThen(1, tok::DOT) && parser->LA(tableNameEnd(1) + 1) == tok::STAR;
}

bool ParserFrame::isColumnNameOfParts(int parts) const
{
    for (int part = 0; part < parts; ++part) {
        if (!isNameAt(1 + 2 * part))
            return false;
        if (part + 1 < parts && parser->LA(2 + 2 * part) != tok::DOT)
            return false;
    }
    return true;
}

bool ParserFrame::isFunctionCallAhead() const
{
    if (builtInFunctionShape() != notBuiltIn)
        return true;
    if (isNameAt(1) && parser->LA(2) == tok::LPAREN)
        return true;
    return isNameAt(1) && parser->LA(2) == tok::DOT && isNameAt(3) && parser->LA(4) == tok::LPAREN;
}

int ParserFrame::builtInFunctionShape() const
{
    const int first = parser->LA(1);
    int nameAt = 1;
    if ((first == kw::SYSFUN || first == kw::SYSIBM) && parser->LA(2) == tok::DOT)
        nameAt = 3;
    // COVAR is no name (its keyword lies outside the names' range), but a function.
    const bool named = isNameAt(nameAt) || parser->LA(nameAt) == kw::COVAR;
    if (!named || parser->LA(nameAt + 1) != tok::LPAREN)
        return notBuiltIn;
    return functionShape(parser->LA(nameAt));
}

// ---- Queries ----

bool ParserFrame::isParenthesisedQueryAt(int i) const
{
    if (parser->LA(i) != tok::LPAREN)
        return false;
    while (parser->LA(i) == tok::LPAREN)
        ++i;
    const int type = parser->LA(i);
    return type == kw::SELECT || type == kw::VALUES;
}

// Whether the parenthesis at LA(i) holds a query, as (SELECT ...) or
// ((SELECT ...) UNION (SELECT ...)) do, rather than an expression that begins with
// one, as ((SELECT ...) + 1) does: each inner parenthesis that opens the query must
// be followed by a set operator or by the parenthesis around it.
bool ParserFrame::isQueryGroupAt(int i) const
{
    if (!isParenthesisedQueryAt(i))
        return false;
    int chain = 0;
    while (parser->LA(i + 1 + chain) == tok::LPAREN)
        ++chain;
    int depth = chain;     // parentheses open inside the one at LA(i)
    int unclosed = chain;  // parentheses of the opening chain still open
    for (int j = i + chain + 1; unclosed > 0; ++j) {
        const int type = parser->LA(j);
        if (isStatementEndAt(j) || type == tok::BATCH_SEPERATOR_EOF)
            return true;
        if (type == tok::LPAREN) {
            ++depth;
        } else if (type == tok::RPAREN) {
            if (depth == 0)
                return true;
            if (--depth < unclosed) {
                unclosed = depth;
                const int next = parser->LA(j + 1);
                if (next != tok::RPAREN && next != kw::UNION && next != kw::EXCEPT &&
                    next != kw::INTERSECT)
                    return false;
            }
        }
    }
    return true;
}

bool ParserFrame::isQuantifiedQueryAhead() const
{
    const int type = parser->LA(1);
    return (type == kw::SOME || type == kw::ANY || type == kw::ALL) &&
           isParenthesisedQueryAt(2);
}

bool ParserFrame::isExistsQueryAhead() const
{
    return parser->LA(1) == kw::EXISTS && isParenthesisedQueryAt(2);
}

bool ParserFrame::isStatementEndAt(int i) const
{
    return tokens().isStatementEnd(i);
}

bool ParserFrame::isJoinAhead() const
{
    const int type = parser->LA(1);
    if (type == kw::JOIN)
        return true;
    if (type == kw::INNER)
        return parser->LA(2) == kw::JOIN;
    if (type == kw::LEFT || type == kw::RIGHT || type == kw::FULL)
        return parser->LA(2) == kw::JOIN ||
               (parser->LA(2) == kw::OUTER && parser->LA(3) == kw::JOIN);
    return false;
}

bool ParserFrame::isSetOperatorWithQueryAhead() const
{
    const int type = parser->LA(1);
    if (type != kw::UNION && type != kw::EXCEPT && type != kw::INTERSECT)
        return false;
    const int termAt = parser->LA(2) == kw::ALL ? 3 : 2;
    const int term = parser->LA(termAt);
    return term == kw::SELECT || term == kw::VALUES || term == tok::LPAREN;
}

bool ParserFrame::isClauseAfterTableAhead() const
{
    const int type = parser->LA(1);
    const int next = parser->LA(2);
    if (type == kw::ORDER)
        return next == kw::BY;
    if (type == kw::FOR)
        return next == kw::UPDATE || next == kw::READ || next == kw::FETCH;
    if (type == kw::FETCH)
        return next == kw::FIRST;
    if (type == kw::OPTIMIZE)
        return next == kw::FOR;
    if (type == kw::WITH || type == kw::DO)
        return true;
    return isSetOperatorWithQueryAhead();
}

bool ParserFrame::isKeywordCorrelationAhead() const
{
    const int type = parser->LA(1);
    const bool candidate = type == kw::UNION || type == kw::EXCEPT ||
                           type == kw::INTERSECT || type == kw::WITH ||
                           type == kw::DO;
    return candidate && (isStatementEndAt(2) || parser->LA(2) == tok::COMMA);
}

bool ParserFrame::isCorrelationNameAhead() const
{
    const int type = parser->LA(1);
    if (type == tok::ID || type == tok::DELIM_ID)
        return true;
    if (!isNameAt(1) || isSetOperatorWithQueryAhead())
        return false;
    if (!clauseKeywords().contains(type))
        return true;
    // A clause keyword names the table where it cannot begin its clause: before a
    // comma, a closing parenthesis or a separator, or without the words its clause
    // goes on with.  At the end of the script the clause is still being typed.
    const int next = parser->LA(2);
    if (next == tok::EOF_)
        return false;
    if (next == tok::COMMA || next == tok::RPAREN || isStatementEndAt(2))
        return true;
    switch (type) {
    case kw::GROUP:
    case kw::ORDER:
        return next != kw::BY;
    case kw::FETCH:
        return next != kw::FIRST;
    case kw::FOR:
        return next != kw::UPDATE && next != kw::READ && next != kw::FETCH;
    case kw::OPTIMIZE:
        return next != kw::FOR;
    case kw::INNER:
    case kw::LEFT:
    case kw::RIGHT:
    case kw::FULL:
        return !isJoinAhead();
    default:
        return false;
    }
}

bool ParserFrame::isConditionFollow() const
{
    return conditionFollow().contains(parser->LA(1));
}

// ---- Expressions ----

// Whether a parenthesis holds a comma at its own level, up to its closing parenthesis
// or the statement's end.  One scan answers for every parenthesis nested inside too,
// and the answers are kept: asked again at each level of a deeply nested group, the
// scan would otherwise run over the rest of the group once per level.
bool ParserFrame::isRowValueListAhead()
{
    if (parser->LA(1) != tok::LPAREN)
        return false;
    // A query's own commas (FROM T, U) make no row of it.
    if (parser->LA(2) == kw::SELECT || parser->LA(2) == kw::VALUES)
        return false;
    // Only the lexer's tokens carry offsets that tell parentheses apart.
    const auto* first = dynamic_cast<const ScriptToken*>(parser->LT(1).get());
    if (first) {
        const auto known = rowValueLists.find(first->offset);
        if (known != rowValueLists.end())
            return known->second;
    }
    rowValueLists.clear();
    bool answer = false;
    std::vector<std::pair<std::size_t, bool>> open;  // each open parenthesis, comma seen
    for (int i = 1;; ++i) {
        const int type = parser->LA(i);
        if (type == tok::EOF_ || type == tok::SEMICOLON)
            break;
        if (type == tok::LPAREN) {
            open.emplace_back(tokenOffset(parser->LT(i)), false);
        } else if (type == tok::RPAREN) {
            rowValueLists[open.back().first] = open.back().second;
            open.pop_back();
            if (open.empty())
                break;
        } else if (type == tok::COMMA) {
            open.back().second = true;
            answer = answer || open.size() == 1;
        }
    }
    for (const auto& group : open)
        rowValueLists[group.first] = group.second;
    if (!first)
        rowValueLists.clear();
    return answer;
}

// Whether the parenthesis at LA(1) holds a row of VALUES, (1, 2) or (1), rather than
// a value that begins with a parenthesis: a query, or an expression that goes on
// after the closing parenthesis, as (A + 1) * 2 and (CURRENT DATE - A) DAYS do.
bool ParserFrame::isValueRowAhead() const
{
    static const TypeSet continuations(
        {kw::CONCAT, kw::YEAR, kw::YEARS, kw::MONTH, kw::MONTHS, kw::DAY, kw::DAYS, kw::HOUR, kw::HOURS, kw::MINUTE,
         kw::MINUTES, kw::SECOND, kw::SECONDS, kw::MICROSECOND, kw::MICROSECONDS},
        {tok::PLUS, tok::MINUS, tok::STAR, tok::SLASH, tok::VERTBAR});
    if (parser->LA(1) != tok::LPAREN)
        return false;
    if (parser->LA(2) == kw::SELECT || parser->LA(2) == kw::VALUES)
        return false;
    int depth = 0;
    for (int i = 1;; ++i) {
        const int type = parser->LA(i);
        if (isStatementEndAt(i) || type == tok::BATCH_SEPERATOR_EOF)
            return true;
        if (type == tok::LPAREN)
            ++depth;
        else if (type == tok::RPAREN && --depth == 0)
            return !continuations.contains(parser->LA(i + 1));
    }
}

bool ParserFrame::isSuperGroupAhead() const
{
    const int type = parser->LA(1);
    if (type == kw::ROLLUP || type == kw::CUBE)
        return parser->LA(2) == tok::LPAREN;
    return type == tok::LPAREN && parser->LA(2) == tok::RPAREN;
}

bool ParserFrame::isForBitDataAhead() const
{
    return parser->LA(1) == kw::FOR && parser->LA(2) == kw::BIT &&
           parser->LA(3) == kw::DATA;
}

bool ParserFrame::isDistinctTypeNameStart() const
{
    static const TypeSet builtInWords(
        {kw::ALL, kw::AND, kw::ANY, kw::BETWEEN, kw::BIGINT, kw::BLOB, kw::CHAR_, kw::CHARACTER, kw::CLOB,
         kw::DATALINK, kw::DATE, kw::DBCLOB, kw::DEC, kw::DECIMAL, kw::DOUBLE_, kw::EXISTS, kw::FLOAT_, kw::GRAPHIC,
         kw::IN_, kw::INT_, kw::INTEGER, kw::LIKE, kw::MATCH, kw::NOT, kw::NULL_, kw::NUM, kw::NUMERIC, kw::OR,
         kw::OVERLAPS, kw::REAL, kw::REF, kw::SIMILAR, kw::SMALLINT, kw::SOME, kw::TIME, kw::TIMESTAMP,
         kw::UNIQUE, kw::VARCHAR, kw::VARGRAPHIC},
        {tok::VARCHAR, tok::BOOLEAN});
    return !builtInWords.contains(parser->LA(1));
}

}  // namespace db2
