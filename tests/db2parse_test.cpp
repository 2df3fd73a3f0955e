// The db2parse tool as a user runs it: exit statuses, error lines, the summary, the
// JSON event stream, the lexer and suggestion modes, standard input.

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::vector<std::string> lines;
};

// CTest runs the cases of this program as parallel processes: each writes its own files.
std::string tempPath(const std::string& name)
{
    return testing::TempDir() + "db2parse_test_" + std::to_string(getpid()) + "_" + name;
}

std::string writeScript(const std::string& name, const std::string& text)
{
    const std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Runs the tool with `args` (already quoted where needed) and `input` on its standard input.
ToolRun run(const std::string& args, const std::string& input = "")
{
    const std::string in = writeScript("stdin", input);
    const std::string out = tempPath("stdout");
    const std::string command = std::string("'") + DB2PARSE_PATH + "' " + args + " <'" + in + "' >'" + out +
                                "' 2>'" + tempPath("stderr") + "'";
    const int raw = std::system(command.c_str());
    ToolRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", {}};
    std::ifstream file(out, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    result.out = text.str();
    std::istringstream split(result.out);
    for (std::string line; std::getline(split, line);)
        result.lines.push_back(line);
    return result;
}

using Lines = std::vector<std::string>;

TEST(Db2parse, ExitStatuses)
{
    const std::string good = writeScript("good.sql", "commit;\nrollback work;\n");
    const std::string bad = writeScript("bad.sql", "commit work work;\n");
    EXPECT_EQ(run("'" + good + "'").status, 0);
    EXPECT_EQ(run("'" + bad + "'").status, 1);
    EXPECT_EQ(run("'" + good + "' '" + bad + "'").status, 1);
    // The tool could not run.
    EXPECT_EQ(run("--bogus '" + good + "'").status, 2);
    EXPECT_EQ(run("--dialect 9 '" + good + "'").status, 2);
    EXPECT_EQ(run("--format xml '" + good + "'").status, 2);
    EXPECT_EQ(run("--events --lex '" + good + "'").status, 2);
    EXPECT_EQ(run("'" + tempPath("no-such-file.sql") + "'").status, 2);
    EXPECT_EQ(run("'" + testing::TempDir() + "'").status, 2);
}

TEST(Db2parse, ErrorLinesCountColumnsFromOne)
{
    // A parser error, an unknown word, an invalid character (the lexer counts its
    // column from 0) and a failed separator check.
    const std::string path = writeScript("errors.sql", "commit work work;\n  foo;\n ~commit;\n");
    const ToolRun result = run("--dialect 6 '" + path + "'");
    EXPECT_EQ(result.status, 1);
    const Lines expected{path + ":1:13: error: unexpected token: work",
                         path + ":2:3: error: Unknown identifier : foo .Expecting a SQL keyword",
                         path + ":3:2: error: invalid character '~'", "3 errors in 1 file"};
    EXPECT_EQ(result.lines, expected) << result.out;

    const std::string good = writeScript("good.sql", "commit;");
    EXPECT_EQ(run("'" + good + "' '" + good + "'").lines, Lines{"0 errors in 2 files"});
    EXPECT_EQ(run("'" + good + "' '" + path + "'").lines.back(), "3 errors in 2 files");
    EXPECT_EQ(run("--dialect 6 '" + writeScript("one.sql", "x") + "'").lines.back(), "1 error in 1 file");
    // Bytes outside printable ASCII are shown by their code.
    EXPECT_EQ(run("'" + writeScript("bell.sql", "\x07") + "'").lines.front(),
              tempPath("bell.sql") + ":1:1: error: invalid character 0x07");
}

TEST(Db2parse, StandardInput)
{
    const Lines expected{"<stdin>:1:13: error: unexpected token: work", "1 error in 1 file"};
    EXPECT_EQ(run("", "commit work work;").lines, expected);
    EXPECT_EQ(run("-", "commit work work;").lines, expected);
    EXPECT_EQ(run("--dialect 7.1 -", "commit;").status, 0);
}

const std::string statementStart[] = {"select ", "insert ", "update ", "delete ", "with ", "values "};

Lines suggestionLines()
{
    Lines lines;
    bool first = true;
    for (const std::string& text : statementStart) {
        lines.push_back(std::string(R"({"event":"suggestion","text":")") + text + R"(","first":)" +
                        (first ? "true" : "false") + "}");
        first = false;
    }
    return lines;
}

TEST(Db2parse, JsonEventsAsDocumented)
{
    const ToolRun result = run("--events --format json --dialect 7.1", "commit;~");
    EXPECT_EQ(result.status, 1);
    Lines expected = suggestionLines();
    const Lines again = suggestionLines();
    expected.insert(expected.end(), again.begin(), again.end());
    const Lines middle{
        R"({"event":"token","type":-100,"name":"STATEMENT_START_TOKEN_TYPE","text":"","line":1,"column":1,"offset":0})",
        R"({"event":"token","type":31,"name":"\"commit\"","text":"commit","line":1,"column":1,"offset":0})",
        R"({"event":"breakdown","id":56})",
        R"({"event":"token","type":580,"name":"SEMICOLON","text":";","line":1,"column":7,"offset":6})",
        R"({"event":"token","type":-101,"name":"STATEMENT_PARSE_END_TOKEN_TYPE","text":"STATEMENT_PARSE_END_TOKEN_TYPE","line":1,"column":7,"offset":6})",
    };
    expected.insert(expected.end(), middle.begin(), middle.end());
    expected.insert(expected.end(), again.begin(), again.end());
    const Lines end{
        R"({"event":"invalid_char","line":1,"column":7,"code":126})",
        R"({"event":"token","type":-100,"name":"STATEMENT_START_TOKEN_TYPE","text":"","line":1,"column":9,"offset":8})",
        R"({"event":"token","type":1,"name":"EOF","text":"","line":1,"column":9,"offset":8})",
        R"({"event":"token","type":0,"name":"PARSER_COMPLETED_TOKEN_TYPE","text":"PARSER_COMPLETED_TOKEN_TYPE","line":1,"column":9,"offset":8})",
    };
    expected.insert(expected.end(), end.begin(), end.end());
    EXPECT_EQ(result.lines, expected) << result.out;

    const ToolRun error = run("--events --format json --dialect 6", "commit work work");
    bool found = false;
    for (const std::string& line : error.lines)
        found |= line == R"({"event":"error","line":1,"column":13,"message":"unexpected token: work"})";
    EXPECT_TRUE(found) << error.out;
}

TEST(Db2parse, JsonStaysValidForAnyBytes)
{
    // A string constant that is not UTF-8, bytes the lexer rejects, raw control bytes.
    const ToolRun result = run("--events --format json --dialect 6", "caf\xe9 'x\xff\xfe'; \x01\x80");
    ASSERT_FALSE(result.lines.empty());
    bool replaced = false;
    for (const std::string& line : result.lines) {
        nlohmann::json event;
        ASSERT_NO_THROW(event = nlohmann::json::parse(line)) << line;
        ASSERT_TRUE(event.contains("event")) << line;
        if (event["event"] == "token" && event["type"] == 591)
            replaced |= event["text"] == "'x\xef\xbf\xbd\xef\xbf\xbd'";
    }
    EXPECT_TRUE(replaced) << result.out;
}

TEST(Db2parse, LexerOnly)
{
    const ToolRun result = run("--lex --format json --dialect 8", "commit ;");
    EXPECT_EQ(result.status, 0);
    const Lines expected{
        R"({"event":"token","type":31,"name":"\"commit\"","text":"commit","line":1,"column":1,"offset":0})",
        R"({"event":"token","type":851,"name":"WS","text":" ","line":1,"column":7,"offset":6})",
        R"({"event":"token","type":580,"name":"SEMICOLON","text":";","line":1,"column":8,"offset":7})",
        R"({"event":"token","type":1,"name":"EOF","text":"","line":1,"column":9,"offset":8})",
    };
    EXPECT_EQ(result.lines, expected) << result.out;
    EXPECT_EQ(run("--lex", "~").status, 1);
}

// Version 11.5 is taken when no dialect is named; the four others stay selectable, and
// a word 11.5 adds is a keyword only there.
TEST(Db2parse, DefaultDialectIs115)
{
    const std::string xml = R"({"event":"token","type":909,"name":"\"xml\"","text":"xml","line":1,"column":1,"offset":0})";
    EXPECT_EQ(run("--lex --format json", "xml").lines.front(), xml);
    EXPECT_EQ(run("--lex --format json --dialect 11.5", "xml").lines.front(), xml);
    EXPECT_EQ(run("--lex --format json --dialect 8", "xml").lines.front(),
              R"({"event":"token","type":598,"name":"ID","text":"xml","line":1,"column":1,"offset":0})");
    EXPECT_EQ(run("--dialect 11.5", "select xml from t;").status, 0);
    EXPECT_EQ(run("--dialect 11", "commit;").status, 2);
}

TEST(Db2parse, SuggestionsAtTheEnd)
{
    const Lines group(std::begin(statementStart), std::end(statementStart));
    ToolRun result = run("--suggest", "commit;");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.lines, group);
    EXPECT_EQ(run("--suggest", "commit;\n-- a comment\n").lines, group);
    // After COMMIT nothing is offered: the group offered before it does not count.
    result = run("--suggest", "commit");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.lines, Lines{});
}

}  // namespace

namespace {

TEST(Db2parse, ProcessorScripts)
{
    const std::string script = "ECHO creating;\n--#SET TERMINATOR @\nvalues 1@\tcommit work work@ foo bar@\n! ls\n";
    // Plain: the command and the terminators are errors.
    EXPECT_EQ(run("", script).status, 1);
    // Columns count the tab after the terminator from the start of the line.
    const Lines expected{"<stdin>:3:29: error: unexpected token: work",
                         "<stdin>:3:35: error: unexpected token: foo", "2 errors in 1 file"};
    EXPECT_EQ(run("--clp", script).lines, expected);
    EXPECT_EQ(run("--terminator @", "values 1@commit@").lines, Lines{"0 errors in 1 file"});
    EXPECT_EQ(run("--terminator '%%'", "values 1%%commit%%").status, 0);
    const Lines statements{"lines 1: command", "lines 3: SELECT", "lines 3: COMMIT (1 error)",
                            "lines 3: foo bar (1 error)",
                           "lines 4: command"};
    EXPECT_EQ(run("--clp --split", script).lines, statements);
    for (const char* bad : {"--terminator ''", "--terminator abc", "--terminator x", "--terminator \"'\"",
                            "--lex --clp"})
        EXPECT_EQ(run(bad, script).status, 2) << bad;
}

}  // namespace
