// The parts of the parser frame that the query and expression rules use: rule
// messages, suggestion helpers, and lookahead tests that decide between alternatives
// by looking at a few tokens instead of parsing them on trial.

#include "ParserFrame.hpp"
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

// Types below 630 are numbered alike in every dialect, so the version 6
// table answers for all four.
int keyword(const char* name)
{
    static const std::unordered_map<std::string, int> types = [] {
        std::unordered_map<std::string, int> map;
        for (int type = 4; type < 630; ++type) {
            const std::string quoted = db26Vocabulary.tokenNames[type];
            if (quoted.size() > 2 && quoted.front() == '"')
                map.emplace(quoted.substr(1, quoted.size() - 2), type);
        }
        return map;
    }();
    return types.at(name);
}

class TypeSet {
public:
    TypeSet(std::initializer_list<const char*> keywords, std::initializer_list<int> types = {})
        : members(630, false)
    {
        for (const char* name : keywords)
            members[keyword(name)] = true;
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
    static const TypeSet set({"and", "comment", "create", "except", "fetch", "for", "full",
                              "grant", "group", "having", "inner", "intersect", "join", "left",
                              "on", "optimize", "or", "order", "right", "union", "where",
                              "with", "then"},
                             {tok::EOF_, tok::SEMICOLON, tok::BATCH_SEPERATOR,
                              tok::BATCH_SEPERATOR_EOF, tok::COMMA, tok::RPAREN});
    return set;
}

// Keywords that begin the clause after a table reference; written after a table
// they end it rather than name it.
const TypeSet& clauseKeywords()
{
    static const TypeSet set({"where", "group", "having", "order", "fetch", "for", "optimize",
                              "on", "inner", "left", "right", "full", "join", "with"},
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
constexpr Shape noArgumentsShape = ParserFrame::noArgumentsShape;

Shape functionShape(std::string name)
{
    static const std::unordered_map<std::string, Shape> shapes = [] {
        std::unordered_map<std::string, Shape> map;
        auto add = [&map](Shape shape, std::initializer_list<const char*> names) {
            for (const char* name : names)
                map.emplace(name, shape);
        };
        add(columnFunctionShape, {"avg", "max", "min", "sum", "stddev", "var", "variance"});
        add(countShape, {"count", "count_big"});
        add(oneArgumentShape, {"grouping"});
        add(twoArgumentsShape,
            {"corr", "correlation", "covar", "covariance", "regr_avgx", "regr_avgy",
             "regr_count", "regr_icpt", "regr_intercept", "regr_r2", "regr_slope", "regr_sxx",
             "regr_sxy", "regr_syy"});
        add(oneArgumentShape,
            {"abs", "absval", "acos", "ascii", "asin", "atan", "bigint", "ceil", "ceiling",
             "chr", "cos", "cot", "date", "day", "dayname", "dayofweek", "dayofyear", "days",
             "degrees", "deref", "digits", "disconnect", "dlcomment", "dllinktype",
             "dlurlcomplete", "dlurlpath", "dlurlpathonly", "dlurlscheme", "dlurlserver",
             "double", "double_precision", "event_mon_state", "exp", "float", "floor", "hex",
             "hour", "int", "integer", "julian_day", "lcase", "length", "ln", "log", "log10",
             "long_varchar", "long_vargraphic", "lower", "ltrim", "microsecond",
             "midnight_seconds", "minute", "month", "monthname", "nodenumber", "quarter",
             "radians", "real", "rtrim", "second", "sign", "sin", "smallint", "soundex",
             "space", "sqrt", "tan", "time", "timestamp_iso", "type_id", "type_name",
             "type_schema", "ucase", "upper", "week", "year"});
        add(twoArgumentsShape,
            {"atan2", "concat", "difference", "left", "mod", "nullif", "posstr", "power",
             "repeat", "right", "round", "timestampdiff", "trunc", "truncate"});
        // Some of these take no argument at all (GENERATE_UNIQUE(), RAND()).
        add(argumentListShape,
            {"blob", "char", "clob", "coalesce", "dbclob", "dec", "decimal", "dlvalue",
             "generate_unique", "graphic", "insert", "locate", "partition", "raise_error",
             "rand", "replace", "substr", "table_name", "table_schema", "timestamp",
             "translate", "value", "varchar", "vargraphic"});
        add(noArgumentsShape, {"sqlcache_snapshot"});
        return map;
    }();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = shapes.find(name);
    return found == shapes.end() ? notBuiltIn : found->second;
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
    if (next == keyword("where") || next == keyword("having"))
        suggest({"<condition> ", ", "});
    else if (next == keyword("group") || next == keyword("order"))
        suggest({"by ", ", "});
    else if (next == keyword("fetch"))
        suggest({"first ", ", "});
    else if (next == keyword("for"))
        suggest({"update ", "read ", "fetch ", ", "});
    else if (next == keyword("optimize"))
        suggest({"for ", ", "});
    else if (next == keyword("union") || next == keyword("except") || next == keyword("intersect"))
        suggest({"select ", "values ", "all ", "( ", ", "});
    else
        suggest({"where ", "group ", "having ", "order ", "fetch", "for ", "optimize ",
                 "except ", "intersect ", "union ", ", "});
}

void ParserFrame::suggestGroupBy(bool whereFound)
{
    if (parser->LA(1) != keyword("group"))
        return;
    if (whereFound)
        suggest({"by "});
    else
        suggest({"by ", ", "});
}

void ParserFrame::suggestRowCount()
{
    if (parser->LA(1) == tok::INTEGER)
        suggest({"row ", "rows "});
    else
        suggest({"row ", "rows ", "<integer> "});
}

void ParserFrame::suggestAfterCondition(int mode)
{
    if (mode == 1)
        suggest({"group ", "having ", "order ", "fetch ", "for ", "optimize ", "except ",
                 "intersect ", "union "});
    else if (mode == -1)
        clearSuggestions();
}

void ParserFrame::suggestAfterSelectItem()
{
    if (parser->LA(1) == tok::DOT && parser->LA(2) == tok::EOF_)
        clearSuggestions();
    else
        suggest({"from ", "as ", ", "});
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
    const int type = parser->LA(i);
    return type == tok::ID || type == tok::DELIM_ID || type == tok::SYS_ID ||
           (type >= firstKeywordName && type <= keyword("sysstat"));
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
    if ((first == keyword("sysfun") || first == keyword("sysibm")) && parser->LA(2) == tok::DOT)
        nameAt = 3;
    // COVAR is no name (its keyword lies outside the names' range), but a function.
    const bool named = isNameAt(nameAt) || parser->LA(nameAt) == keyword("covar");
    if (!named || parser->LA(nameAt + 1) != tok::LPAREN)
        return notBuiltIn;
    return functionShape(parser->LT(nameAt)->getText());
}

// ---- Queries ----

bool ParserFrame::isParenthesisedQueryAt(int i) const
{
    if (parser->LA(i) != tok::LPAREN)
        return false;
    while (parser->LA(i) == tok::LPAREN)
        ++i;
    const int type = parser->LA(i);
    return type == keyword("select") || type == keyword("values");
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
                if (next != tok::RPAREN && next != keyword("union") && next != keyword("except") &&
                    next != keyword("intersect"))
                    return false;
            }
        }
    }
    return true;
}

bool ParserFrame::isQuantifiedQueryAhead() const
{
    const int type = parser->LA(1);
    return (type == keyword("some") || type == keyword("any") || type == keyword("all")) &&
           isParenthesisedQueryAt(2);
}

bool ParserFrame::isExistsQueryAhead() const
{
    return parser->LA(1) == keyword("exists") && isParenthesisedQueryAt(2);
}

bool ParserFrame::isStatementEndAt(int i) const
{
    const int type = parser->LA(i);
    return type == tok::EOF_ || type == tok::SEMICOLON || type == tok::BATCH_SEPERATOR ||
           (type == tok::BATCH_SEPERATOR_EOF && parser->LA(i + 1) == tok::EOF_);
}

bool ParserFrame::isJoinAhead() const
{
    const int type = parser->LA(1);
    if (type == keyword("join"))
        return true;
    if (type == keyword("inner"))
        return parser->LA(2) == keyword("join");
    if (type == keyword("left") || type == keyword("right") || type == keyword("full"))
        return parser->LA(2) == keyword("join") ||
               (parser->LA(2) == keyword("outer") && parser->LA(3) == keyword("join"));
    return false;
}

bool ParserFrame::isSetOperatorWithQueryAhead() const
{
    const int type = parser->LA(1);
    if (type != keyword("union") && type != keyword("except") && type != keyword("intersect"))
        return false;
    const int termAt = parser->LA(2) == keyword("all") ? 3 : 2;
    const int term = parser->LA(termAt);
    return term == keyword("select") || term == keyword("values") || term == tok::LPAREN;
}

bool ParserFrame::isClauseAfterTableAhead() const
{
    const int type = parser->LA(1);
    const int next = parser->LA(2);
    if (type == keyword("order"))
        return next == keyword("by");
    if (type == keyword("for"))
        return next == keyword("update") || next == keyword("read") || next == keyword("fetch");
    if (type == keyword("fetch"))
        return next == keyword("first");
    if (type == keyword("optimize"))
        return next == keyword("for");
    if (type == keyword("with") || type == keyword("do"))
        return true;
    return isSetOperatorWithQueryAhead();
}

bool ParserFrame::isKeywordCorrelationAhead() const
{
    const int type = parser->LA(1);
    const bool candidate = type == keyword("union") || type == keyword("except") ||
                           type == keyword("intersect") || type == keyword("with") ||
                           type == keyword("do");
    return candidate && (isStatementEndAt(2) || parser->LA(2) == tok::COMMA);
}

bool ParserFrame::isCorrelationNameAhead() const
{
    const int type = parser->LA(1);
    if (type == tok::ID || type == tok::DELIM_ID)
        return true;
    if (!isNameAt(1))
        return false;
    return !clauseKeywords().contains(type) && !isSetOperatorWithQueryAhead();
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
    if (parser->LA(2) == keyword("select") || parser->LA(2) == keyword("values"))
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
        {"concat", "year", "years", "month", "months", "day", "days", "hour", "hours", "minute",
         "minutes", "second", "seconds", "microsecond", "microseconds"},
        {tok::PLUS, tok::MINUS, tok::STAR, tok::SLASH, tok::VERTBAR});
    if (parser->LA(1) != tok::LPAREN)
        return false;
    if (parser->LA(2) == keyword("select") || parser->LA(2) == keyword("values"))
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
    if (type == keyword("rollup") || type == keyword("cube"))
        return parser->LA(2) == tok::LPAREN;
    return type == tok::LPAREN && parser->LA(2) == tok::RPAREN;
}

bool ParserFrame::isForBitDataAhead() const
{
    return parser->LA(1) == keyword("for") && parser->LA(2) == keyword("bit") &&
           parser->LA(3) == keyword("data");
}

bool ParserFrame::isDistinctTypeNameStart() const
{
    static const TypeSet builtInWords(
        {"all", "and", "any", "between", "bigint", "blob", "char", "character", "clob",
         "datalink", "date", "dbclob", "dec", "decimal", "double", "exists", "float", "graphic",
         "in", "int", "integer", "like", "match", "not", "null", "num", "numeric", "or",
         "overlaps", "real", "ref", "similar", "smallint", "some", "time", "timestamp",
         "unique", "varchar", "vargraphic"},
        {tok::VARCHAR, tok::BOOLEAN});
    return !builtInWords.contains(parser->LA(1));
}

}  // namespace db2
