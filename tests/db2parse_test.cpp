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
    std::string err;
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

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the tool with `args` (already quoted where needed) and `input` on its standard
// input; its output goes to `output` when given.  The shell commands of `setup` run
// first.
ToolRun run(const std::string& args, const std::string& input = "", const std::string& output = "",
            const std::string& setup = "")
{
    const std::string in = writeScript("stdin", input);
    const std::string out = output.empty() ? tempPath("stdout") : output;
    const std::string command = setup + std::string("'") + DB2PARSE_PATH + "' " + args + " <'" + in + "' >'" + out +
                                "' 2>'" + tempPath("stderr") + "'";
    const int raw = std::system(command.c_str());
    ToolRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", {}, readFile(tempPath("stderr"))};
    if (!output.empty())
        return result;
    result.out = readFile(out);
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
    const std::string script = "ECHO creating;\n--#SET TERMINATOR @\nvalues 1@\n\tcommit work work@\nfoo bar@\n! ls\n";
    // Plain: the command and the terminators are errors.
    EXPECT_EQ(run("", script).status, 1);
    // Columns count the tab at the start of the line.
    const Lines expected{"<stdin>:4:21: error: unexpected token: work",
                         "<stdin>:5:1: error: unexpected token: foo", "2 errors in 1 file"};
    EXPECT_EQ(run("--clp", script).lines, expected);
    EXPECT_EQ(run("--terminator @", "values 1@\ncommit@").lines, Lines{"0 errors in 1 file"});
    EXPECT_EQ(run("--terminator '%%'", "values 1%%\ncommit%%").status, 0);
    // Inside a line the terminator is part of the statement, which DB2 refuses.
    EXPECT_EQ(run("--terminator @", "values 1@commit@").lines,
              (Lines{"<stdin>:1:9: error: unexpected token: @", "1 error in 1 file"}));
    const Lines statements{"lines 1: command", "lines 3: SELECT", "lines 4: COMMIT (1 error)",
                           "lines 5: foo bar (1 error)", "lines 6: command"};
    EXPECT_EQ(run("--clp --split", script).lines, statements);
    EXPECT_EQ(run("--terminator auto --split", "values 1@\ncommit@\n").lines,
              (Lines{"lines 1: SELECT", "lines 2: COMMIT"}));
    for (const char* bad : {"--terminator ''", "--terminator abc", "--terminator x", "--terminator \"'\"",
                            "--lex --clp"})
        EXPECT_EQ(run(bad, script).status, 2) << bad;
}

}  // namespace

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream file(std::string(DB2_CLP_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Processor scripts as the processor reads them: the fixtures of tests/clp, each run
// as a user would.
TEST(Db2parse, ProcessorScriptsAsTheProcessorReadsThem)
{
    struct Case {
        const char* args;
        const char* fixture;
        int status;
        Lines expected;
    };
    const Lines commands(22, "command");
    std::vector<std::string> numbered;
    for (int line = 1; line <= 22; ++line)
        numbered.push_back("lines " + std::to_string(line) + ": command");
    const Case cases[] = {
        // With "@" ending statements, a ";" belongs to the statement, and the server
        // refuses the two statements sent as one.
        {"--terminator @ --split", "semicolon-inside-at.db2", 1, {"lines 1: SELECT (1 error)"}},
        {"--terminator @", "semicolon-inside-at.db2", 1, {"<stdin>:1:16: error: unexpected token: ;", "1 error in 1 file"}},
        // One error for a refused procedure; its body's statements are not statements.
        {"--terminator @ --split", "one-error-per-statement.db2", 1,
         {"lines 3-10: CREATE PROCEDURE p (1 error)", "lines 11: CALL"}},
        {"--terminator @", "one-error-per-statement.db2", 1,
         {"<stdin>:6:24: error: unexpected token: ;", "1 error in 1 file"}},
        // A "!" command runs on to the terminator.
        {"--clp --split", "shell-to-terminator.db2", 0, {"lines 1-2: command", "lines 3: command"}},
        // An unpaired quote spoils its own statement only.
        {"--clp --split", "unpaired-quote.db2", 1, {"lines 1: SELECT (1 error)", "lines 2: command"}},
        // "@" inside a line (an XQuery step) ends nothing.
        {"--terminator @ --split", "at-inside-line.db2", 0, {"lines 1: XQUERY", "lines 2: COMMIT"}},
        // CREATE and DROP DATABASE PARTITION GROUP are SQL, for the dialect to take or refuse.
        {"--dialect 6 --clp --split", "partition-group.db2", 1,
         {"lines 1: CREATE DATABASE PARTITION (1 error)", "lines 2: DROP DATABASE PARTITION (1 error)",
          "lines 3: command"}},
        {"--clp --split", "partition-group.db2", 0,
         {"lines 1: CREATE DATABASE PARTITION GROUP", "lines 2: DROP NODEGROUP", "lines 3: command"}},
        {"--clp --split", "commands.db2", 0, numbered},
        {"--clp", "commands.db2", 0, {"0 errors in 1 file"}},
        // Nothing in the file says "@"; its lines do.
        {"--terminator auto --split", "sqlpl-without-setting.sql", 0, {"lines 2-10: CREATE PROCEDURE", "lines 11: CALL"}},
    };
    for (const Case& c : cases) {
        const ToolRun result = run(c.args, fixture(c.fixture));
        EXPECT_EQ(result.status, c.status) << c.args << " " << c.fixture;
        EXPECT_EQ(result.lines, c.expected) << c.args << " " << c.fixture;
    }
}

// A script without a statement is one error in every mode.
TEST(Db2parse, TheEmptyScriptInEveryMode)
{
    for (const char* name : {"empty.db2", "comments-only.db2"}) {
        const std::string script = fixture(name);
        const std::string line = std::string(name) == "empty.db2" ? "1" : "3";
        const Lines error{"<stdin>:" + line + ":1: error: unexpected end of file", "1 error in 1 file"};
        for (const char* args : {"", "--clp", "--terminator @", "--terminator auto"}) {
            const ToolRun result = run(args, script);
            EXPECT_EQ(result.status, 1) << name << " " << args;
            EXPECT_EQ(result.lines, error) << name << " " << args;
            EXPECT_EQ(run(std::string(args) + " --split", script).lines, Lines{"lines " + line + ": end of script (1 error)"})
                << name << " " << args;
            const ToolRun json = run(std::string(args) + " --split --format json", script);
            EXPECT_EQ(json.status, 1);
            ASSERT_EQ(json.lines.size(), 1u) << name << " " << args;
            EXPECT_EQ(nlohmann::json::parse(json.lines[0])["errors"], 1);
        }
    }
}

}  // namespace

namespace {

TEST(Db2parse, VersionAndOptionValues)
{
    const ToolRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    ASSERT_EQ(version.lines.size(), 1u) << version.out;
    EXPECT_EQ(version.lines[0].rfind("db2parse ", 0), 0u) << version.out;
    // A value out of range is refused with what a good one looks like.
    for (const char* separator : {"GOGO", "''", "'G O'", "' '"}) {
        const ToolRun bad = run(std::string("--batch-separator ") + separator, "commit;");
        EXPECT_EQ(bad.status, 2) << separator;
        EXPECT_NE(bad.err.find("--batch-separator: one or two characters"), std::string::npos) << bad.err;
    }
    EXPECT_EQ(run("--batch-separator GO", "commit;\nGO\ncommit;\n").status, 0);
    EXPECT_EQ(run("--batch-separator @", "commit;").status, 0);
    EXPECT_NE(run("--dialect 9", "commit;").err.find("--dialect"), std::string::npos);
    for (const char* mode : {"--events", "--lex", "--suggest", "--split"}) {
        const ToolRun bad = run(std::string("--format sarif ") + mode, "commit;");
        EXPECT_EQ(bad.status, 2) << mode;
        EXPECT_NE(bad.err.find("--format sarif"), std::string::npos) << bad.err;
    }
}

TEST(Db2parse, ByteOrderMarksAndUtf16)
{
    // Lines and columns as an editor shows them: the mark is no character of the text.
    const std::string script = "commit;\n  foo;\n";
    const Lines expected{":2:3: error: unexpected token: foo", "1 error in 1 file"};
    const auto withoutName = [](Lines lines, const std::string& name) {
        if (!lines.empty() && lines[0].rfind(name, 0) == 0)
            lines[0] = lines[0].substr(name.size());
        return lines;
    };
    const std::string utf8 = writeScript("bom8.sql", "\xEF\xBB\xBF" + script);
    EXPECT_EQ(withoutName(run("'" + utf8 + "'").lines, utf8), expected);
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    for (char c : script) {
        little += std::string{c, '\0'};
        big += std::string{'\0', c};
    }
    const std::string le = writeScript("bom16le.sql", little);
    const std::string be = writeScript("bom16be.sql", big);
    EXPECT_EQ(withoutName(run("'" + le + "'").lines, le), expected);
    EXPECT_EQ(withoutName(run("'" + be + "'").lines, be), expected);
    // Outside ASCII: U+00E9 and U+1F600 (a surrogate pair) become their UTF-8 bytes,
    // a lone surrogate and an odd last byte U+FFFD.
    const std::string text16("\xFF\xFE" "v\0a\0l\0u\0e\0s\0 \0'\0\xE9\0\x3D\xD8\x00\xDE'\0;\0", 26);
    const ToolRun pair = run("--lex --format json -", text16);
    EXPECT_NE(pair.out.find(R"("text":"'é😀'")"), std::string::npos) << pair.out;
    const ToolRun lone = run("--lex --format json -", std::string("\xFE\xFF\0'\xD8\0\0'\0", 9));
    EXPECT_NE(lone.out.find("\"text\":\"'\xEF\xBF\xBD'\""), std::string::npos) << lone.out;
    EXPECT_NE(lone.out.find("\"code\":239"), std::string::npos) << lone.out;  // the U+FFFD of the odd byte
    EXPECT_EQ(run("-", "\xEF\xBB\xBF" "commit;").lines, Lines{"0 errors in 1 file"});
}

TEST(Db2parse, MessagesStayOnOneLine)
{
    // The parser quotes the string it did not expect, line breaks and all.
    const ToolRun result = run("-", "values 1 'a\nb' 'c\r\nd';\nvalues 'x\x01y' 'z';\n");
    const Lines expected{"<stdin>:1:10: error: unexpected token: 'a\\nb'",
                         "<stdin>:4:14: error: unexpected token: 'z'", "2 errors in 1 file"};
    EXPECT_EQ(result.lines, expected) << result.out;
    EXPECT_EQ(run("-", "commit work 'a\r\nb';").lines.front(), "<stdin>:1:13: error: unexpected token: 'a\\r\\nb'");
    EXPECT_EQ(run("-", "commit work 'a\x02';").lines.front(), "<stdin>:1:13: error: unexpected token: 'a\\x02'");
}

TEST(Db2parse, EveryFileIsReportedWhenOneIsMissing)
{
    const std::string good = "'" + writeScript("good.sql", "commit;") + "'";
    const std::string bad = "'" + writeScript("bad.sql", "commit work work;") + "'";
    const std::string missing = "'" + tempPath("missing.sql") + "'";
    ToolRun result = run(bad + " " + missing + " " + good + " " + testing::TempDir());
    EXPECT_EQ(result.status, 1);
    const Lines expected{tempPath("bad.sql") + ":1:13: error: unexpected token: work",
                         "1 error in 2 files, 2 files not checked"};
    EXPECT_EQ(result.lines, expected) << result.out;
    EXPECT_NE(result.err.find(tempPath("missing.sql") + ": No such file or directory"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(": is a directory"), std::string::npos) << result.err;
    // A script that could not be read fails the run, even when the others are clean.
    result = run(good + " " + missing);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.lines, Lines{"0 errors in 1 file, 1 file not checked"});
    // Nothing read at all: the tool could not run.
    EXPECT_EQ(run(missing + " " + missing).status, 2);
    EXPECT_EQ(run("--split " + missing + " " + good).status, 1);
}

TEST(Db2parse, OutputThatCannotBeWrittenIsAFailure)
{
    const std::string good = "'" + writeScript("good.sql", "commit;") + "'";
    for (const char* options : {"", "--format json ", "--format sarif ", "--events ", "--split ", "--lex "}) {
        const ToolRun result = run(options + good, "", "/dev/full");
        EXPECT_EQ(result.status, 2) << options;
        EXPECT_NE(result.err.find("could not be written"), std::string::npos) << options << result.err;
    }
}

TEST(Db2parse, JsonErrorLinesAndStatementsNameTheFile)
{
    const std::string bad = writeScript("bad.sql", "commit work work;\nvalues 'a\nb' 1;\n~");
    const std::string missing = tempPath("missing.sql");
    ToolRun result = run("--format json '" + bad + "' '" + missing + "' -", "commit;");
    EXPECT_EQ(result.status, 1);
    std::vector<nlohmann::json> objects;
    for (const std::string& line : result.lines)
        objects.push_back(nlohmann::json::parse(line));
    const std::vector<nlohmann::json> expected{
        {{"event", "error"}, {"file", bad}, {"line", 1}, {"column", 13}, {"message", "unexpected token: work"}},
        {{"event", "error"}, {"file", bad}, {"line", 3}, {"column", 4}, {"message", "unexpected token: 1"}},
        {{"event", "error"}, {"file", bad}, {"line", 4}, {"column", 1}, {"message", "invalid character '~'"}},
        {{"event", "not_checked"}, {"file", missing}, {"message", "No such file or directory"}},
        {{"event", "summary"}, {"errors", 3}, {"files", 2}, {"not_checked", 1}},
    };
    EXPECT_EQ(objects, expected) << result.out;

    result = run("--split --format json '" + bad + "' -", "commit;");
    ASSERT_EQ(result.lines.size(), 4u) << result.out;
    EXPECT_EQ(result.lines[0],
              R"({"file":")" + bad + R"(","first_line":1,"last_line":1,"start_offset":0,"end_offset":16,"kinds":[56],"errors":1})");
    // The "~" after the last statement belongs to none: the end of the script holds it.
    EXPECT_EQ(nlohmann::json::parse(result.lines[2])["errors"], 1);
    EXPECT_EQ(nlohmann::json::parse(result.lines[3])["file"], "<stdin>");
}

}  // namespace

namespace {

std::string repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Ten megabytes of NUL bytes once made ten million error lines.
TEST(Db2parse, ErrorListsAreBounded)
{
    // A run of invalid characters is one error; a character between two runs parts them.
    ToolRun result = run("", std::string(10, '\0') + "\x01\x02" "commit;\x7f\x7f \x7f\n");
    const Lines runs{"<stdin>:1:1: error: invalid character 0x00 and 11 more in a row",
                     "<stdin>:1:20: error: invalid character 0x7f and 1 more in a row",
                     "<stdin>:1:23: error: invalid character 0x7f", "3 errors in 1 file"};
    EXPECT_EQ(result.lines, runs) << result.out;
    result = run("", std::string(1 << 20, '\0'));
    EXPECT_EQ(result.lines, (Lines{"<stdin>:1:1: error: invalid character 0x00 and 1048575 more in a row",
                                   "<stdin>:1:1048577: error: unexpected end of file", "2 errors in 1 file"}));

    // At most 100 error lines per script unless told otherwise; the rest are counted.
    const std::string many = repeat("commit work work;\n", 150);
    result = run("", many);
    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(result.lines.size(), 102u) << result.out;
    EXPECT_EQ(result.lines[99], "<stdin>:100:13: error: unexpected token: work");
    EXPECT_EQ(result.lines[100], "<stdin>: 50 more errors not shown (--max-errors 100)");
    EXPECT_EQ(result.lines[101], "150 errors in 1 file");
    const std::string path = writeScript("many.sql", many);
    result = run("--max-errors 2 '" + path + "' '" + path + "'");
    EXPECT_EQ(result.lines, (Lines{path + ":1:13: error: unexpected token: work",
                                   path + ":2:13: error: unexpected token: work",
                                   path + ": 148 more errors not shown (--max-errors 2)",
                                   path + ":1:13: error: unexpected token: work",
                                   path + ":2:13: error: unexpected token: work",
                                   path + ": 148 more errors not shown (--max-errors 2)", "300 errors in 2 files"}));
    EXPECT_EQ(run("--max-errors 0", many).lines.size(), 151u);
    EXPECT_EQ(run("--max-errors -1", many).status, 2);
}

// A parse reads the stack it has: on a small one, deep nesting is the error, not a crash.
TEST(Db2parse, DeepNestingOnASmallStack)
{
    const ToolRun result = run("", "SELECT " + std::string(100000, '(') + ";\ncommit;\n", "", "ulimit -s 256 && ");
    EXPECT_EQ(result.status, 1) << result.out;
    ASSERT_FALSE(result.lines.empty());
    EXPECT_NE(result.out.find("statement nested too deeply"), std::string::npos) << result.out;
    EXPECT_EQ(result.lines.back(), "1 error in 1 file");
}

}  // namespace
