// Queries, expressions and search conditions: what each form reports, its refusals,
// the suggestions standing last where a script may stop, and the breakdown events.

#include "RecordingHub.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : " ") + part;
    return out;
}

// The breakdown ids and errors of a parse, in order: "B276 B278" or "error 1:7 ...".
std::string outcome(const db2::Dialect& dialect, const std::string& script)
{
    std::vector<std::string> kept;
    for (const std::string& event : parseEvents(dialect, script))
        if (event.compare(0, 1, "B") == 0 || event.compare(0, 6, "error ") == 0)
            kept.push_back(event);
    return joined(kept);
}

std::string errors(const db2::Dialect& dialect, const std::string& script)
{
    std::vector<std::string> kept;
    for (const std::string& event : parseEvents(dialect, script))
        if (event.compare(0, 6, "error ") == 0)
            kept.push_back(event);
    return joined(kept);
}

// The last suggestion group delivered, or "C" when the last word was a clear.
std::string lastSuggestions(const db2::Dialect& dialect, const std::string& script)
{
    std::string last = "none";
    for (const std::string& event : parseEvents(dialect, script))
        if (event.compare(0, 2, "S[") == 0 || event == "C")
            last = event;
    return last;
}

// Only the pseudo tokens of lists and blocks, and the breakdown ids.
std::string structure(const db2::Dialect& dialect, const std::string& script)
{
    std::vector<std::string> kept;
    for (const std::string& event : parseEvents(dialect, script))
        if (event == "[LIST_BEGIN]" || event == "[LIST_END]" || event == "[BLOCK_BEGIN]" ||
            event == "[BLOCK_END]" || event.compare(0, 1, "B") == 0 || event.compare(0, 6, "error ") == 0)
            kept.push_back(event);
    return joined(kept);
}

struct Case {
    const char* script;
    const char* expected;
};

// Every form of the query rules; each must parse and report these breakdown ids.
const Case acceptedQueries[] = {
    // select clause and list
    {"SELECT * FROM T", "B278"},
    {"SELECT ALL A FROM T", "B276 B278"},
    {"SELECT DISTINCT * FROM T", "B278"},
    {"SELECT T.*, S.T.*, A FROM S.T", "B276 B276 B276 B278"},
    {"SELECT A AS X, B Y, C FROM T", "B276 B276 B276 B278"},
    {"SELECT A INTO_ FROM T", "B276 B278"},
    // set operators and query terms
    {"SELECT A FROM T UNION SELECT B FROM U", "B276 B276 B278"},
    {"SELECT A FROM T UNION ALL (SELECT B FROM U) EXCEPT VALUES 1 INTERSECT ALL SELECT C FROM V",
     "B276 B276 B333 B276 B278"},
    {"(SELECT A FROM T)", "B276 B278"},
    {"VALUES (1), (2)", "B333 B278"},
    {"VALUES 1, NULL, (1 + 2, NULL)", "B333 B278"},
    {"VALUES (1 + 2) * 3, (CURRENT DATE - 1 DAY) - 2 DAYS, (SELECT MAX(A) FROM T)", "B276 B333 B278"},
    {"WITH C (X, Y) AS (SELECT A, B FROM T), D AS (VALUES 1) SELECT X FROM C, D", "B276 B276 B333 B276 B278"},
    // table references
    {"SELECT * FROM T X, U AS Y (P, Q), S.V", "B278"},
    {"SELECT * FROM (SELECT A FROM T) AS X", "B276 B278"},
    {"SELECT * FROM ((SELECT A FROM T)) X", "B276 B278"},
    {"SELECT * FROM TABLE (F(1, 2)) AS X", "B278"},
    {"SELECT * FROM TABLE (SELECT A FROM T) AS X", "B276 B278"},
    {"SELECT * FROM ONLY (T), OUTER (S.U) X", "B278"},
    {"SELECT * FROM T INNER JOIN U ON T.A = U.A LEFT OUTER JOIN V ON V.B = U.B", "B278"},
    {"SELECT * FROM T RIGHT JOIN U ON 1 = 1 FULL OUTER JOIN V ON 1 = 1 JOIN W ON 1 = 1", "B278"},
    {"SELECT * FROM T LEFT JOIN U JOIN V ON 1 = 1 ON 2 = 2", "B278"},
    {"SELECT * FROM (T JOIN U ON T.A = U.A) JOIN V ON 1 = 1", "B278"},
    {"SELECT * FROM T DATE, U VALUE", "B278"},
    {"SELECT * FROM T UNION", "B278"},
    // WHERE, GROUP BY, HAVING
    {"SELECT A FROM T WHERE A = 1 GROUP BY A HAVING COUNT(*) > 1", "B276 B278"},
    {"SELECT A FROM T GROUP BY ROLLUP (A, (B, C)), CUBE (D), ()", "B276 B278"},
    {"SELECT A FROM T GROUP BY GROUPING SETS ((A, B), ROLLUP (C), (), D)", "B276 B278"},
    // ORDER BY, FETCH FIRST, FOR, OPTIMIZE
    {"SELECT A FROM T ORDER BY A ASC, B DESC, 3 FETCH FIRST 5 ROWS ONLY", "B276 B278"},
    {"SELECT A FROM T FETCH FIRST ROW ONLY", "B276 B278"},
    {"SELECT A FROM T ORDER BY A FOR READ ONLY OPTIMIZE FOR 10 ROWS", "B276 B278"},
    {"SELECT A FROM T ORDER BY A OPTIMIZE FOR 1 ROW FOR FETCH ONLY", "B276 B278"},
    {"SELECT A FROM T FOR UPDATE OF A, B OPTIMIZE FOR 2 ROWS", "B276 B278"},
    {"SELECT A FROM T OPTIMIZE FOR 2 ROWS FOR UPDATE", "B276 B278"},
    {"SELECT A FROM T FOR READ ONLY", "B276 B278"},
    // SELECT INTO and VALUES INTO
    {"SELECT A, B INTO :X, :Y :YI FROM T WHERE A = 1 GROUP BY A HAVING A > 0", "B276 B276 B277"},
    {"VALUES 1 INTO :H", "B332"},
    {"VALUES (1, CURRENT DATE) INTO :H, :I INDICATOR :J", "B332"},
    {"VALUES (1 + 2) * 3 INTO :H", "B332"},
};

TEST(Query, EveryFormParsesWithItsBreakdownEvents)
{
    for (const Case& c : acceptedQueries)
        EXPECT_EQ(outcome(db2::db26Dialect, c.script), c.expected) << c.script;
}

// Expressions and predicates, each inside SELECT ... FROM T WHERE <condition> or as a
// select item.
const char* const acceptedExpressions[] = {
    "SELECT 1 + 2 * 3, 1 * 2 + 3, -A, +1.5, 1E3, X'0A', G'AB', 'S', A || B, A CONCAT B, A / 2 FROM T",
    "SELECT CURRENT DATE + 1 DAY, :H DAYS, (A) YEARS, USER, CURRENT TIMESTAMP FROM T",
    "SELECT CURRENT EXPLAIN MODE, CURRENT QUERY OPTIMIZATION, CURRENT REFRESH AGE, CURRENT SCHEMA FROM T",
    "SELECT (SELECT MAX(A) FROM U), ((SELECT 1 FROM U)) FROM T",
    "SELECT ((SELECT MAX(A) FROM U) + 1), (((SELECT 1 FROM U) UNION (VALUES 2))) FROM T",
    "SELECT * FROM T WHERE ((SELECT MAX(A) FROM U) * 2) > 1 AND A IN ((SELECT B FROM U), 2)",
    "SELECT COUNT(*), COUNT(DISTINCT A), AVG(ALL B), SUM(C), COUNT_BIG(A), GROUPING(A) FROM T",
    "SELECT CORR(A, B), SUBSTR(A, 1, 2), CHAR(D, ISO), GENERATE_UNIQUE(), RAND(), SQLCACHE_SNAPSHOT() FROM T",
    "SELECT SYSFUN.ABS(A), SYSIBM.LENGTH(B), S.F(A, B), F(), LEFT(A, 2) FROM T",
    "SELECT COVAR(A, B), SYSIBM.COVAR(A, B) FROM T",
    "SELECT A->B, T.C, S.T.D FROM T",
    "SELECT CASE WHEN A = 1 THEN 'X' WHEN A = 2 THEN NULL ELSE 'Z' END FROM T",
    "SELECT CASE A WHEN 1 THEN NULL ELSE 0 END FROM T",
    "SELECT CASE (A) WHEN 1 THEN 2 END, CASE (A, B, C) FROM T",
    "SELECT CAST(A AS INTEGER), CAST(NULL AS VARCHAR(10) FOR BIT DATA), CAST(? AS S.MONEY) FROM T",
    "SELECT CAST(A AS DECIMAL(5, 2)), CAST(A AS BLOB(2 M)), CAST(A AS DOUBLE PRECISION), CAST(A AS LONG VARCHAR) FROM T",
    "SELECT CAST(A AS REF(S.T) SCOPE S.T) FROM T",
    "SELECT * FROM T WHERE A = 1 AND B <> 2 OR C < 3 AND D > 4 AND E <= 5 AND F >= 6",
    "SELECT * FROM T WHERE A ^= 1 AND A ^< 1 AND A ^> 1 AND A != 1 AND A !< 1 AND A !> 1",
    "SELECT * FROM T WHERE NOT A = 1 AND NOT (B = 2 OR C = 3) AND ((D = 4))",
    "SELECT * FROM T WHERE (A + 1) * 2 > 3 AND (SELECT MAX(B) FROM U) > 1",
    "SELECT * FROM T WHERE EXISTS (SELECT 1 FROM U) AND NOT EXISTS ((SELECT 1 FROM U))",
    "SELECT * FROM T WHERE A BETWEEN 1 AND 2 AND B NOT BETWEEN 3 AND 4",
    "SELECT * FROM T WHERE A IN (1, 2) AND B NOT IN (SELECT B FROM U) AND C IN 5",
    "SELECT * FROM T WHERE A LIKE 'X%' ESCAPE '\\' AND B NOT LIKE 'Y'",
    "SELECT * FROM T WHERE A IS NULL AND B IS NOT NULL AND C IS OF (S.P, ONLY Q) AND D IS NOT OF DYNAMIC TYPE (R)",
    "SELECT * FROM T WHERE A = ANY (SELECT A FROM U) AND B > ALL (SELECT B FROM U) AND C < SOME (VALUES 1)",
    "SELECT * FROM T WHERE (A, B) = ANY (SELECT A, B FROM U) AND (A, B) IN (SELECT A, B FROM U)",
    "SELECT * FROM T WHERE (A, B) NOT IN (SELECT A, B FROM U) AND A OF (S.P)",
    "SELECT * FROM T WHERE (SELECT MAX(A) FROM U, V) > 1 AND (VALUES 1, 2) = 1",
    "SELECT DATE, VALUE, T.YEAR FROM T WHERE SELECT = 1",
};

TEST(Query, ExpressionsAndPredicates)
{
    for (const char* script : acceptedExpressions)
        EXPECT_EQ(errors(db2::db26Dialect, script), "") << script;
}

// What a query may not be.  Up to version 7.1 a failed check is reported with the
// statement's message just after its first token.
const Case refusedQueries[] = {
    {"SELECT * FROM T ORDER BY C FOR UPDATE", "error 1:32 unexpected token: UPDATE"},
    {"SELECT * FROM (T)", "error 1:7 Syntax error in Select statement"},
    {"SELECT * FROM (S.T) X", "error 1:7 Syntax error in Select statement"},
    {"SELECT CASE WHEN A = 1 THEN NULL ELSE NULL END FROM T", "error 1:7 Syntax error in Select statement"},
    // CHAR is a whole type (a column's FOR BIT DATA may follow it); BIT is left over.
    {"SELECT CAST(A AS CHAR FOR BIT) FROM T", "error 1:23 unexpected token: FOR"},
    // FROM names a column here, as every keyword may; the clause is then missing.
    {"SELECT A + FROM T", "error 1:18 expecting \"from\", found ''"},
    {"SELECT 1 +", "error 1:11 unexpected end of file"},
    {"SELECT A FROM T WHERE A =", "error 1:26 unexpected end of file"},
    // Without a query after it, UNION names the table.
    {"SELECT A FROM T UNION ALL T", "error 1:23 unexpected token: ALL"},
    {"SELECT A FROM T FOR UPDATE OPTIMIZE FOR 1 ROW FOR READ ONLY", "error 1:47 unexpected token: FOR"},
    // Without a host variable this is no VALUES INTO but a query.
    {"VALUES 1 INTO", "error 1:10 unexpected token: INTO"},
};

TEST(Query, Refusals)
{
    for (const Case& c : refusedQueries)
        EXPECT_EQ(errors(db2::db26Dialect, c.script), c.expected) << c.script;
}

TEST(Query, FailedChecksKeepTheirOwnMessageFromVersion72)
{
    const Case cases[] = {
        {"SELECT * FROM (T)", "error 1:16 false"},
        {"SELECT CASE WHEN A = 1 THEN NULL END FROM T", "error 1:34 (existNonNull!=0)"},
    };
    for (const db2::Dialect* dialect : {&db2::db272Dialect, &db2::db28Dialect})
        for (const Case& c : cases)
            EXPECT_EQ(errors(*dialect, c.script), c.expected) << c.script;
    EXPECT_EQ(errors(db2::db271Dialect, "SELECT * FROM (T)"), "error 1:7 Syntax error in Select statement");
}

// The group an editor completes from when the script stops here.
const Case lastSuggestionCases[] = {
    {"SELECT", "S[all |distinct |* |<columnExpr> ]"},
    {"SELECT DISTINCT", "S[* |<columnExpr> ]"},
    {"SELECT *", "S[from ]"},
    {"SELECT A", "S[from |as |, ]"},
    {"SELECT A,", "S[<columnExpr> ]"},
    {"SELECT T.", "C"},
    {"SELECT A FROM", "S[<tableExpr> ]"},
    {"SELECT A FROM T", "S[where |group |having |order |fetch|for |optimize |except |intersect |union |, ]"},
    {"SELECT A FROM T WHERE", "S[<condition> ]"},
    {"SELECT A FROM T WHERE A = 1", "S[group |having |order |fetch |for |optimize |except |intersect |union ]"},
    {"SELECT A FROM T WHERE A = 1 GROUP", "S[by ]"},
    {"SELECT A FROM T GROUP", "S[by |, ]"},
    {"SELECT A FROM T ORDER BY A", "S[asc |desc |fetch |for |optimize |, ]"},
    {"SELECT A FROM T FETCH FIRST", "S[row |rows |<integer> ]"},
    {"SELECT A FROM T FETCH FIRST 2 ROWS ONLY", "S[for |optimize ]"},
    {"SELECT A FROM T FOR", "S[update |read |fetch ]"},
    {"SELECT A FROM T ORDER BY A FOR READ ONLY", "S[optimize ]"},
    {"SELECT A FROM T OPTIMIZE FOR 1 ROW FOR READ ONLY", "S[optimize ]"},
    {"SELECT A FROM T ORDER BY A OPTIMIZE FOR 1 ROW FOR READ ONLY", "C"},
    // Chosen by the word after the table, which then names it.
    {"SELECT A FROM T UNION", "S[select |values |all |( |, ]"},
    {"VALUES 1", "S[order |fetch |for |optimize |except |intersect |union |, ]"},
    {"VALUES (1", "S[) |, ]"},
    {"WITH", "S[<tableName> ]"},
    {"WITH C", "S[( |as ]"},
    {"WITH C AS (SELECT A FROM T)", "S[, |select |values |( ]"},
    {"SELECT A FROM T;", "S[select |insert |update |delete |with |values ]"},
};

TEST(Query, SuggestionsStandingLast)
{
    for (const Case& c : lastSuggestionCases)
        EXPECT_EQ(lastSuggestions(db2::db26Dialect, c.script), c.expected) << c.script;
}

TEST(Query, AnythingAfterFromWithdrawsTheTableSuggestion)
{
    const std::vector<std::string> events = parseEvents(db2::db26Dialect, "SELECT A FROM T");
    std::vector<std::string> seen;
    for (const std::string& event : events)
        if (event == "S[<tableExpr> ]" || event == "C" || event == "\"from\"'FROM'" || event == "ID'T'")
            seen.push_back(event);
    // C before the select item's expression, then FROM, the table group and its clear.
    EXPECT_EQ(joined(seen), "C \"from\"'FROM' S[<tableExpr> ] C ID'T'");
}

// Lists, blocks and breakdown ids in the order they are reported.
const Case structureCases[] = {
    {"SELECT A, B FROM T", "[LIST_BEGIN] B276 B276 [LIST_END] B278"},
    {"VALUES (1, 2), 3", "[LIST_BEGIN] [LIST_BEGIN] [LIST_END] [LIST_END] B333 B278"},
    {"WITH C (X) AS (VALUES 1) SELECT * FROM C (Y)",
     "[LIST_BEGIN] [LIST_BEGIN] [LIST_END] [LIST_BEGIN] [LIST_END] B333 [LIST_END] [LIST_BEGIN] [LIST_END] B278"},
    {"SELECT CAST(A AS CHAR(1) FOR BIT DATA), CAST(B AS VARCHAR(2)) FROM T",
     "[LIST_BEGIN] [BLOCK_BEGIN] [BLOCK_END] B276 [BLOCK_BEGIN] [BLOCK_END] B276 [LIST_END] B278"},
    {"SELECT A INTO :H FROM T", "[LIST_BEGIN] B276 [LIST_END] B277"},
};

TEST(Query, ListsBlocksAndBreakdownOrder)
{
    for (const Case& c : structureCases)
        EXPECT_EQ(structure(db2::db26Dialect, c.script), c.expected) << c.script;
}

TEST(Query, BitDataFlagFollowsTheLastCharacterType)
{
    // Nothing to observe from outside but the blocks; the flag itself is reset before
    // every character type so that a later column does not inherit it.
    EXPECT_EQ(errors(db2::db26Dialect, "SELECT CAST(A AS CHAR FOR BIT DATA), CAST(B AS CHAR) FROM T"), "");
}

// A sample in version 8, which inherits the rules, and its fixed dispatch order.
TEST(Query, Version8Sample)
{
    const Case cases[] = {
        {"SELECT A, B INTO :X, :Y FROM T", "B276 B276 B277"},
        {"VALUES 1 INTO :H", "B332"},
        {"VALUES (1), (2)", "B333 B278"},
        {"WITH C AS (SELECT A FROM T) SELECT * FROM C LEFT JOIN D ON 1 = 1 ORDER BY 1 FETCH FIRST 1 ROW ONLY",
         "B276 B278"},
        {"(SELECT A FROM T) UNION VALUES 1", "B276 B333 B278"},
        {"SELECT * FROM T ORDER BY C FOR UPDATE", "error 1:32 unexpected token: UPDATE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome(db2::db28Dialect, c.script), c.expected) << c.script;
}

TEST(Query, NothingLeavesTheParserWhileTheDispatchTriesSelectInto)
{
    // The trial of SELECT INTO fails at FROM; only the real parse reports.
    EXPECT_EQ(outcome(db2::db26Dialect, "SELECT A, B FROM T"), "B276 B276 B278");
}

}  // namespace
