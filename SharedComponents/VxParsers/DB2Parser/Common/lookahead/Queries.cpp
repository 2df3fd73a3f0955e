// The look-ahead tests of queries and expressions: each answers from the next few
// tokens what a trial parse of them would, so that no trial throws on the common path.

#include "lookahead/Queries.hpp"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace db2 {
namespace lookahead {

namespace {

class TypeSet {
public:
    TypeSet(std::initializer_list<int> keywords, std::initializer_list<int> types = {})
        : members(highest(keywords, types) + 1, false)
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
    static int highest(std::initializer_list<int> keywords, std::initializer_list<int> types)
    {
        int high = 0;
        for (int type : keywords)
            high = std::max(high, type);
        for (int type : types)
            high = std::max(high, type);
        return high;
    }

    std::vector<bool> members;
};

// What may follow a search condition (THEN, DO and END in the control statements of
// SQL bodies), and a FROM clause that has no WHERE.  OFFSET, LIMIT and MINUS exist in
// 11.5 only.
const TypeSet& conditionFollow()
{
    static const TypeSet set({kw::AND, kw::COMMENT, kw::CREATE, kw::EXCEPT, kw::FETCH, kw::FOR, kw::FULL,
                              kw::GRANT, kw::GROUP, kw::HAVING, kw::INNER, kw::INTERSECT, kw::JOIN, kw::LEFT,
                              kw::ON, kw::OPTIMIZE, kw::OR, kw::ORDER, kw::RIGHT, kw::UNION, kw::WHERE,
                              kw::WITH, kw::THEN, kw::DO, kw::END, kw::OFFSET, kw::LIMIT, kw::MINUS},
                             {tok::EOF_, tok::SEMICOLON, tok::BATCH_SEPERATOR,
                              tok::BATCH_SEPERATOR_EOF, tok::COMMA, tok::RPAREN});
    return set;
}

// Keywords that begin the clause after a table reference; written after a table
// they end it rather than name it.
const TypeSet& clauseKeywords()
{
    static const TypeSet set({kw::WHERE, kw::GROUP, kw::HAVING, kw::ORDER, kw::FETCH, kw::FOR, kw::OPTIMIZE,
                              kw::ON, kw::INNER, kw::LEFT, kw::RIGHT, kw::FULL, kw::JOIN, kw::WITH,
                              kw::OFFSET, kw::LIMIT},
                             {});
    return set;
}


// Every built-in function is named by a keyword.
FunctionShape functionShape(int type)
{
    static const std::vector<FunctionShape> shapes = [] {
        std::vector<FunctionShape> map(630, notBuiltIn);
        auto add = [&map](FunctionShape shape, std::initializer_list<int> types) {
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

int tableNameEnd(const TokenWindow& t, int i)
{
    if (!t.isName(i))
        return 0;
    if (t.LA(i + 1) == tok::DOT && t.isName(i + 2))
        return i + 3;
    return i + 1;
}

bool isTableNameThen(const TokenWindow& t, int i, int type)
{
    const int end = tableNameEnd(t, i);
    return end != 0 && t.LA(end) == type;
}

// TABLE (F(...)) calls a table function.  TABLE (SELECT ...), TABLE (VALUES ...) and
// TABLE (WITH ...) hold a query: its first word names no function.
bool isTableFunctionAhead(const TokenWindow& t)
{
    const int word = t.LA(2);
    if (word == kw::SELECT || word == kw::VALUES || word == kw::WITH)
        return false;
    return isTableNameThen(t, 2, tok::LPAREN);
}

bool isQualifiedStarAhead(const TokenWindow& t)
{
    return isTableNameThen(t, 1, tok::DOT) && t.LA(tableNameEnd(t, 1) + 1) == tok::STAR;
}

bool isColumnNameOfParts(const TokenWindow& t, int parts)
{
    for (int part = 0; part < parts; ++part) {
        if (!t.isName(1 + 2 * part))
            return false;
        if (part + 1 < parts && t.LA(2 + 2 * part) != tok::DOT)
            return false;
    }
    return true;
}

bool isFunctionCallAhead(const TokenWindow& t)
{
    if (builtInFunctionShape(t) != notBuiltIn)
        return true;
    if (t.isName(1) && t.LA(2) == tok::LPAREN)
        return true;
    return t.isName(1) && t.LA(2) == tok::DOT && t.isName(3) && t.LA(4) == tok::LPAREN;
}

int builtInFunctionShape(const TokenWindow& t)
{
    const int first = t.LA(1);
    int nameAt = 1;
    if ((first == kw::SYSFUN || first == kw::SYSIBM) && t.LA(2) == tok::DOT)
        nameAt = 3;
    // COVAR is no name (its keyword lies outside the names' range), but a function.
    const bool named = t.isName(nameAt) || t.LA(nameAt) == kw::COVAR;
    if (!named || t.LA(nameAt + 1) != tok::LPAREN)
        return notBuiltIn;
    return functionShape(t.LA(nameAt));
}

bool isParenthesisedQueryAt(const TokenWindow& t, int i)
{
    if (t.LA(i) != tok::LPAREN)
        return false;
    while (t.LA(i) == tok::LPAREN)
        ++i;
    const int type = t.LA(i);
    return type == kw::SELECT || type == kw::VALUES;
}

// Whether the parenthesis at LA(i) holds a query, as (SELECT ...) or
// ((SELECT ...) UNION (SELECT ...)) do, rather than an expression that begins with
// one, as ((SELECT ...) + 1) does: each inner parenthesis that opens the query must
// be followed by a set operator or by the parenthesis around it.
bool isQueryGroupAt(const TokenWindow& t, int i)
{
    if (!isParenthesisedQueryAt(t, i))
        return false;
    int chain = 0;
    while (t.LA(i + 1 + chain) == tok::LPAREN)
        ++chain;
    int depth = chain;     // parentheses open inside the one at LA(i)
    int unclosed = chain;  // parentheses of the opening chain still open
    for (int j = i + chain + 1; unclosed > 0; ++j) {
        const int type = t.LA(j);
        if (t.isStatementEnd(j) || type == tok::BATCH_SEPERATOR_EOF)
            return true;
        if (type == tok::LPAREN) {
            ++depth;
        } else if (type == tok::RPAREN) {
            if (depth == 0)
                return true;
            if (--depth < unclosed) {
                unclosed = depth;
                const int next = t.LA(j + 1);
                if (next != tok::RPAREN && next != kw::UNION && next != kw::EXCEPT &&
                    next != kw::INTERSECT)
                    return false;
            }
        }
    }
    return true;
}

bool isQuantifiedQueryAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    return (type == kw::SOME || type == kw::ANY || type == kw::ALL) &&
           isParenthesisedQueryAt(t, 2);
}

namespace {

// The operands of a plain comparison: a name that is no keyword, a number, a string.
// Followed by an operator, a comparison or a closing parenthesis, each is an operand
// in every dialect (no call, qualified name, duration or escape follows it).
bool isPlainOperand(int type)
{
    switch (type) {
    case tok::ID: case tok::INTEGER: case tok::DECIMAL: case tok::FLOAT: case tok::NUMBER: case tok::LITERAL:
        return true;
    default:
        return false;
    }
}

// Tokens that no predicate takes after an operand: its end, in every dialect.
bool isPlainPredicateEnd(int type)
{
    switch (type) {
    case tok::SEMICOLON: case tok::EOF_: case kw::AND: case kw::OR: case kw::THEN:
    case kw::GROUP: case kw::ORDER: case kw::HAVING: case kw::UNION: case kw::EXCEPT: case kw::INTERSECT:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool isPlainComparisonAhead(const TokenWindow& t)
{
    if (t.LA(1) != tok::LPAREN)
        return false;
    int depth = 0;
    bool compared = false;
    bool operandNext = true;  // an operand or an opening parenthesis comes next
    for (int i = 1;; ++i) {
        const int type = t.LA(i);
        if (operandNext) {
            if (type == tok::LPAREN) {
                if (++depth > kPlainComparisonDepth)
                    return false;
            } else if (isPlainOperand(type)) {
                operandNext = false;
            } else {
                return false;
            }
            continue;
        }
        switch (type) {
        case tok::PLUS: case tok::MINUS: case tok::STAR: case tok::SLASH:
            operandNext = true;
            break;
        case tok::RPAREN:
            // One at the predicate's own level closes a group around it.
            if (depth == 0)
                return compared;
            --depth;
            break;
        case tok::EQUAL: case tok::LESS: case tok::GREATER: case tok::NOTEQUAL: case tok::LE: case tok::GE:
            if (depth > 0 || compared)
                return false;
            compared = true;
            operandNext = true;
            break;
        default:
            return compared && depth == 0 && isPlainPredicateEnd(type);
        }
    }
}

bool isExistsQueryAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::EXISTS && isParenthesisedQueryAt(t, 2);
}

bool isJoinAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    if (type == kw::JOIN)
        return true;
    if (type == kw::INNER)
        return t.LA(2) == kw::JOIN;
    if (type == kw::LEFT || type == kw::RIGHT || type == kw::FULL)
        return t.LA(2) == kw::JOIN ||
               (t.LA(2) == kw::OUTER && t.LA(3) == kw::JOIN);
    // CROSS JOIN from 11.5 on; before it CROSS names the table before a join.
    return type == kw::CROSS && t.LA(2) == kw::JOIN && t.hasNameKeyword(kw::LATERAL);
}

namespace {

// The row count of OFFSET, LIMIT and FETCH of 11.5 at LA(i): a number, a parameter or
// variable, a parenthesis, a sign, or a name.
bool isRowCountAt(const TokenWindow& t, int i)
{
    const int type = t.LA(i);
    return type == tok::INTEGER || type == tok::QUESTION || type == tok::COLON || type == tok::LPAREN ||
           type == tok::PLUS || type == tok::MINUS || type == tok::ID;
}

// FETCH FIRST, and FETCH NEXT where the dialect has the words of 11.5.
bool isFetchClauseAhead(const TokenWindow& t)
{
    return t.LA(2) == kw::FIRST || (t.LA(2) == kw::NEXT && t.hasNameKeyword(kw::OFFSET));
}

}  // namespace

bool isSetOperatorWithQueryAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    if (type != kw::UNION && type != kw::EXCEPT && type != kw::INTERSECT && type != kw::MINUS)
        return false;
    const bool quantified = t.LA(2) == kw::ALL || (t.LA(2) == kw::DISTINCT && t.hasNameKeyword(kw::MINUS));
    const int termAt = quantified ? 3 : 2;
    const int term = t.LA(termAt);
    return term == kw::SELECT || term == kw::VALUES || term == tok::LPAREN;
}

bool isClauseAfterTableAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    const int next = t.LA(2);
    if (type == kw::ORDER)
        return next == kw::BY;
    if (type == kw::FOR)
        return next == kw::UPDATE || next == kw::READ || next == kw::FETCH;
    if (type == kw::FETCH)
        return isFetchClauseAhead(t);
    if (type == kw::OPTIMIZE)
        return next == kw::FOR;
    if (type == kw::WITH || type == kw::DO)
        return true;
    if (type == kw::OFFSET || type == kw::LIMIT)
        return isRowCountAt(t, 2);
    return isSetOperatorWithQueryAhead(t) || isTableSampleAhead(t);
}

// Only the dialect that has the keyword TABLESAMPLE reads a token of its type, so the
// method's keywords are compared after it alone.
bool isTableSampleAhead(const TokenWindow& t)
{
    if (t.LA(1) != kw::TABLESAMPLE)
        return false;
    const int method = t.LA(2);
    if (method == tok::EOF_)
        return true;
    if (method != kw::BERNOULLI && method != kw::SYSTEM)
        return false;
    return t.LA(3) == tok::LPAREN || t.LA(3) == tok::EOF_;
}

bool isKeywordCorrelationAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    const bool candidate = type == kw::UNION || type == kw::EXCEPT ||
                           type == kw::INTERSECT || type == kw::WITH ||
                           type == kw::DO;
    return candidate && (t.isStatementEnd(2) || t.LA(2) == tok::COMMA);
}

bool isCorrelationNameAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    if (type == tok::ID || type == tok::DELIM_ID)
        return true;
    if (!t.isName(1) || isSetOperatorWithQueryAhead(t) || isConcurrentAccessAhead(t) ||
        (type == kw::CROSS && isJoinAhead(t)))
        return false;
    // The statements of CREATE SCHEMA follow its views with no separator: COMMENT ON,
    // CREATE and GRANT begin the next one there, and name the table only before a
    // comma, a closing parenthesis or the statement's end.
    if (type == kw::COMMENT || type == kw::CREATE || type == kw::GRANT) {
        const int next = t.LA(2);
        if (type == kw::COMMENT)
            return next != kw::ON;
        return next == tok::COMMA || next == tok::RPAREN || next == tok::EOF_ || t.isStatementEnd(2);
    }
    if (!clauseKeywords().contains(type))
        return true;
    // A clause keyword names the table where it cannot begin its clause: before a
    // comma, a closing parenthesis or a separator, or without the words its clause
    // goes on with.  At the end of the script the clause is still being typed.
    const int next = t.LA(2);
    if (next == tok::EOF_)
        return false;
    if (next == tok::COMMA || next == tok::RPAREN || t.isStatementEnd(2))
        return true;
    switch (type) {
    case kw::GROUP:
    case kw::ORDER:
        return next != kw::BY;
    case kw::FETCH:
        return !isFetchClauseAhead(t);
    case kw::OFFSET:
    case kw::LIMIT:
        return !isRowCountAt(t, 2);
    case kw::FOR:
        return next != kw::UPDATE && next != kw::READ && next != kw::FETCH;
    case kw::OPTIMIZE:
        return next != kw::FOR;
    case kw::INNER:
    case kw::LEFT:
    case kw::RIGHT:
    case kw::FULL:
        return !isJoinAhead(t);
    default:
        return false;
    }
}

namespace {

// The text is the word, in any case.
bool isWordText(const std::string& text, const char* word)
{
    std::size_t k = 0;
    for (; k < text.size() && word[k]; ++k)
        if (std::tolower(static_cast<unsigned char>(text[k])) != word[k])
            return false;
    return k == text.size() && !word[k];
}

}  // namespace

bool isConcurrentAccessAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    const int next = t.LA(2);
    if (type == kw::SKIP)
        return next == kw::LOCKED;
    if (type == kw::WAIT)
        return next == kw::FOR || next == tok::INTEGER || next == tok::MINUS;
    if (type == kw::USE)
        return t.hasNameKeyword(kw::NOWAIT) && next == tok::ID && isWordText(t.LT(2)->getText(), "currently");
    return type == kw::NOWAIT && t.isStatementEnd(2);
}

bool isDeleteExtraAhead(const TokenWindow& t)
{
    if (t.LA(1) == kw::INCLUDE)
        return t.LA(2) == tok::LPAREN && t.hasNameKeyword(kw::PORTION);
    return t.LA(1) == kw::SET && t.hasNameKeyword(kw::PORTION) &&
           (t.LA(2) == tok::LPAREN || (t.isName(2) && (t.LA(3) == tok::EQUAL || t.LA(3) == tok::DOT)));
}

// Whether the token ahead may follow a search condition.
bool isConditionFollow(const TokenWindow& t)
{
    const int type = t.LA(1);
    // WHEN MATCHED ends MERGE's ON condition, and ENFORCED the rows of a permission, in
    // the dialect that has both statements (MATCHED and MASK are names there).
    return conditionFollow().contains(type) || (type == kw::WHEN && t.hasNameKeyword(kw::MATCHED)) ||
           (type == kw::ENFORCED && t.hasNameKeyword(kw::MASK)) || isConcurrentAccessAhead(t);
}

// Whether the parenthesis at LA(1) holds a row of VALUES, (1, 2) or (1), rather than
// a value that begins with a parenthesis: a query, or an expression that goes on
// after the closing parenthesis, as (A + 1) * 2 and (CURRENT DATE - A) DAYS do.
bool isValueRowAhead(const TokenWindow& t)
{
    static const TypeSet continuations(
        {kw::CONCAT, kw::YEAR, kw::YEARS, kw::MONTH, kw::MONTHS, kw::DAY, kw::DAYS, kw::HOUR, kw::HOURS, kw::MINUTE,
         kw::MINUTES, kw::SECOND, kw::SECONDS, kw::MICROSECOND, kw::MICROSECONDS},
        {tok::PLUS, tok::MINUS, tok::STAR, tok::SLASH, tok::VERTBAR});
    if (t.LA(1) != tok::LPAREN)
        return false;
    if (t.LA(2) == kw::SELECT || t.LA(2) == kw::VALUES)
        return false;
    int depth = 0;
    for (int i = 1;; ++i) {
        const int type = t.LA(i);
        if (t.isStatementEnd(i) || type == tok::BATCH_SEPERATOR_EOF)
            return true;
        if (type == tok::LPAREN)
            ++depth;
        else if (type == tok::RPAREN && --depth == 0)
            return !continuations.contains(t.LA(i + 1));
    }
}

bool isSelectIntoAhead(const TokenWindow& t)
{
    if (t.LA(1) != kw::SELECT)
        return false;
    int depth = 0;
    for (int i = 2;; ++i) {
        const int type = t.LA(i);
        if (t.isStatementEnd(i) || type == tok::BATCH_SEPERATOR_EOF)
            return false;
        if (type == tok::LPAREN) {
            ++depth;
        } else if (type == tok::RPAREN) {
            if (depth-- == 0)
                return false;
        } else if (depth == 0 && (type == kw::INTO || type == kw::FROM)) {
            return type == kw::INTO;
        }
    }
}

bool isSuperGroupAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    if (type == kw::ROLLUP || type == kw::CUBE)
        return t.LA(2) == tok::LPAREN;
    return type == tok::LPAREN && t.LA(2) == tok::RPAREN;
}

bool isForBitDataAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::FOR && t.LA(2) == kw::BIT &&
           t.LA(3) == kw::DATA;
}

bool isDistinctTypeNameStart(const TokenWindow& t)
{
    static const TypeSet builtInWords(
        {kw::ALL, kw::AND, kw::ANY, kw::BETWEEN, kw::BIGINT, kw::BLOB, kw::CHAR_, kw::CHARACTER, kw::CLOB,
         kw::DATALINK, kw::DATE, kw::DBCLOB, kw::DEC, kw::DECIMAL, kw::DOUBLE_, kw::EXISTS, kw::FLOAT_, kw::GRAPHIC,
         kw::IN_, kw::INT_, kw::INTEGER, kw::LIKE, kw::MATCH, kw::NOT, kw::NULL_, kw::NUM, kw::NUMERIC, kw::OR,
         kw::OVERLAPS, kw::REAL, kw::REF, kw::SIMILAR, kw::SMALLINT, kw::SOME, kw::TIME, kw::TIMESTAMP,
         kw::UNIQUE, kw::VARCHAR, kw::VARGRAPHIC},
        {tok::VARCHAR, tok::BOOLEAN});
    return !builtInWords.contains(t.LA(1));
}

bool isSequenceValueAhead(const TokenWindow& t)
{
    const int word = t.LA(1);
    if (word == kw::NEXTVAL || word == kw::PREVVAL)
        return t.LA(2) == kw::FOR;
    return (word == kw::NEXT || word == kw::PREVIOUS) && t.LA(2) == kw::VALUE && t.LA(3) == kw::FOR;
}

bool isWindowFunction(int type)
{
    switch (type) {
    case kw::AVG: case kw::MAX_: case kw::MIN_: case kw::SUM: case kw::STDDEV: case kw::VAR:
    case kw::VARIANCE: case kw::COUNT: case kw::COUNT_BIG: case kw::GROUPING: case kw::CORR:
    case kw::CORRELATION: case kw::COVAR: case kw::COVARIANCE: case kw::REGR_AVGX:
    case kw::REGR_AVGY: case kw::REGR_COUNT: case kw::REGR_ICPT: case kw::REGR_INTERCEPT:
    case kw::REGR_R2: case kw::REGR_SLOPE: case kw::REGR_SXX: case kw::REGR_SXY: case kw::REGR_SYY:
    case kw::RANK: case kw::DENSE_RANK: case kw::DENSERANK: case kw::ROW_NUMBER: case kw::ROWNUMBER:
        return true;
    default:
        return false;
    }
}

}  // namespace lookahead
}  // namespace db2
