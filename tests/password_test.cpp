// Passwords never appear in an error message or a statement name: each statement of
// cases/passwords.sql, parsed alone in every dialect, through the parse's own errors,
// the statement splitter's names and the language server's diagnostics and outline.
// The tokens themselves still reach the host.

#include "DocumentAnalysis.hpp"
#include "RecordingHub.hpp"
#include "StatementSplitter.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string name;
    std::string script;
};

// The file's statements, each after its "-- case NN" line.
std::vector<Case> passwordCases()
{
    std::ifstream file(DB2_CASES_DIR "/passwords.sql");
    std::vector<Case> cases;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("-- case ", 0) == 0)
            cases.push_back({line.substr(3), ""});
        else if (!cases.empty())
            cases.back().script += line + "\n";
    }
    return cases;
}

// Every word that stands where a password stands in the file: "Secret" and a number,
// the numbers 123456xx, and the second half of a password cut by a comment.
const std::regex kPassword("Secret[0-9]+|123456[0-9]+|ret74");

TEST(Passwords, NoMessageOrNameRepeatsOne)
{
    const std::vector<Case> cases = passwordCases();
    ASSERT_EQ(cases.size(), 52u);
    for (const db2::Dialect* dialect : allDialects()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " in dialect " + dialect->version);
            SCOPED_TRACE(c.script);

            RecordingHub hub(*dialect);
            std::istringstream input(c.script);
            dialect->parse(input, hub, "");
            std::string delivered;
            for (const antlr::RefToken& token : hub.tokens)
                delivered += token->getText();
            for (std::sregex_iterator word(c.script.begin(), c.script.end(), kPassword), end; word != end; ++word)
                EXPECT_NE(delivered.find(word->str()), std::string::npos) << word->str() << " reaches the host";
            for (const std::string& event : hub.events)
                if (event.rfind("error", 0) == 0)
                    EXPECT_FALSE(std::regex_search(event, kPassword)) << event;

            db2tool::StatementSplitter splitter(*dialect);
            std::istringstream again(c.script);
            dialect->parse(again, splitter, "");
            for (const db2tool::Statement& s : splitter.statements()) {
                const std::string name = db2tool::statementName(s);
                EXPECT_FALSE(std::regex_search(name, kPassword)) << name;
                const std::string whole = db2tool::shownText(c.script, s, s.startOffset, s.endOffset);
                EXPECT_FALSE(std::regex_search(whole, kPassword)) << whole;
            }

            db2lsp::Settings settings;
            settings.dialect = dialect->version;
            const std::atomic<bool> cancel{false};
            db2lsp::Analysis analysis;
            ASSERT_TRUE(db2lsp::analyze(c.script, settings, cancel, analysis));
            for (const db2lsp::Diagnostic& d : analysis.diagnostics)
                EXPECT_FALSE(std::regex_search(d.message, kPassword)) << d.message;
            for (const db2lsp::StatementInfo& s : analysis.statements) {
                EXPECT_FALSE(std::regex_search(s.kind, kPassword)) << s.kind;
                EXPECT_FALSE(std::regex_search(s.firstLine, kPassword)) << s.firstLine;
            }
        }
    }
}

}  // namespace
