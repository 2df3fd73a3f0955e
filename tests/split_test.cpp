// Statement splitting: boundaries from the pseudo tokens, kinds from breakdown events,
// errors attributed to the statement they were reported in.

#include "StatementKinds.hpp"
#include "StatementSplitter.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string split(const db2::Dialect& dialect, const std::string& script, const std::string& separator = "")
{
    db2tool::StatementSplitter splitter(dialect);
    std::istringstream input(script);
    dialect.parse(input, splitter, separator);
    std::ostringstream out;
    for (const db2tool::Statement& s : splitter.statements()) {
        out << s.firstLine << "-" << s.lastLine << " [" << s.startOffset << "," << s.endOffset << ") "
            << script.substr(s.startOffset, s.endOffset - s.startOffset) << " {";
        for (long id : s.kinds)
            out << id << ";";
        out << "} e" << s.errors << "\n";
    }
    return out.str();
}

TEST(Split, StatementsAndTheirKinds)
{
    struct Case {
        const char* script;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", ""},
        {"COMMIT", "", "1-1 [0,6) COMMIT {56;} e0\n"},
        {"-- lead\nCOMMIT WORK;\n\nROLLBACK;", "",
         "2-2 [8,19) COMMIT WORK {56;} e0\n4-4 [22,30) ROLLBACK {272;} e0\n"},
        // Separators and the layout around a statement are not part of it.
        {"commit\n  work\n;;", "", "1-2 [0,13) commit\n  work {56;} e0\n"},
        {"commit\ngo\nrollback\ngo", "go", "1-1 [0,6) commit {56;} e0\n3-3 [10,18) rollback {272;} e0\n"},
        // The error of a failed statement stays with it; the next one is clean.
        {"commit work work;\nrollback;", "",
         "1-1 [0,16) commit work work {56;} e1\n2-2 [18,26) rollback {272;} e0\n"},
        // A word no statement starts with is reported before its statement opens.
        {"foo bar;\ncommit;", "", "1-1 [0,7) foo bar {} e1\n2-2 [9,15) commit {56;} e0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(split(db2::db26Dialect, c.script, c.separator), c.expected);
    }
}

TEST(Split, EveryStatementIdHasAReadableName)
{
    for (long id : {42L, 56L, 198L, 272L, 277L, 278L, 332L, 128L, 259L, 275L, 102L, 209L}) {
        const db2tool::StatementKind* kind = db2tool::findStatementKind(id);
        ASSERT_NE(kind, nullptr) << id;
        EXPECT_TRUE(kind->isStatement) << id;
    }
    EXPECT_FALSE(db2tool::findStatementKind(276)->isStatement);
    EXPECT_EQ(db2tool::findStatementKind(1), nullptr);
}

// A host that only names statements gets the same places, kinds, errors and names, with
// passwords masked in the names, as one that shows their text.
TEST(Split, NamesOnlyKeepsPlacesKindsAndNames)
{
    const char* scripts[] = {
        "COMMIT WORK;\nROLLBACK;",
        "CONNECT TO sample USER me USING secret;\nCOMMIT;",
        "insert into t values ('a', 'b',\n 'c\nd', x'00');\nupdate t set c = 1\n  where d = 'e';",
        "foo bar baz qux;\nselect * from t where a = 'x' and\n b = 2",
        "SET ENCRYPTION PASSWORD = 'pw';\nSELECT DECRYPT_CHAR(c, 'pw') FROM t;",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        db2tool::StatementSplitter full(db2::db28Dialect);
        db2tool::StatementSplitter names(db2::db28Dialect, db2tool::StatementSplitter::Keep::NamesOnly);
        std::istringstream first(script), second(script);
        db2::db28Dialect.parse(first, full, "");
        db2::db28Dialect.parse(second, names, "");
        ASSERT_EQ(names.statements().size(), full.statements().size());
        ASSERT_FALSE(full.statements().empty());
        for (std::size_t i = 0; i < full.statements().size(); ++i) {
            const db2tool::Statement& a = full.statements()[i];
            const db2tool::Statement& b = names.statements()[i];
            EXPECT_EQ(b.firstLine, a.firstLine);
            EXPECT_EQ(b.lastLine, a.lastLine);
            EXPECT_EQ(b.startOffset, a.startOffset);
            EXPECT_EQ(b.endOffset, a.endOffset);
            EXPECT_EQ(b.kinds, a.kinds);
            EXPECT_EQ(b.errors, a.errors);
            EXPECT_EQ(db2tool::statementName(b), db2tool::statementName(a));
        }
        EXPECT_EQ(names.errorCount(), full.errorCount());
    }
}

}  // namespace
