#!/usr/bin/env python3
"""Generate every dialect's token vocabulary from vocabulary.list.

Writes into OUTDIR:
  DB26TokenTypes.txt ... DB2115TokenTypes.txt vocabularies for the ANTLR tool (importVocab)
  Vocabulary.hpp / Vocabulary.cpp              the names tables and counts for C++, and
                                               constants for the types all dialects share
  Keywords.hpp                                 a constant for every keyword of every
                                               dialect (kw::SELECT)
"""
import re
import sys

from listfile import entries, generated

DIALECTS = ["DB26", "DB271", "DB272", "DB28", "DB2115"]
SHARED_END = 630  # types below this number are the same in every dialect


def read_blocks(path):
    blocks = []
    for lineno, line in entries(path):
        if line.startswith("block "):
            parts = line.split()
            blocks.append({"name": parts[1], "first": int(parts[2]),
                           "dialects": parts[3:] or DIALECTS, "entries": [], "line": lineno})
            continue
        if not blocks:
            sys.exit(f"{path}:{lineno}: entry before the first block")
        for entry in re.findall(r'"[^"]+"|\S+', line):
            blocks[-1]["entries"].append(entry)
    return blocks


def build(blocks):
    tables = {}
    for dialect in DIALECTS:
        names = ["<0>", "EOF", "<2>", "NULL_TREE_LOOKAHEAD"]
        for block in blocks:
            if dialect not in block["dialects"]:
                continue
            if block["first"] != len(names):
                sys.exit(f"vocabulary.list:{block['line']}: block {block['name']} of {dialect} "
                         f"starts at {block['first']} but the previous one ends at {len(names) - 1}")
            names.extend(block["entries"])
        if len(set(names)) != len(names):
            sys.exit(f"{dialect}: a name occurs twice")
        tables[dialect] = names
    shared = tables[DIALECTS[0]][:SHARED_END]
    for dialect in DIALECTS[1:]:
        if tables[dialect][:SHARED_END] != shared:
            sys.exit(f"{dialect}: types below {SHARED_END} differ from {DIALECTS[0]}")
        previous = tables[DIALECTS[DIALECTS.index(dialect) - 1]]
        missing = {n for n in previous if n.startswith('"')} - set(tables[dialect])
        if missing:
            sys.exit(f"{dialect} drops keywords of the dialect before it: {sorted(missing)}")
    return tables


def write_antlr_vocab(outdir, dialect, names):
    with generated(f"{outdir}/{dialect}TokenTypes.txt", "gen_vocabulary.py", "vocabulary.list",
                   editable_note=False) as out:
        out.write(f"{dialect}\n")
        for number, name in enumerate(names):
            if number >= 4:
                out.write(f"{name}={number}\n")


def per_dialect_externs(type_name):
    """The end of a header: a declaration of the table each dialect has of TYPE_NAME."""
    return "".join(f"extern const {type_name} {d.lower()}{type_name};\n" for d in DIALECTS) + \
        "\n}  // namespace db2\n"


def c_string(name):
    return '"' + name.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_cpp(outdir, tables):
    shared = tables[DIALECTS[0]][:SHARED_END]
    with generated(f"{outdir}/Vocabulary.hpp", "gen_vocabulary.py", "vocabulary.list") as out:
        out.write("#pragma once\n\nnamespace db2 {\n\n")
        out.write("// Token types that every dialect numbers alike (types below 630).\n")
        out.write("namespace tok {\nenum : int {\n    EOF_ = 1,\n")
        for number, name in enumerate(shared):
            if number >= 4 and not name.startswith('"'):
                out.write(f"    {name} = {number},\n")
        out.write("};\n}  // namespace tok\n\n")
        out.write("struct Vocabulary {\n"
                  "    const char* const* tokenNames;  // indexed by type, null-terminated\n"
                  "    int numTokens;                  // 0 up to the highest type\n"
                  "    int keywordCount;\n"
                  "};\n\n")
        out.write(per_dialect_externs("Vocabulary"))
    with generated(f"{outdir}/Vocabulary.cpp", "gen_vocabulary.py", "vocabulary.list") as out:
        out.write('#include "Vocabulary.hpp"\n\nnamespace db2 {\nnamespace {\n')
        for dialect in DIALECTS:
            out.write(f"\nconst char* const {dialect.lower()}Names[] = {{\n")
            for name in tables[dialect]:
                out.write(f"    {c_string(name)},\n")
            out.write("    nullptr,\n};\n")
        out.write("\n}  // namespace\n\n")
        for dialect in DIALECTS:
            names = tables[dialect]
            keywords = sum(1 for n in names if n.startswith('"'))
            out.write(f"const Vocabulary {dialect.lower()}Vocabulary = "
                      f"{{{dialect.lower()}Names, {len(names)}, {keywords}}};\n")
        out.write("\n}  // namespace db2\n")


# Macros of the C library and of the Windows headers that a keyword's name would collide
# with; their constants carry a trailing underscore, as tok::EOF_ does.
MACRO_NAMES = {
    "NULL", "EOF", "DELETE", "IN", "OUT", "ERROR", "CONST", "TEXT", "INFINITE", "IGNORE",
    "OPTIONAL", "ABSOLUTE", "RELATIVE", "DOMAIN", "OVERFLOW", "UNDERFLOW", "FAR", "NEAR",
    "PASCAL", "CALLBACK", "TRANSPARENT", "OPAQUE", "MIN", "MAX", "TRUE", "FALSE",
    "INTERFACE", "VOID", "SHORT", "CHAR", "LONG", "DOUBLE", "FLOAT", "INT", "BOOLEAN",
    "LC_TIME",
}


def keyword_constants(tables):
    """Every keyword's constant name and type; a keyword keeps its number in every
    dialect that has it, so one constant serves them all."""
    numbers = {}
    for dialect in DIALECTS:
        for number, name in enumerate(tables[dialect]):
            if name.startswith('"'):
                text = name[1:-1]
                if numbers.setdefault(text, number) != number:
                    sys.exit(f"keyword {name} has two numbers")
    constants = {}
    for text, number in numbers.items():
        ident = re.sub(r"[^A-Za-z0-9_]", "_", text).upper()
        if ident in MACRO_NAMES:
            ident += "_"
        if ident in constants:
            sys.exit(f"keywords {text} and {constants[ident][0]} share the constant {ident}")
        constants[ident] = (text, number)
    return constants


def write_keywords(outdir, tables):
    constants = keyword_constants(tables)
    first_dialect = {}
    for dialect in reversed(DIALECTS):
        for name in tables[dialect]:
            if name.startswith('"'):
                first_dialect[name[1:-1]] = dialect
    with generated(f"{outdir}/Keywords.hpp", "gen_vocabulary.py", "vocabulary.list") as out:
        out.write("#pragma once\n\nnamespace db2 {\n\n")
        out.write("// The type of every keyword.  A keyword has one number in every dialect that\n"
                  "// has it; those a later dialect adds are marked with it.  Names that a macro\n"
                  "// of the C library or of the Windows headers takes end in an underscore.\n")
        out.write("namespace kw {\nenum : int {\n")
        for ident, (text, number) in sorted(constants.items(), key=lambda item: item[1][1]):
            since = first_dialect[text]
            note = "" if since == DIALECTS[0] else f"  // {since} on"
            out.write(f"    {ident} = {number},{note}\n")
        out.write("};\n}  // namespace kw\n\n}  // namespace db2\n")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_vocabulary.py vocabulary.list OUTDIR")
    tables = build(read_blocks(sys.argv[1]))
    for dialect in DIALECTS:
        write_antlr_vocab(sys.argv[2], dialect, tables[dialect])
    write_cpp(sys.argv[2], tables)
    write_keywords(sys.argv[2], tables)


if __name__ == "__main__":
    main()
