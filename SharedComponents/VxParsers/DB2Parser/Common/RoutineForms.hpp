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

// Version 7.1 adds SQL functions (a RETURN body; LANGUAGE SQL may be left out) and
// options of its own.  Bits: 28 LANGUAGE SQL, 29 RETURN body, 30 CONTAINS SQL or READS
// SQL DATA (each also sets 20, the one access clause), 31 RETURNS ROW, 32 STATIC
// DISPATCH, 33 TRANSFORM GROUP, 34 PREDICATES, 35 a result declared (RETURNS with a
// type, TABLE or ROW; a second one fails).  36 to 38 are free.
inline constexpr FunctionForm version71FunctionForms[] = {
    //876543210987654321098765432109876543210
    {"sql scalar, table or row", "???1?0???1??00000???0?000000?00?0? ????"},
    {"source or template", "???1000000000000000000000000?10001 1???"},
    {"OLE DB", "???10000000?00000?0?0?001111?00100 ?1??"},
    {"external table", "???10?00?00??11???1???0101?1?0?100 ??1?"},
    {"external scalar", "???1???0?000??????1????101?1?000?1 ???1"},
};

// Version 7.2 lets a template (or a sourced function) state DETERMINISTIC and EXTERNAL
// ACTION, as federated templates do.
inline constexpr FunctionForm version72FunctionForms[] = {
    //876543210987654321098765432109876543210
    {"sql scalar, table or row", "???1?0???1??00000???0?000000?00?0? ????"},
    {"source or template", "???1000000000000000000000000?10001 1???"},
    {"source or template", "???10000000000000?000?000000?10001 1???"},
    {"OLE DB", "???10000000?00000?0?0?001111?00100 ?1??"},
    {"external table", "???10?00?00??11???1???0101?1?0?100 ??1?"},
    {"external scalar", "???1???0?000??????1????101?1?000?1 ???1"},
};

// Version 8 bits: 39 INHERIT SPECIAL REGISTERS, 40 PARAMETER STYLE SQL (also sets 15),
// 41 MODIFIES SQL DATA (also sets 20 and 30), 42 NOT FENCED (also sets 18), 43
// THREADSAFE or NOT THREADSAFE, 44 NOT THREADSAFE.  Only external functions take them,
// but SQL functions inherit registers too, and an SQL table function may change data.
inline constexpr FunctionForm version8FunctionForms[] = {
    //432109876543210987654321098765432109876543210
    {"sql scalar, table or row", "00000????1?0???1??00000???0?000000?00?0? ????"},
    {"sql table", "00010????1?0???1??00000???0?000000?0010? ????"},
    {"source or template", "000000???1000000000000000000000000?10001 1???"},
    {"source or template", "000000???10000000000000?000?000000?10001 1???"},
    {"OLE DB", "000000???10000000?00000?0?0?001111?00100 ?1??"},
    {"external table", "???0?????10?00?00??11???1???0101?1?0?100 ??1?"},
    {"external scalar", "???0?????1???0?000??????1????101?1?000?1 ???1"},
};

// The check as the grammar states it, which is what a failure reports.
template <std::size_t N>
std::string functionFormsText(const char* prefix, const char* ruler, const FunctionForm (&forms)[N])
{
    std::string s = prefix;
    s += "\n";
    s += ruler;
    s += "\n";
    bool first = true;
    for (const FunctionForm& form : forms) {
        s += first ? "  " : "||";
        s += "bs.check(\"";
        s += form.pattern;
        s += "\") // ";
        s += form.kind;
        s += "\n";
        first = false;
    }
    return s;
}

inline const std::string& functionFormsCheckText()
{
    static const std::string text = functionFormsText("", "//7654321098765432109876543210", functionForms);
    return text;
}

template <std::size_t N>
bool matchesFunctionForm(const ClauseSet& bs, const FunctionForm (&forms)[N])
{
    for (const FunctionForm& form : forms)
        if (bs.check(form.pattern))
            return true;
    return false;
}

// Holds when the clauses form one of FORMS and nothing excludes them; otherwise fails the
// statement with TEXT, the check as the statement's message spells it.
template <std::size_t N>
bool requireFunctionForm(const ClauseSet& bs, const FunctionForm (&forms)[N], const std::string& text,
                         bool excluded = false)
{
    if (!excluded && matchesFunctionForm(bs, forms))
        return true;
    throw antlr::SemanticException(text);
}

inline bool checkFunctionForms(const ClauseSet& bs)
{
    return requireFunctionForm(bs, functionForms, functionFormsCheckText());
}

inline constexpr const char* version7FormsRuler = "//876543210987654321098765432109876543210";

inline bool checkVersion71FunctionForms(const ClauseSet& bs)
{
    static const std::string text = functionFormsText("", version7FormsRuler, version71FunctionForms);
    return requireFunctionForm(bs, version71FunctionForms, text);
}

inline bool checkVersion72FunctionForms(const ClauseSet& bs)
{
    static const std::string text = functionFormsText("", version7FormsRuler, version72FunctionForms);
    return requireFunctionForm(bs, version72FunctionForms, text);
}

// From version 8 on a routine that runs unfenced must be thread-safe: NOT FENCED after
// NOT THREADSAFE fails the form check (the other order fails at NOT THREADSAFE itself),
// and the check's text says so first.
inline bool unfencedButNotThreadsafe(const ClauseSet& bs)
{
    return bs.test(42) && bs.test(44);
}

template <std::size_t N>
std::string threadsafeFunctionFormsText(const FunctionForm (&forms)[N])
{
    return functionFormsText("fail == 0 && (", "//432109876543210987654321098765432109876543210", forms) + ")";
}

inline bool checkVersion8FunctionForms(const ClauseSet& bs)
{
    static const std::string text = threadsafeFunctionFormsText(version8FunctionForms);
    return requireFunctionForm(bs, version8FunctionForms, text, unfencedButNotThreadsafe(bs));
}

// The bits of a later version's parameter list, as version 6 sets them: 0 and 1 a
// list was given; 2 at most one parameter and no locator; 3 no AS LOCATOR parameter.
inline bool setFunctionBitsetAsLocator(ClauseSet& bs)
{
    return bs.reset() && bs.set(0) && bs.set(1);
}

inline bool setFunctionBitsetNoAsLocator(ClauseSet& bs, bool moreThanOne)
{
    return bs.reset() && bs.set(0) && bs.set(1) && (moreThanOne || bs.set(2)) && bs.set(3);
}

}  // namespace db2
