#pragma once
// The kinds of function CREATE FUNCTION accepts, as clause-set patterns over the bits
// its parameter list and options set (the last character stands for bit 0).  A
// function is accepted when its clauses match one of the patterns; the check fails
// with its own text, ruler and patterns included.

#include "ClauseSet.hpp"

#include <antlr/SemanticException.hpp>

#include <string>

namespace db2 {

struct FunctionForm {
    const char* kind;
    const char* pattern;
};

// Bits: 0-1 parameter list, 2 at most one parameter without locator, 3 no locator
// parameter, 5 RETURNS type, 6 CAST FROM or AS LOCATOR on it, 7 RETURNS TABLE, 8 a
// locator column, 9 SOURCE or AS TEMPLATE, 10 SPECIFIC, 11 EXTERNAL, 12 EXTERNAL NAME
// string, 13 LANGUAGE, 14 LANGUAGE OLEDB, 15 PARAMETER STYLE, 16 PARAMETER STYLE JAVA,
// 17 DETERMINISTIC or VARIANT, 18 FENCED, 19 null call, 20 NO SQL, 21 EXTERNAL ACTION,
// 22 SCRATCHPAD, 23 FINAL CALL, 24 ALLOW or DISALLOW PARALLEL, 25 DISALLOW PARALLEL,
// 26 DBINFO, 27 CARDINALITY.  No clause sets bit 4.
inline constexpr FunctionForm functionForms[] = {
    //7654321098765432109876543210
    {"source or template", "00000000000000000?10001 1???"},
    {"OLE DB", "?00000?0?0?001111?00100 ?1??"},
    {"external table", "??11???1???0101?1?0?100 ??1?"},
    {"external scalar", "0??????1????101?1?000?1 ???1"},
};

// The check as the grammar states it, which is what a failure reports.
inline const std::string& functionFormsCheckText()
{
    static const std::string text = [] {
        std::string s = "\n//7654321098765432109876543210\n";
        bool first = true;
        for (const FunctionForm& form : functionForms) {
            s += first ? "  " : "||";
            s += "bs.check(\"";
            s += form.pattern;
            s += "\") // ";
            s += form.kind;
            s += "\n";
            first = false;
        }
        return s;
    }();
    return text;
}

// Holds when the clauses form an accepted kind of function; otherwise fails the
// statement with the check's text.
inline bool checkFunctionForms(const ClauseSet& bs)
{
    for (const FunctionForm& form : functionForms)
        if (bs.check(form.pattern))
            return true;
    throw antlr::SemanticException(functionFormsCheckText());
}

}  // namespace db2
