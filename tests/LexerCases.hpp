#pragma once
// Table-driven lexer checks shared by the lexer test files.  A case is a script and the
// events the lexer produces for it, in the notation of RecordingHub: NAME'text' per
// token (with @line:column when positions are asked for), `invalid line:column c` per
// reported character, B342/B343 per comment.

#include "RecordingHub.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct LexCase {
    std::string input;
    std::vector<std::string> expected;
};

// Every event of lexing `script`.  Without positions the final EOF token, which every
// run ends with, is checked and left out so that the tables show only what matters.
inline std::vector<std::string> lexed(const db2::Dialect& dialect, const std::string& script,
                                      const std::string& separator = "", bool withPositions = false)
{
    std::vector<std::string> events = lexEvents(dialect, script, separator, withPositions);
    if (!withPositions) {
        EXPECT_FALSE(events.empty());
        if (!events.empty()) {
            EXPECT_EQ(events.back(), "EOF''");
            events.pop_back();
        }
    }
    return events;
}

inline void expectCases(const db2::Dialect& dialect, const std::vector<LexCase>& cases,
                        const std::string& separator = "", bool withPositions = false)
{
    for (const LexCase& c : cases) {
        SCOPED_TRACE("dialect " + std::string(dialect.version) + ", separator '" + separator + "', input '" +
                     c.input + "'");
        const std::vector<std::string> actual = lexed(dialect, c.input, separator, withPositions);
        EXPECT_EQ(actual, c.expected) << "actual:\n" << joinEvents(actual);
    }
}

inline void expectCasesInAllDialects(const std::vector<LexCase>& cases, const std::string& separator = "",
                                     bool withPositions = false)
{
    for (const db2::Dialect* dialect : allDialects())
        expectCases(*dialect, cases, separator, withPositions);
}
