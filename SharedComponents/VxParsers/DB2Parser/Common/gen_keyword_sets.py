#!/usr/bin/env python3
"""Generate every dialect's keyword sets from keyword_sets.list and vocabulary.list,
and check the grammar's keyword lists against them.

    gen_keyword_sets.py SETS VOCABULARY OUTDIR [GRAMMAR]

Writes KeywordSets.hpp / KeywordSets.cpp into OUTDIR: for each dialect a bit table per
set of SET_NAMES, indexed by token type; and for each later dialect
DB2nKeywordNames.g, the grammar rules that take the keywords its name set adds.  With GRAMMAR (the joined
version 6 grammar), the keywords of its keywordAsIdentifier and systemIdentifier rules
must be exactly the keywords of the version 6 name set.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_vocabulary import DIALECTS, build, per_dialect_externs, read_blocks  # noqa: E402
from listfile import entries, generated  # noqa: E402

VERSIONS = {"6": "DB26", "7.1": "DB271", "7.2": "DB272", "8": "DB28", "11.5": "DB2115"}
SET_NAMES = ["name", "statementStart", "label", "compoundStatementStart", "keywordStatementStart",
             "sqlControlStart", "sqlStatementStart", "triggeredStatementStart",
             "procedureOptionStart"]


def read_sets(path, tables):
    sets = {d: {name: set() for name in SET_NAMES} for d in DIALECTS}
    current = None
    for lineno, line in entries(path):
        words = re.findall(r'"[^"]+"|\S+', line)
        where = f"{path}:{lineno}"
        if words[0] == "set":
            if words[1] not in SET_NAMES or len(words) < 3:
                sys.exit(f"{where}: a set of {SET_NAMES} and its dialects expected")
            try:
                current = (words[1], [VERSIONS[v] for v in words[2:]])
            except KeyError as e:
                sys.exit(f"{where}: no dialect {e}")
            continue
        if current is None:
            sys.exit(f"{where}: entry before the first set")
        name, dialects = current
        for dialect in dialects:
            names = tables[dialect]
            number = {n: i for i, n in enumerate(names)}
            target = sets[dialect][name]

            def keyword(text):
                if text not in number:
                    sys.exit(f"{where}: {dialect} has no keyword {text}")
                return number[text]

            if words[0] == "range":
                last = len(names) - 1 if words[2] == "end" else keyword(words[2])
                target.update(t for t in range(keyword(words[1]), last + 1)
                              if names[t].startswith('"'))
            elif words[0] == "all":
                target.update(i for i, n in enumerate(names) if n.startswith('"'))
            elif words[0] == "except":
                target.difference_update(keyword(w) for w in words[1:])
            elif words[0] == "token":
                for w in words[1:]:
                    if w not in number:
                        sys.exit(f"{where}: {dialect} has no token type {w}")
                    target.add(number[w])
            elif words[0] == "include":
                target.update(sets[dialect][words[1]])
            else:
                target.update(keyword(w) for w in words)
    return sets


def rule_keywords(grammar, rule):
    text = open(grammar, encoding="utf-8").read()
    match = re.search(rf"^{rule}\s*\n(.*?)^\s*;", text, re.S | re.M)
    if not match:
        sys.exit(f"{grammar}: no rule {rule}")
    body = re.sub(r"//[^\n]*", "", match.group(1))
    return set(re.findall(r'"[^"]+"', body))


def check_grammar(grammar, sets, tables):
    names = tables["DB26"]
    expected = {names[t] for t in sets["DB26"]["name"] if names[t].startswith('"')}
    found = rule_keywords(grammar, "version6KeywordName") | rule_keywords(grammar, "systemIdentifier")
    problems = [f"{grammar}: error: keyword {k} may name an object but no name rule takes it"
                for k in sorted(expected - found)]
    problems += [f"{grammar}: error: a name rule takes {k}, which is not in the name set"
                 for k in sorted(found - expected)]
    if problems:
        sys.exit("\n".join(problems))


RULE_NAMES = {"DB271": "version71KeywordName", "DB272": "version72KeywordName",
              "DB28": "version8KeywordName", "DB2115": "version115KeywordName"}


def write_name_rules(outdir, sets, tables):
    """For each later dialect a grammar piece: the keywords its name set adds to the
    one of the dialect before it, and keywordAsIdentifier taking them too."""
    for index, dialect in enumerate(DIALECTS[1:], 1):
        names = tables[dialect]
        before = sets[DIALECTS[index - 1]]["name"]
        added = [names[t] for t in sorted(sets[dialect]["name"] - before) if names[t].startswith('"')]
        rules = ["version6KeywordName"] + [RULE_NAMES[d] for d in DIALECTS[1:index + 1]]
        with generated(f"{outdir}/{dialect}KeywordNames.g", "gen_keyword_sets.py", "keyword_sets.list") as out:
            out.write("\n// ---- Keywords as names ----\n\n")
            out.write("keywordAsIdentifier\n    : " + "\n    | ".join(rules) + "\n    ;\n\n")
            out.write(f"// The keywords this version adds that may name an object.\n{RULE_NAMES[dialect]}\n    : (\n")
            if not added:
                sys.exit(f"{dialect}: its name set adds no keyword")
            for i in range(0, len(added), 8):
                out.write(("          " if i == 0 else "        | ") + " | ".join(added[i:i + 8]) + "\n")
            out.write("      )\n    ;\n")


def write(outdir, sets, tables):
    with generated(f"{outdir}/KeywordSets.hpp", "gen_keyword_sets.py", "keyword_sets.list") as out:
        out.write("#pragma once\n\n#include <cstdint>\n\nnamespace db2 {\n\n")
        out.write("// A set of token types as a bit table; a type outside the table is not in it.\n"
                  "struct KeywordSet {\n"
                  "    const std::uint64_t* words;\n"
                  "    int size;  // token types 0 to size - 1\n"
                  "    bool contains(int type) const\n"
                  "    {\n"
                  "        return type >= 0 && type < size && ((words[type >> 6] >> (type & 63)) & 1) != 0;\n"
                  "    }\n"
                  "};\n\n"
                  "// Each set as keyword_sets.list describes it; a set a dialect has no entries\n"
                  "// for is empty there.\n"
                  "struct KeywordSets {\n" +
                  "".join(f"    KeywordSet {name};\n" for name in SET_NAMES) +
                  "};\n\n")
        out.write(per_dialect_externs("KeywordSets"))
    with generated(f"{outdir}/KeywordSets.cpp", "gen_keyword_sets.py", "keyword_sets.list") as out:
        out.write('#include "KeywordSets.hpp"\n\nnamespace db2 {\nnamespace {\n')
        for dialect in DIALECTS:
            size = len(tables[dialect])
            for name in SET_NAMES:
                words = [0] * ((size + 63) // 64)
                for t in sets[dialect][name]:
                    words[t >> 6] |= 1 << (t & 63)
                out.write(f"\nconst std::uint64_t {dialect.lower()}_{name}[] = {{\n")
                for i in range(0, len(words), 4):
                    out.write("    " + ", ".join(f"0x{w:016x}u" for w in words[i:i + 4]) + ",\n")
                out.write("};\n")
        out.write("\n}  // namespace\n\n")
        for dialect in DIALECTS:
            size = len(tables[dialect])
            d = dialect.lower()
            out.write(f"const KeywordSets {d}KeywordSets = {{\n" +
                      "".join(f"    {{{d}_{name}, {size}}},\n" for name in SET_NAMES) + "};\n")
        out.write("\n}  // namespace db2\n")


def main(argv):
    if len(argv) not in (4, 5):
        sys.exit(__doc__)
    tables = build(read_blocks(argv[2]))
    sets = read_sets(argv[1], tables)
    if len(argv) == 5:
        check_grammar(argv[4], sets, tables)
    write(argv[3], sets, tables)
    write_name_rules(argv[3], sets, tables)


if __name__ == "__main__":
    main(sys.argv)
