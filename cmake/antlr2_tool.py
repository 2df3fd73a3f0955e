#!/usr/bin/env python3
"""Runs the ANTLR 2 tool and fails the build on any warning it prints.

A warning of the tool (a nondeterminism, an unreachable alternative) is a decision the
grammar has not made on purpose.  Where an ambiguity is intended, the grammar switches
its warning off at that very block (generateAmbigWarnings = false) and says why in a
comment beside it; this script checks that every such switch has its reason.

    antlr2_tool.py [--script-lexer CLASS] JAVA JAR [tool arguments...] GRAMMAR

With --script-lexer, the generated lexer CLASS derives from db2::ScriptScanner in
place of the runtime's CharScanner (the grammar tool names a base class only for a
grammar that extends no other), and it does not fill the runtime's keyword table in
its constructors: it looks keywords up in a table of its own, built once, and its
tokens take their text from the script instead of from the runtime's copy of it.

The character and token sets of every generated class are db2::FlatBitSet, which
answers membership inline, in place of the runtime's BitSet.
"""

import re
import subprocess
import sys

SWITCH = re.compile(r"generateAmbigWarnings\s*=\s*false")


def unexplained_switches(grammar):
    """Lines that switch ambiguity warnings off with no comment on that line or above."""
    missing = []
    with open(grammar, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        if not SWITCH.search(line) or "//" in line:
            continue
        above = number - 2
        while above >= 0 and not lines[above].strip():
            above -= 1
        if above < 0 or not lines[above].lstrip().startswith("//"):
            missing.append(f"{grammar}:{number}: error: generateAmbigWarnings = false "
                           "without a comment saying why the ambiguity is harmless")
    return missing


RUNTIME_SCANNER = "ANTLR_USE_NAMESPACE(antlr)CharScanner"
TOKEN_TEXT = re.compile(r"^[ \t]*_token->setText\(text\.substr\(_begin, text\.length\(\)-_begin\)\);\n",
                        re.MULTILINE)


def adapt_lexer(outdir, lexer):
    for suffix in ("hpp", "cpp"):
        path = f"{outdir}/{lexer}.{suffix}"
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if RUNTIME_SCANNER not in text:
            print(f"{path}: error: no {RUNTIME_SCANNER} base to replace", file=sys.stderr)
            return 1
        text = text.replace(RUNTIME_SCANNER, "db2::ScriptScanner")
        if suffix == "cpp":
            if "\tinitLiterals();\n" not in text:
                print(f"{path}: error: no initLiterals() call to drop", file=sys.stderr)
                return 1
            text = text.replace("\tinitLiterals();\n", "")
            # The scanner keeps no text of its own: its tokens take theirs from the script.
            text, dropped = TOKEN_TEXT.subn("", text)
            if dropped == 0:
                print(f"{path}: error: no token text copy to drop", file=sys.stderr)
                return 1
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


RUNTIME_SET = "ANTLR_USE_NAMESPACE(antlr)BitSet"
SET_INCLUDE = "#include <antlr/config.hpp>\n"
CLASS = re.compile(r"^class\s+(\w+)\s+extends\b", re.MULTILINE)


def adapt_sets(outdir, grammar):
    with open(grammar, encoding="utf-8") as f:
        classes = CLASS.findall(f.read())
    for name in classes:
        for suffix in ("hpp", "cpp"):
            path = f"{outdir}/{name}.{suffix}"
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if suffix == "hpp":
                if SET_INCLUDE not in text:
                    print(f"{path}: error: no {SET_INCLUDE.strip()} to follow", file=sys.stderr)
                    return 1
                text = text.replace(SET_INCLUDE, SET_INCLUDE + '#include "FlatBitSet.hpp"\n', 1)
                text = text.replace(f"static const {RUNTIME_SET} _tokenSet_",
                                    "static const db2::FlatBitSet _tokenSet_")
            else:
                text = text.replace(f"const {RUNTIME_SET} {name}::_tokenSet_",
                                    f"const db2::FlatBitSet {name}::_tokenSet_")
            if f"{RUNTIME_SET} _tokenSet_" in text or f"{RUNTIME_SET} {name}::_tokenSet_" in text:
                print(f"{path}: error: a token set left with the runtime's type", file=sys.stderr)
                return 1
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    return 0


def main(argv):
    lexer = None
    if len(argv) > 2 and argv[1] == "--script-lexer":
        lexer = argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    java, jar, args = argv[1], argv[2], argv[3:]
    grammars = [args[-1]]
    if "-glib" in args:
        grammars += args[args.index("-glib") + 1].split(";")
    problems = []
    for grammar in grammars:
        problems += unexplained_switches(grammar)
    run = subprocess.run([java, "-cp", jar, "antlr.Tool"] + args,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    output = [line for line in run.stdout.splitlines()
              if line and not line.startswith("ANTLR Parser Generator")]
    for line in output:
        print(line)
    if run.returncode != 0:
        return run.returncode
    warnings = [line for line in output if "warning" in line.lower()]
    for line in problems:
        print(line)
    if warnings or problems:
        print(f"{args[-1]}: error: {len(warnings)} grammar-tool warning(s), "
              f"{len(problems)} unexplained suppression(s)", file=sys.stderr)
        return 1
    outdir = args[args.index("-o") + 1]
    if lexer and adapt_lexer(outdir, lexer) != 0:
        return 1
    return adapt_sets(outdir, args[-1])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
