// Processor scripts: where the terminator cuts, which statements are processor
// commands, and that every event of the parse still refers to the script as written.

#include "CancelParsersException.hpp"
#include "CheckingHub.hpp"
#include "ProcessorScript.hpp"
#include "RecordingHub.hpp"
#include "StatementSplitter.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// The pieces as kind[text]terminator, the layout before each left out; "sql*" holds a
// ";" of its own.
std::string pieces(const std::string& script, const std::string& terminator = ";",
                   const db2::Dialect& dialect = db2::db28Dialect)
{
    std::string out;
    for (const db2::ScriptPiece& p : db2::splitProcessorScript(script, dialect, terminator)) {
        static const char* const kinds[] = {"sql", "cmd", "shell", "layout"};
        out += kinds[p.kind];
        if (p.holdsSemicolon)
            out += "*";
        if (p.kind == db2::ScriptPiece::Command)
            out += std::to_string(p.commandWords);
        out += "[" + script.substr(p.textBegin, p.end - p.textBegin) + "]" +
               script.substr(p.end, p.terminatorEnd - p.end) + " ";
    }
    return out;
}

TEST(ProcessorScript, WhereTheTerminatorCuts)
{
    struct Case {
        const char* script;
        const char* terminator;
        const char* expected;
    };
    const Case cases[] = {
        {"", ";", ""},
        {"  -- only a comment\n", ";", "layout[] "},
        {"commit; rollback", ";", "sql[commit]; sql[rollback] "},
        {"commit;;", ";", "sql[commit]; sql[]; "},
        // Not inside strings, delimited names or comments.
        {"values '@ ', \"a@b\" -- @\n /* @\n */ @\n commit@", "@",
         "sql[values '@ ', \"a@b\" -- @\n /* @\n */ ]@ sql[commit]@ "},
        {"values 'it''s @' @", "@", "sql[values 'it''s @' ]@ "},
        {"values 'open @ to the end", "@", "sql[values 'open @ to the end] "},
        // Other terminators than ";" count only where they end a line, blanks and a
        // "--" comment after them aside.
        {"values 1 @ 2@ -- two\ncommit@@\n", "@", "sql[values 1 @ 2]@ sql[commit@]@ layout[] "},
        {"XQUERY /c[a/@country=\"X\"] @\n", "@", "sql[XQUERY /c[a/@country=\"X\"] ]@ layout[] "},
        {"values 1; values 2@\n", "@", "sql*[values 1; values 2]@ layout[] "},
        // ";" ends a statement inside a line too.
        {"values 1; values 2;", ";", "sql[values 1]; sql[values 2]; "},
        // An unpaired quote does not run on past the line its terminator ends.
        {"SELECT \"a FROM T;\nTERMINATE;\nvalues \"b\";", ";",
         "sql[SELECT \"a FROM T]; cmd1[TERMINATE]; sql[values \"b\"]; "},
        {"values 'a@ \nb'@\nvalues 'c\nd' @", "@", "sql[values 'a]@ sql[b']@ sql[values 'c\nd' ]@ "},
        // A body with ";" inside ends at the "@" after END.
        {"CREATE PROCEDURE p () BEGIN DECLARE x INT; SET x = 1; END@\nCALL p ()@", "@",
         "sql*[CREATE PROCEDURE p () BEGIN DECLARE x INT; SET x = 1; END]@ sql[CALL p ()]@ "},
        // Switching from the next line on, and back.
        {"commit;\n--#SET TERMINATOR @\nvalues 1; values 2@\n  --#set   terminator ;\nrollback;", ";",
         "sql[commit]; sql*[values 1; values 2]@ sql[rollback]; "},
        {"--#SET TERMINATOR @@\nvalues 1 @ 2@@\ncommit@@", ";", "sql[values 1 @ 2]@@ sql[commit]@@ "},
        // A switch inside a statement: the new terminator ends it.
        {"SELECT 1\n--#SET TERMINATOR @\nFROM T@\nVALUES 2@", ";",
         "sql[SELECT 1\n--#SET TERMINATOR @\nFROM T]@ sql[VALUES 2]@ "},
        // Only standing first on its line, and only with a terminator the processor takes.
        {"values 1 --#SET TERMINATOR @\n;", ";", "sql[values 1 --#SET TERMINATOR @\n]; "},
        {"--#SET TERMINATOR x\nvalues 1;", ";", "sql[values 1]; "},
        // Commands, by their leading words, whatever the spacing and letter case.
        {"ECHO it's done;\n  update   DB\tcfg\n for sample using LOGPRIMARY 5 ;", ";",
         "cmd1[ECHO it's done]; cmd3[update   DB\tcfg\n for sample using LOGPRIMARY 5 ]; "},
        {"echo 'a;b' ;x;", ";", "cmd1[echo 'a;b' ]; sql[x]; "},
        {"EXPORT TO f.del OF DEL SELECT * FROM t@\nTERMINATE@", "@",
         "cmd1[EXPORT TO f.del OF DEL SELECT * FROM t]@ cmd1[TERMINATE]@ "},
        {"UPDATE dbt SET a = 1; UPDATE DBM CFG USING x 1; LIST TABLES; CONNECT RESET;", ";",
         "sql[UPDATE dbt SET a = 1]; cmd3[UPDATE DBM CFG USING x 1]; cmd1[LIST TABLES]; sql[CONNECT RESET]; "},
        {"ECHOES; REORGCHK; RUNSTATS ON TABLE t; BIND x.bnd; REBIND p;", ";",
         "sql[ECHOES]; cmd1[REORGCHK]; cmd1[RUNSTATS ON TABLE t]; cmd1[BIND x.bnd]; cmd1[REBIND p]; "},
        // "!" commands run to the terminator, over line ends.
        {"! echo ----;\n!ls -l\n  -r;\ncommit;", ";", "shell[! echo ----]; shell[!ls -l\n  -r]; sql[commit]; "},
        {"values 1!\n!\ncommit!", "!", "sql[values 1]! sql[]! sql[commit]! "},
        {"BEGIN ATOMIC SET x = 1; END @", "@", "sql*[BEGIN ATOMIC SET x = 1; END ]@ "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pieces(c.script, c.terminator), c.expected) << c.script;
}

// The processor's commands, by their long and short spellings, and the SQL statements
// that begin with the same words.
TEST(ProcessorScript, CommandsAndTheSqlThatLooksLikeThem)
{
    const char* const commands[] = {
        "REGISTER XMLSCHEMA 'http://x' FROM 'x.xsd' AS s.x", "COMPLETE XMLSCHEMA s.x",
        "ADD XMLSCHEMA DOCUMENT TO s.x ADD 'y' FROM 'y.xsd'", "DECOMPOSE XML DOCUMENT d.xml XMLSCHEMA s.x",
        "SET SERVEROUTPUT ON", "REDISTRIBUTE DATABASE PARTITION GROUP g UNIFORM", "CATALOG TCPIP NODE n REMOTE h",
        "UNCATALOG DB sample", "RESET DB CFG FOR sample", "GET SNAPSHOT FOR ALL ON sample",
        "ROLLFORWARD DB sample TO END OF LOGS", "ATTACH TO n", "DETACH", "QUIESCE DATABASE IMMEDIATE",
        "PRECOMPILE x.sqc", "PREP x.sqc", "INSPECT CHECK DATABASE RESULTS r", "AUTOCONFIGURE APPLY NONE",
        "START DATABASE MANAGER", "STOP DBM", "start db manager", "DESCRIBE SELECT * FROM t",
        "DESCRIBE OUTPUT SELECT * FROM t", "DESCRIBE TABLE t", "db2start", "DB2STOP FORCE",
        "GET DATABASE MANAGER CONFIGURATION", "UPDATE DBM CFG USING x 1", "UPDATE CONTACT c USING EMAIL 'x'",
        "LOAD FROM f OF DEL INSERT INTO t", "IMPORT FROM f OF DEL INSERT INTO t", "TERMINATE",
    };
    for (const char* command : commands)
        EXPECT_GT(db2::matchProcessorCommand(command, db2::db28Dialect), 0) << command;
    const char* const sql[] = {
        "CREATE DATABASE PARTITION GROUP g ON ALL DBPARTITIONNUMS", "DROP DATABASE PARTITION GROUP g",
        "DESCRIBE s INTO d", "SET SCHEMA x", "UPDATE contact SET a = 1", "UPDATE history SET a = 1",
        "GET DIAGNOSTICS x = ROW_COUNT", "REFRESH TABLE t", "CREATE TABLE database (a INT)", "SELECT * FROM t",
        "ECHOES",
    };
    for (const char* statement : sql)
        for (const db2::Dialect* dialect : allDialects())
            EXPECT_EQ(db2::matchProcessorCommand(statement, *dialect), 0) << statement << ", " << dialect->version;
}

// With "auto" a script's lines tell its terminator; a "--#SET TERMINATOR" line says it
// itself.
TEST(ProcessorScript, TheTerminatorFoundByItself)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ";"},
        {"values 1;\ncommit;\n", ";"},
        {"CREATE PROCEDURE p () BEGIN\n  SET x = 1;\nEND@\nCALL p ()@\n", "@"},
        {"values 1 !\n-- a comment ends with @\ncommit!\n", "!"},
        {"values '@'\n;\nvalues 2 /* @ */;\n", ";"},
        {"--#SET TERMINATOR @\nvalues 1@\n", ";"},
        {"! ls @\nvalues 1;\n", ";"},
        {"  --#set\tterminator @\nvalues 1@\n", ";"},
        {"values 1 -- @\n@\nvalues 'it''s @\nvalues 2@\n", "@"},
        {"values 1 /* two\nlines @ */ @\nvalues 2@ \t\r\nvalues 3;", "@"},
        {"values '@;\nvalues 2;\nvalues 3 !\n", "!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db2::detectTerminator(c.first), c.second) << c.first;
    // A script that says its terminator itself, whatever its letter case and blanks.
    const std::pair<const char*, bool> terminatorLines[] = {
        {"--#SET TERMINATOR @\n", true},
        {"values 1;\n \t--#set   Terminator !\nvalues 2!\n", true},
        {"values 1; --#SET TERMINATOR @\n", false},
        {"--#SETTERMINATOR @\n", false},
        {"-- #SET TERMINATOR @\n", false},
    };
    for (const auto& c : terminatorLines)
        EXPECT_EQ(db2::setsTerminator(c.first), c.second) << c.first;
    EXPECT_EQ(pieces("values 1@\nvalues 2@\n", "auto"), "sql[values 1]@ sql[values 2]@ layout[] ");
}

const char* const kFixtures[] = {
    "",
    "commit",
    "commit;\n--#SET TERMINATOR @\nvalues 1@ values 'x@y'@\n--#SET TERMINATOR ;\nrollback;\n",
    "--#SET TERMINATOR @\nCREATE PROCEDURE p () LANGUAGE SQL BEGIN DECLARE x INT; SET x = 1; END@\nCALL p ()@\n",
    "ECHO it's done;\n\tupdate   DB\tcfg for sample using LOGPRIMARY 5 ;select * from t where\n",
    "! echo ----;\n!ls -l\ncommit;\nECHO 'quoted ; text' \"and\" more;",
    "values 1@\tvalues\t(1, )@ \t select from@  ECHO x@\r\nselect * from t where a = @\n",
    "-- lead\n/* block\n@ */ values 1 @ TERMINATE @ -- trail\n",
    "values 'caf\xc3\xa9'@\tselect\t* from@",
    "commit;;  ;\nECHO unfinished",
    "values 1@@@",
    // A terminator on a line of its own, where a batch separator ";" would stand if the
    // ";" that stands in for it were written there.
    "values 1\n@\nvalues 2\n@\n",
};

db2::ScriptOptions clp(const std::string& terminator, const std::string& batchSeparator = "")
{
    db2::ScriptOptions options;
    options.processorScript = true;
    options.terminator = terminator;
    options.batchSeparator = batchSeparator;
    return options;
}

// Every token stands at its offset with its line and column, statements open and
// close in turn, and the parse completes once.
TEST(ProcessorScript, EveryEventRefersToTheScript)
{
    for (const char* terminator : {";", "@"}) {
        for (const char* separator : {"", ";", "go"}) {
            for (const std::string script : kFixtures) {
                for (const db2::Dialect* dialect : allDialects()) {
                    CheckingHub hub(script);
                    ASSERT_NO_THROW(db2::parseScript(*dialect, script, hub, clp(terminator, separator)));
                    hub.finish();
                    EXPECT_EQ(hub.problem, "") << script << ", terminator " << terminator << ", separator \""
                                               << separator << "\", dialect " << dialect->version;
                }
            }
        }
    }
}

// Scripts pieced together at random from what makes cutting hard: terminators in
// strings, names and comments, terminator lines, commands, "!" lines, unclosed quotes
// and comments, tabs, CR LF and non-ASCII text.
TEST(ProcessorScript, RandomScriptsKeepEveryPosition)
{
    const char* const parts[] = {
        "values 1", "select * from t where a = '@;'", "\"x@y\"", "-- c @ ;\n", "/* @ ; */", "@", ";", "@@",
        "\n--#SET TERMINATOR @\n", "\n--#SET TERMINATOR ;\n", "\n--#SET TERMINATOR @@\n", "ECHO it's",
        "update db cfg using x 1", "\n! ls -l;\n", "!", "'unclosed", "/* unclosed", "\t", "\r\n", "\r",
        " ", "caf\xc3\xa9", "\xff", "begin declare x int; set x = 1; end", "commit", "foo", "(", ")", ","};
    std::mt19937 random(20261213);
    for (int round = 0; round < 300; ++round) {
        std::string script;
        const int length = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i)
            script += parts[random() % (sizeof parts / sizeof parts[0])];
        const db2::Dialect* dialect = allDialects()[round % 4];
        CheckingHub hub(script);
        ASSERT_NO_THROW(db2::parseScript(*dialect, script, hub, clp(round % 2 ? "@" : ";"))) << script;
        hub.finish();
        ASSERT_EQ(hub.problem, "") << script << ", dialect " << dialect->version;
    }
}

// The errors of a processor script are those of the same script with each terminator
// written as ";" and each command blanked out, at the same lines and columns.
TEST(ProcessorScript, ErrorsWhereThePlainParseHasThem)
{
    const std::string scripts[] = {
        "values 1@\tvalues\t(1, )@ \t select from@  ECHO x@\r\nselect * from t where a = @\n",
        "ECHO a@\t\tselect\t* from@\n  \tfoo\tbar@ values 'caf\xc3\xa9', @",
        "LIST TABLES@select@\n\t\t x y z@",
    };
    for (const std::string& script : scripts) {
        std::string plain = script;
        for (const db2::ScriptPiece& p : db2::splitProcessorScript(script, db2::db28Dialect, "@")) {
            if (p.kind == db2::ScriptPiece::Command)
                for (std::size_t i = p.textBegin; i < p.end; ++i)
                    plain[i] = plain[i] == '\t' || plain[i] == '\n' || plain[i] == '\r' ? plain[i] : ' ';
            if (p.terminatorEnd > p.end)
                plain[p.end] = ';';
        }
        for (const db2::Dialect* dialect : allDialects()) {
            auto errors = [&](const std::string& text, const db2::ScriptOptions& options) {
                RecordingHub hub(*dialect);
                db2::parseScript(*dialect, text, hub, options);
                std::string out;
                for (const std::string& event : hub.events)
                    if (event.rfind("error", 0) == 0 || event.rfind("invalid", 0) == 0)
                        out += event + "\n";
                return out;
            };
            // Where the plain parse meets ";", this one names the terminator.
            std::string expected = errors(plain, db2::ScriptOptions{});
            for (std::size_t at; (at = expected.find("token: ;")) != std::string::npos;)
                expected[at + 7] = '@';
            EXPECT_NE(expected, "") << plain;
            EXPECT_EQ(errors(script, clp("@")), expected) << script << ", dialect " << dialect->version;
        }
    }
}

std::string split(const std::string& script, const std::string& terminator)
{
    db2tool::StatementSplitter splitter(db2::db28Dialect);
    db2::parseScript(db2::db28Dialect, script, splitter, clp(terminator));
    std::string out;
    for (const db2tool::Statement& s : splitter.statements())
        out += std::to_string(s.firstLine) + ":" + script.substr(s.startOffset, s.endOffset - s.startOffset) + " = " +
               db2tool::statementName(s) + (s.errors ? " !" + std::to_string(s.errors) : "") + "\n";
    return out;
}

TEST(ProcessorScript, CommandsAreStatementsOfTheirOwn)
{
    EXPECT_EQ(split("commit work;\nECHO it's done;\n! echo ----;\nupdate db cfg using a 1;\ncommit;\n"
                    "foo bar;\nterminate",
                    ";"),
              "1:commit work = COMMIT\n"
              "2:ECHO it's done = command\n"
              "3:! echo ---- = command\n"
              "4:update db cfg using a 1 = command\n"
              "5:commit = COMMIT\n"
              "6:foo bar = foo bar !1\n"
              "7:terminate = command\n");
    // A body holding ";" is a parse of its own: whatever its errors, they end at "@".
    const std::string afterBody =
        split("CREATE PROCEDURE p () LANGUAGE SQL BEGIN DECLARE x INT; SET x = ; END@\nvalues 1@", "@");
    EXPECT_NE(afterBody.find("\n2:values 1 = SELECT\n"), std::string::npos) << afterBody;
    // A whole SQL procedure is one statement; with ";" as the terminator the processor
    // cuts its body at the first ";", as it does for the people who write such scripts.
    const std::string procedure =
        "CREATE PROCEDURE p () LANGUAGE SQL\nBEGIN\n  DECLARE x INT;\n  SET x = 1;\nEND@\nvalues 1@";
    EXPECT_EQ(split(procedure, "@"),
              "1:CREATE PROCEDURE p () LANGUAGE SQL\nBEGIN\n  DECLARE x INT;\n  SET x = 1;\nEND = CREATE PROCEDURE\n"
              "6:values 1 = SELECT\n");
    EXPECT_NE(split(procedure, ";").find(" !"), std::string::npos);
    EXPECT_EQ(split("values 1@\nEXPORT TO x OF DEL select * from t@\ncommit@", "@"),
              "1:values 1 = SELECT\n2:EXPORT TO x OF DEL select * from t = command\n3:commit = COMMIT\n");
}

TEST(ProcessorScript, PlainModeIsTheDialectsParse)
{
    for (const std::string script : kFixtures) {
        for (const db2::Dialect* dialect : allDialects()) {
            RecordingHub hub(*dialect, true);
            db2::parseScript(*dialect, script, hub, db2::ScriptOptions{});
            EXPECT_EQ(hub.events, parseEvents(*dialect, script, "", true)) << script;
        }
    }
}

// A host that stops the parse from any event stops the whole script there, quietly.
TEST(ProcessorScript, StoppedByTheHost)
{
    struct Stopping : ParserEventController {
        int left;
        int after = 0;
        explicit Stopping(int left) : left(left) {}
        void DeliverToken(antlr::RefToken&) override { tick(); }
        void Error(int, int, const std::string&) override { tick(); }
        void FireBreakdownEvent(long) override { tick(); }
        void DeliverSuggestion(const std::string&, bool) override { tick(); }
        void ClearSuggestions() override { tick(); }
        void tick()
        {
            if (left < 0)
                ++after;
            else if (left-- == 0)
                throw CancelParsersException();
        }
    };
    // Every event of each script in turn is the one that stops it.
    const struct {
        const char* script;
        const char* terminator;
    } scripts[] = {
        {"values 1@ ECHO x@ foo@ values 2@ LIST TABLES@ commit@ -- end\n", "@"},
        {"values 1; ECHO x; foo; select a from t; LIST TABLES; commit; -- end\n", ";"},
    };
    for (const auto& each : scripts) {
        for (int stopAt = 0;; ++stopAt) {
            Stopping hub(stopAt);
            EXPECT_NO_THROW(db2::parseScript(db2::db28Dialect, each.script, hub, clp(each.terminator)));
            EXPECT_EQ(hub.after, 0) << each.script << " stopped at event " << stopAt;
            if (hub.left >= 0)
                break;
        }
    }
}

// What may follow a terminator is a new statement.
TEST(ProcessorScript, SuggestionsAfterATerminator)
{
    RecordingHub hub(db2::db28Dialect);
    db2::parseScript(db2::db28Dialect, "values 1@\n", hub, clp("@"));
    std::string last;
    for (const std::string& event : hub.events)
        if (event.rfind("S[", 0) == 0)
            last = event;
    EXPECT_EQ(last.rfind("S[select ", 0), 0u) << last;
}

// The processor scripts of the public samples: positions hold, and no command or
// "!" line is an error.
TEST(ProcessorScript, PublicProcessorScripts)
{
    const std::filesystem::path corpus = "/work/shared/corpus/db2-samples-clp";
    if (!std::filesystem::is_directory(corpus))
        GTEST_SKIP() << "no script corpus at " << corpus;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".db2")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream stream;
        stream << file.rdbuf();
        const std::string script = stream.str();
        // The samples say in their heading how the processor is to be run.
        const std::string terminator = script.find("-td@") != std::string::npos ? "@" : ";";
        const auto found = db2::splitProcessorScript(script, db2::db28Dialect, terminator);
        const bool usesClp = terminator == "@" || script.find("\n!") != std::string::npos;
        if (!usesClp)
            continue;
        for (const db2::Dialect* dialect : allDialects()) {
            CheckingHub hub(script);
            db2tool::StatementSplitter splitter(*dialect);
            struct Both : ParserEventController {
                CheckingHub& a;
                db2tool::StatementSplitter& b;
                Both(CheckingHub& a, db2tool::StatementSplitter& b) : a(a), b(b) {}
                void DeliverToken(antlr::RefToken& t) override { a.DeliverToken(t), b.DeliverToken(t); }
                void Error(const std::string& s) override { a.Error(s), b.Error(s); }
                void Error(int l, int c, const std::string& m) override { a.Error(l, c, m), b.Error(l, c, m); }
                void Error(int l, int c, const char& ch) override { a.Error(l, c, ch), b.Error(l, c, ch); }
                void FireBreakdownEvent(long id) override { b.FireBreakdownEvent(id); }
            } both(hub, splitter);
            db2::parseScript(*dialect, script, both, clp(terminator));
            hub.finish();
            EXPECT_EQ(hub.problem, "") << entry.path() << ", dialect " << dialect->version;
            int commands = 0;
            for (const db2tool::Statement& s : splitter.statements()) {
                if (db2tool::statementName(s) == "command") {
                    ++commands;
                    EXPECT_EQ(s.errors, 0) << entry.path() << " line " << s.firstLine;
                }
            }
            int expected = 0;
            for (const db2::ScriptPiece& p : found)
                expected += p.kind == db2::ScriptPiece::Command || p.kind == db2::ScriptPiece::Shell;
            EXPECT_EQ(commands, expected) << entry.path();
        }
        ++files;
    }
    EXPECT_GT(files, 20);
}

}  // namespace
