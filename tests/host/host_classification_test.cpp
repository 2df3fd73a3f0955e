// Token classification per dialect, built-in names from configuration files, the batch
// separator setter and RemovePrecedingComments, through IVxSQLParser.

#include "HostObjects.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

using Classifier = HRESULT (STDMETHODCALLTYPE IVxSQLParser::*)(long);

// For each parser class, asks every classification method about a wide set of token numbers and
// expects S_OK exactly for the numbers that method's list names and E_UNEXPECTED for every other
// probe. The comment and whitespace lists come from the class. The identifier, quoted-literal and
// separator lists are the same for every class. IsStartToken has an empty list, so it must refuse
// every probe.
TEST(ClassificationTest, EachQuestionAnswersYesForExactlyItsDialectsTypes)
{
    // One classification method under test: its name for failure messages, a pointer to the
    // IVxSQLParser member to call, and a function giving the token numbers a class must accept.
    struct Question {
        const char* name;
        Classifier method;
        std::function<std::vector<long>(const ParserClass&)> yes;
    };
    // IsComment accepts both comment kinds of a class, but IsMultilineComment accepts only the
    // multi-line one, so a single-line comment number tells the two apart.
    const Question questions[] = {
        {"IsComment", &IVxSQLParser::IsComment, [](auto& c) { return std::vector<long>{c.slComment, c.mlComment}; }},
        {"IsWS", &IVxSQLParser::IsWS, [](auto& c) { return std::vector<long>{c.ws}; }},
        {"IsMultilineComment", &IVxSQLParser::IsMultilineComment, [](auto& c) { return std::vector<long>{c.mlComment}; }},
        {"IsIdentifier", &IVxSQLParser::IsIdentifier, [](auto&) { return std::vector<long>{598}; }},
        {"IsQuotedLiteral", &IVxSQLParser::IsQuotedLiteral, [](auto&) { return std::vector<long>{591, 599}; }},
        {"IsStartToken", &IVxSQLParser::IsStartToken, [](auto&) { return std::vector<long>{}; }},
        {"IsStatementSeparator", &IVxSQLParser::IsStatementSeparator, [](auto&) { return std::vector<long>{581, 582}; }},
    };
    // Every dialect's special numbers, their neighbours, pseudo tokens and nonsense.
    std::vector<long> probes = {-110, -100, -1, 0, 1, 4, 580, 581, 582, 583, 590, 591, 592, 597, 598,
                                599, 600, 100000, -2147483647L - 1};
    // Adds each class's whitespace and comment numbers, each with one below and one above, so
    // every class is also probed with the other classes' numbers. For example, a whitespace number
    // of 637 adds 636, 637 and 638. Probes may repeat; a repeated probe is just checked again with
    // the same expectation.
    for (const ParserClass& c : parserClasses())
        for (long t : {c.ws, c.slComment, c.mlComment})
            probes.insert(probes.end(), {t - 1, t, t + 1});
    // One object per class answers every question in turn, so its answers must not depend on
    // earlier calls.
    for (const ParserClass& cls : parserClasses()) {
        ComPtr<IVxSQLParser> parser = createParser(cls);
        for (const Question& q : questions) {
            const std::vector<long> yes = q.yes(cls);
            for (long type : probes) {
                const bool expected = std::find(yes.begin(), yes.end(), type) != yes.end();
                // Calls the method through the member pointer. The streamed text names the class,
                // the method and the probe, so a failure points at a single case.
                EXPECT_EQ(expected ? S_OK : E_UNEXPECTED, (parser.get()->*q.method)(type))
                    << cls.name << " " << q.name << "(" << type << ")";
            }
        }
        EXPECT_EQ(S_OK, parser->IsSpecialToken(nullptr));
        // Starts at 0, so the check below sees that the call wrote VARIANT_TRUE rather than
        // finding a leftover value.
        VARIANT_BOOL remove = 0;
        EXPECT_EQ(S_OK, parser->RemovePrecedingComments(&remove));
        EXPECT_EQ(VARIANT_TRUE, remove);
        EXPECT_EQ(E_INVALIDARG, parser->RemovePrecedingComments(nullptr));
    }
}

// Whitespace numbers are per dialect: 637 is whitespace for the first class but not the fourth,
// and 851 is whitespace for the fourth. 637 is also not a comment for the first class.
TEST(ClassificationTest, DialectsDifferInTheirWhitespaceNumbers)
{
    ComPtr<IVxSQLParser> db26 = createParser(parserClasses()[0]);
    ComPtr<IVxSQLParser> db28 = createParser(parserClasses()[3]);
    EXPECT_EQ(S_OK, db26->IsWS(637));
    EXPECT_EQ(E_UNEXPECTED, db28->IsWS(637));
    EXPECT_EQ(S_OK, db28->IsWS(851));
    EXPECT_EQ(E_UNEXPECTED, db26->IsComment(637));
}

// ---- Configuration ----

std::string writeConfig(const std::string& text)
{
    // The name must be a writable array because mkstemp replaces the trailing XXXXXX in place and
    // creates the file; the changed array is the path returned. The caller removes the file.
    char name[] = "/tmp/host_config_testXXXXXX";
    const int fd = mkstemp(name);
    // The whole text must go out in one write. A short write fails the current test, but the path
    // is still returned.
    EXPECT_EQ(static_cast<ssize_t>(text.size()), write(fd, text.data(), text.size()));
    close(fd);
    return name;
}

// Covers a comment line, a packages section whose second name has surrounding spaces and a CRLF
// ending, a blank line, a functions section that lists two schemas, and a bare functions section
// holding one qualified name and one plain name.
const char* const kConfig =
    "# built-in names\n"
    "[packages]\n"
    "SYSPROC\n"
    "  dbms_Output  \r\n"
    "\n"
    "[functions SYSIBM SYSFUN]\n"
    "abs\n"
    "[functions]\n"
    "MYSCHEMA.Area\n"
    "plain\n";

// Before any file is loaded, every lookup fails. After loading, names match regardless of case. A
// name under the two-schema section matches bare or qualified by either listed schema, but not by
// another (SYSPROC.ABS). A name written qualified (MYSCHEMA.Area) matches bare or with that schema
// only. A bare name in a bare section matches only unqualified (X.PLAIN fails). Package names are
// trimmed when loaded, but lookups are not (" ABS"). There is no prefix matching (ABSX).
TEST(ConfigurationTest, NamesMatchIgnoringCaseAndOptionallyQualified)
{
    ComPtr<IVxSQLParser> parser = createParser(parserClasses()[0]);
    EXPECT_EQ(E_FAIL, parser->IsBuiltinFunction(Wide("ABS"))) << "nothing loaded yet";
    EXPECT_EQ(E_FAIL, parser->IsBuiltinPackage(Wide("SYSPROC")));
    const std::string path = writeConfig(kConfig);
    ASSERT_EQ(S_OK, parser->SetConfigFile(Wide(path.c_str())));
    // The file is gone before the lookups run, so they must answer from what SetConfigFile kept,
    // not by reading the file again.
    std::remove(path.c_str());
    struct Case {
        const char* name;
        bool function, package;
    };
    const Case cases[] = {
        {"ABS", true, false},          {"abs", true, false},         {"SYSIBM.ABS", true, false},
        {"sysfun.Abs", true, false},   {"SYSPROC.ABS", false, false}, {"MYSCHEMA.AREA", true, false},
        {"area", true, false},         {"OTHER.AREA", false, false},  {"PLAIN", true, false},
        {"X.PLAIN", false, false},     {"SYSPROC", false, true},      {"sysproc", false, true},
        {"DBMS_OUTPUT", false, true},  {" ABS", false, false},        {"", false, false},
        {"SYSIBM", false, false},      {"ABSX", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.function ? S_OK : E_FAIL, parser->IsBuiltinFunction(Wide(c.name))) << c.name;
        EXPECT_EQ(c.package ? S_OK : E_FAIL, parser->IsBuiltinPackage(Wide(c.name))) << c.name;
    }
}

// Loads a good file, then runs each failing case. After each one, the earlier names must still
// answer, and NEWFN, which the late-error case lists before its bad line, must not appear. A
// failed load therefore changes nothing.
TEST(ConfigurationTest, FailuresLeaveTheConfigurationLoadedBefore)
{
    ComPtr<IVxSQLParser> parser = createParser(parserClasses()[1]);
    const std::string good = writeConfig(kConfig);
    ASSERT_EQ(S_OK, parser->SetConfigFile(Wide(good.c_str())));
    std::remove(good.c_str());

    struct Case {
        const char* what;
        std::string contents;  // empty: no file is written
        const char* path;
        HRESULT result;
    };
    const HRESULT badFormat = static_cast<HRESULT>(0x8007000B);
    // The first three cases use fixed paths and expect separate codes for a missing file, a path
    // that passes through a regular file, and a directory. The rest write their contents to a
    // temporary file and expect the shared format error.
    const Case cases[] = {
        {"missing file", "", "/nonexistent/config.txt", static_cast<HRESULT>(0x80070002)},
        {"missing directory", "", "/etc/hostname/config.txt", static_cast<HRESULT>(0x80070003)},
        {"directory", "", "/tmp", static_cast<HRESULT>(0x80070005)},
        {"name outside a section", "ABS\n", nullptr, badFormat},
        {"unknown section", "[procedures]\nX\n", nullptr, badFormat},
        {"unclosed section", "[functions\nX\n", nullptr, badFormat},
        {"bad schema", "[functions SYS.IBM]\nX\n", nullptr, badFormat},
        {"two names on a line", "[functions]\nABS SIGN\n", nullptr, badFormat},
        {"empty part", "[functions]\nSYSIBM.\n", nullptr, badFormat},
        {"three parts", "[functions]\nA.B.C\n", nullptr, badFormat},
        {"late error", "[functions]\nNEWFN\n[functions]\n(\n", nullptr, badFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null path means the case's contents go into a fresh temporary file, which is removed
        // after the call.
        const std::string path = c.path ? c.path : writeConfig(c.contents);
        EXPECT_EQ(c.result, parser->SetConfigFile(Wide(path.c_str())));
        if (!c.path)
            std::remove(path.c_str());
        EXPECT_EQ(S_OK, parser->IsBuiltinFunction(Wide("SYSFUN.ABS")));
        EXPECT_EQ(E_FAIL, parser->IsBuiltinFunction(Wide("NEWFN"))) << "nothing half-loaded";
        EXPECT_EQ(S_OK, parser->IsBuiltinPackage(Wide("SYSPROC")));
    }
    // Skipped for root, which can open a file even when its permission bits are all zero.
    if (geteuid() != 0) {
        const std::string locked = writeConfig(kConfig);
        chmod(locked.c_str(), 0);
        EXPECT_EQ(static_cast<HRESULT>(0x80070005), parser->SetConfigFile(Wide(locked.c_str())));
        std::remove(locked.c_str());
    }

    // An empty file is a valid, empty configuration.
    const std::string empty = writeConfig("# nothing\n");
    // Loading succeeds and replaces the earlier names rather than merging with them, so ABS is no
    // longer found.
    EXPECT_EQ(S_OK, parser->SetConfigFile(Wide(empty.c_str())));
    std::remove(empty.c_str());
    EXPECT_EQ(E_FAIL, parser->IsBuiltinFunction(Wide("ABS")));
}

TEST(ConfigurationTest, NullArgumentsAreRefused)
{
    ComPtr<IVxSQLParser> parser = createParser(parserClasses()[2]);
    // A null path gets E_INVALIDARG, while the three name and separator calls get E_POINTER.
    EXPECT_EQ(E_INVALIDARG, parser->SetConfigFile(nullptr));
    EXPECT_EQ(E_POINTER, parser->IsBuiltinFunction(nullptr));
    EXPECT_EQ(E_POINTER, parser->IsBuiltinPackage(nullptr));
    EXPECT_EQ(E_POINTER, parser->SetBatchSeparator(nullptr));
}

// Loads each configuration shipped in CONFIG_DIR into its matching class. Common functions must
// match bare and under SYSIBM or SYSFUN, other schemas and keywords must fail, SYSFUN must be a
// package, and ENCRYPT must be present only for the later two.
TEST(ConfigurationTest, ShippedConfigurationsListTheirDialectsFunctions)
{
    struct Case {
        const char* file;
        // A reference into the list that parserClasses() returns, so the table holds no copies.
        const ParserClass& cls;
        bool hasEncrypt;  // a function of 7.2 and later
    };
    const auto& c = parserClasses();
    const Case cases[] = {
        {"db26.conf", c[0], false}, {"db271.conf", c[1], false}, {"db272.conf", c[2], true}, {"db28.conf", c[3], true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        ComPtr<IVxSQLParser> parser = createParser(k.cls);
        const std::string path = std::string(CONFIG_DIR) + "/" + k.file;
        ASSERT_EQ(S_OK, parser->SetConfigFile(Wide(path.c_str())));
        for (const char* name : {"ABS", "sysibm.coalesce", "SYSFUN.SUBSTR", "COUNT_BIG", "SQLCACHE_SNAPSHOT"})
            EXPECT_EQ(S_OK, parser->IsBuiltinFunction(Wide(name))) << name;
        EXPECT_EQ(E_FAIL, parser->IsBuiltinFunction(Wide("MYSCHEMA.ABS")));
        EXPECT_EQ(E_FAIL, parser->IsBuiltinFunction(Wide("SELECT")));
        EXPECT_EQ(k.hasEncrypt ? S_OK : E_FAIL, parser->IsBuiltinFunction(Wide("ENCRYPT")));
        EXPECT_EQ(S_OK, parser->IsBuiltinPackage(Wide("SYSFUN")));
    }
}

}  // namespace
