#!/usr/bin/env python3
"""Which breakdown ids and which suggestion texts each dialect's grammar can deliver,
read from the grammars the build joined, compared with what each dialect must deliver.

    grammar_counts_test.py GENERATED_DIR DB2PARSER_SOURCE_DIR

A later grammar inherits every rule of the one before it and replaces those it
redefines; a rule counts when the statement loop can reach it.  Its actions name the
ids (db2::bd::...) and suggestion groups (db2::sg::...) it delivers, directly or
through the helpers of the parser frame they call.  The lexer fires the ids of its
comments (db2::k...Event) and counts with them.

The figures each dialect must reach are listed below with the ids and texts that make
them.  Where the grammar does not reach them yet, the difference must be one of the
known gaps listed with their reasons: a gap that is not listed fails, an id or text the
grammar delivers beyond the list fails, and a known gap that has closed is reported, so
that its line can go.
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake"))
from grammar_text import grammar_tokens, skip_block  # noqa: E402

DIALECTS = ["6", "7.1", "7.2", "8"]
GRAMMARS = {"6": "DB26CPPParser.g", "7.1": "DB271CPPParser.g", "7.2": "DB272CPPParser.g",
            "8": "DB28CPPParser.g"}
LEXERS = {"6": "6/Parser/DB26CPPLexer.g", "7.1": "71/Parser/DB271CPPLexer.g",
          "7.2": "72/Parser/DB272CPPLexer.g", "8": "8/Parser/DB28CPPLexer.g"}

# ---- What each dialect must deliver ----

IDS_6 = {
    2, 14, 15, 25, 29, 30, 32, 33, 35, 42, 344, 49, 346, 347, 57, 54, 55, 56, 58, 61, 63, 73,
    74, 76, 77, 80, 87, 88, 95, 101, 103, 108, 109, 112, 114, 115, 116, 118, 119, 235, 236,
    218, 129, 132, 138, 140, 148, 149, 157, 158, 159, 161, 168, 169, 172, 173, 178, 180, 184,
    185, 186, 187, 188, 189, 191, 193, 194, 195, 198, 203, 204, 206, 207, 211, 214, 219, 221,
    230, 241, 249, 260, 262, 271, 272, 276, 277, 278, 279, 281, 282, 283, 286, 288, 289, 295,
    297, 299, 301, 304, 305, 309, 314, 328, 332, 333, 339,
    342, 343,  # the lexer's comments
}
IDS_71 = IDS_6 | {79, 86, 111, 128, 160, 167, 259, 263, 275, 293}
IDS_72 = (IDS_71 | {24, 102, 179, 294, 310}) - {86, 309}
IDS_8 = IDS_72 | {5, 7, 13, 19, 36, 69, 209, 298}
EXPECTED_IDS = {"6": IDS_6, "7.1": IDS_71, "7.2": IDS_72, "8": IDS_8}

TEXTS_6 = {
    "all ", "as ", "asc ", "by ", "current ", "default ", "delete ", "desc ", "distinct ",
    "except ", "fetch ", "fetch", "first ", "for ", "from ", "group ", "having ", "insert ",
    "intersect ", "into ", "null ", "of ", "only ", "optimize ", "order ", "read ", "row ",
    "rows ", "select ", "set ", "union ", "update ", "values ", "where ", "with ",
    "( ", ") ", "* ", ", ", "= ",
    "<columnExpr> ", "<columnList> ", "<columnName> ", "<condition> ", "<correlationName> ",
    "<cursorName> ", "<expression> ", "<fullselect> ", "<groupBy> ", "<integer> ",
    "<renameColumn> ", "<sortKey> ", "<table> ", "<tableExpr> ", "<tableName> ", "<view> ",
}
TEXTS_71 = TEXTS_6 | {"<attribute> ", ".."}
TEXTS_72 = TEXTS_71 | {"rr ", "rs ", "cs ", "ur "}
TEXTS_8 = TEXTS_72 | {"tablesample", "bernoulli", "system", "repeatable", "<nickname> ",
                      "<tableDesignator> "}
EXPECTED_TEXTS = {"6": TEXTS_6, "7.1": TEXTS_71, "7.2": TEXTS_72, "8": TEXTS_8}

FIGURES = {"6": (108, 56), "7.1": (118, 58), "7.2": (121, 62), "8": (129, 68)}

# ---- What the grammars do not deliver yet, and why ----

KNOWN_MISSING_IDS = {
    # id: (first dialect, last dialect or None, reason)
}
KNOWN_MISSING_TEXTS = {
}


# Ids a dialect must not fire although the version before it did.
DROPPED_IDS = {
    86: "from 7.2 on CREATE METHOD names no statement kind of its own",
    309: "from 7.2 on a SET assignment names no statement kind of its own",
}


def applies(entry, dialect):
    first, last, _ = entry
    order = DIALECTS.index
    return order(first) <= order(dialect) and (last is None or order(dialect) <= order(last))


# ---- Reading the grammars ----

def tokens_of(text):
    """Identifiers, strings, actions ({...}), arguments ([...]) and single characters."""
    return [(kind, token) for kind, token, _ in grammar_tokens(text)]


def rules_of(path):
    """The rules a grammar file defines: name -> (rule names it mentions, action texts)."""
    with open(path, encoding="utf-8") as f:
        toks = tokens_of(f.read())
    i = 0
    # Everything up to the class line and its options and members.
    while not (toks[i] == ("id", "class")):
        i += 1
    while toks[i] != ("punct", ";"):
        i += 1
    i += 1
    rules = {}
    while i < len(toks):
        kind, text = toks[i]
        if kind == "action":
            i += 1
            continue
        if kind == "id" and text in ("options", "tokens") and toks[i + 1][0] == "action":
            i += 2
            continue
        assert kind == "id", f"{path}: a rule expected at {toks[i]}"
        name = text
        i += 1
        body = []
        while toks[i] != ("punct", ":"):     # arguments, returns, options, init action
            body.append(toks[i])
            i += 1
        i += 1
        depth = 0
        while not (toks[i] == ("punct", ";") and depth == 0):
            if toks[i] == ("punct", "("):
                depth += 1
            elif toks[i] == ("punct", ")"):
                depth -= 1
            body.append(toks[i])
            i += 1
        i += 1
        while i < len(toks) and toks[i] == ("id", "exception"):
            i += 1
            while i < len(toks) and toks[i][0] in ("arg", "action") or \
                    (i < len(toks) and toks[i] == ("id", "catch")):
                body.append(toks[i])
                i += 1
        rules[name] = body
    return rules


def frame_helpers(common):
    """What each function of the parser frame delivers: name -> (groups, ids, calls)."""
    helpers = {}
    for file in ("ParserFrame.hpp", "ParserFrame.cpp", "ParserFrameQueries.cpp",
                 "ParserFrameStatements.cpp"):
        path = os.path.join(common, file)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for m in re.finditer(r"\b(\w+)\s*\([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*\)\s*(?:const\s*)?(?:override\s*)?\{", text):
            body = text[m.end() - 1:skip_block(text, m.end() - 1)]
            entry = helpers.setdefault(m.group(1), (set(), set(), set()))
            entry[0].update(re.findall(r"sg::(\w+)", body))
            entry[1].update(re.findall(r"bd::(\w+)", body))
            entry[2].update(re.findall(r"\b(\w+)\s*\(", body))
    # Each helper delivers what the helpers it calls deliver.
    changed = True
    while changed:
        changed = False
        for name, (groups, ids, calls) in helpers.items():
            for call in calls:
                if call in helpers and call != name:
                    before = len(groups) + len(ids)
                    groups |= helpers[call][0]
                    ids |= helpers[call][1]
                    changed |= len(groups) + len(ids) != before
    return helpers


def read_lists(common):
    ids = {}
    with open(os.path.join(common, "breakdown.list"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*(\d+)\s+(\w+)", line)
            if m:
                ids[m.group(2)] = int(m.group(1))
    groups = {}
    with open(os.path.join(common, "suggestions.list"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*([A-Za-z]\w*)\s+(\".*)$", line)
            if m:
                groups[m.group(1)] = re.findall(r'"([^"]*)"', m.group(2))
    return ids, groups


def delivered(rules, helpers, id_numbers, group_texts):
    """The ids and texts of the rules the statement loop reaches."""
    reached, todo = set(), ["script"]
    ids, texts = set(), set()
    while todo:
        name = todo.pop()
        if name in reached:
            continue
        reached.add(name)
        for kind, text in rules[name]:
            if kind == "id" and text in rules:
                todo.append(text)
            if kind in ("action", "arg"):
                groups = set(re.findall(r"sg::(\w+)", text))
                names = set(re.findall(r"bd::(\w+)", text))
                for call in re.findall(r"\b(\w+)\s*\(", text):
                    if call in helpers:
                        groups |= helpers[call][0]
                        names |= helpers[call][1]
                for group in groups:
                    texts.update(group_texts[group])
                ids.update(id_numbers[n] for n in names)
    return ids, texts


def lexer_events(source, common):
    """The ids each dialect's lexer fires: its own grammar's and those it inherits."""
    with open(os.path.join(common, "LexerFrame.hpp"), encoding="utf-8") as f:
        numbers = {name: int(value) for name, value in re.findall(r"\b(k\w+Event)\s*=\s*(\d+)", f.read())}
    fired, events = set(), {}
    for dialect in DIALECTS:
        with open(os.path.join(source, LEXERS[dialect]), encoding="utf-8") as f:
            fired |= {numbers[name] for name in re.findall(r"fireBreakdownEvent\(\s*db2::(k\w+Event)", f.read())}
        events[dialect] = set(fired)
    return events


def main():
    generated, source = sys.argv[1], sys.argv[2]
    common = os.path.join(source, "Common")
    id_numbers, group_texts = read_lists(common)
    helpers = frame_helpers(common)
    lexed = lexer_events(source, common)
    rules = {}
    failed = 0
    for dialect in DIALECTS:
        rules = dict(rules)
        rules.update(rules_of(os.path.join(generated, GRAMMARS[dialect])))
        ids, texts = delivered(rules, helpers, id_numbers, group_texts)
        ids |= lexed[dialect]
        want_ids, want_texts = EXPECTED_IDS[dialect], EXPECTED_TEXTS[dialect]
        figure_ids, figure_texts = FIGURES[dialect]
        assert len(want_ids) == figure_ids and len(want_texts) == figure_texts, dialect

        known_ids = {i for i, e in KNOWN_MISSING_IDS.items() if applies(e, dialect)}
        known_texts = {t for t, e in KNOWN_MISSING_TEXTS.items() if applies(e, dialect)}
        missing_ids, extra_ids = want_ids - ids, ids - want_ids
        missing_texts, extra_texts = want_texts - texts, texts - want_texts
        print(f"{dialect}: {len(ids)} of {figure_ids} breakdown ids, "
              f"{len(texts)} of {figure_texts} suggestion texts")
        for i in sorted(missing_ids & known_ids):
            print(f"  known gap: id {i}: {KNOWN_MISSING_IDS[i][2]}")
        for t in sorted(missing_texts & known_texts):
            print(f"  known gap: text {t!r}: {KNOWN_MISSING_TEXTS[t][2]}")
        for i in sorted(known_ids - missing_ids):
            print(f"  closed: id {i} is delivered now; its known gap can go")
        for t in sorted(known_texts - missing_texts):
            print(f"  closed: text {t!r} is delivered now; its known gap can go")
        problems = [f"id {i} is not delivered" for i in sorted(missing_ids - known_ids)]
        problems += [f"id {i} is delivered but is not this dialect's"
                     + (f" ({DROPPED_IDS[i]})" if i in DROPPED_IDS else "") for i in sorted(extra_ids)]
        problems += [f"text {t!r} is not delivered" for t in sorted(missing_texts - known_texts)]
        problems += [f"text {t!r} is delivered but is not this dialect's" for t in sorted(extra_texts)]
        for problem in problems:
            print(f"  FAIL: {problem}")
        failed += 1 if problems else 0
    print(f"{len(DIALECTS) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
