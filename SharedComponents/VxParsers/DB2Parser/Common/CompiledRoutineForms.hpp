#pragma once
// The kinds of function CREATE FUNCTION accepts in 11.5 (RoutineForms.hpp has those of
// the versions before).  Bits beyond version 8's: 36 a compiled body (BEGIN, not
// atomic), which alone may change data in a scalar function; 37 AGGREGATE WITH, the
// interface of a user-defined aggregate, which names its routines and has no body.

#include "RoutineForms.hpp"

namespace db2 {

inline constexpr FunctionForm version115FunctionForms[] = {
    //432109876543210987654321098765432109876543210
    {"sql scalar, table or row", "00000??0?1?0???1??00000???0?000000?00?0? ????"},
    {"sql table", "00010??0?1?0???1??00000???0?000000?0010? ????"},
    {"sql compiled", "000?0??011?0???1??00000???0?000000?00?0? ????"},
    {"source or template", "000000?0?1000000000000000000000000?10001 1???"},
    {"source or template", "000000?0?10000000000000?000?000000?10001 1???"},
    {"OLE DB", "000000?0?10000000?00000?0?0?001111?00100 ?1??"},
    {"external table", "???0???0?10?00?00??11???1???0101?1?0?100 ??1?"},
    {"external scalar", "???0???0?1???0?000??????1????101?1?000?1 ???1"},
    {"aggregate interface", "000????1010000?0?00??00?????000000?000?1 ????"},
};

inline bool checkVersion115FunctionForms(const ClauseSet& bs)
{
    static const std::string text = functionFormsText(
        "fail == 0 && (", "//432109876543210987654321098765432109876543210", version115FunctionForms) + ")";
    const int fail = bs.test(42) && bs.test(44) ? 1 : 0;
    if (fail == 0 && matchesFunctionForm(bs, version115FunctionForms))
        return true;
    throw antlr::SemanticException(text);
}

}  // namespace db2
