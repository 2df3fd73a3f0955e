#!/usr/bin/env python3
"""Runs the ANTLR 2 tool and fails the build on any warning it prints.

A warning of the tool (a nondeterminism, an unreachable alternative) is a decision the
grammar has not made on purpose.  Where an ambiguity is intended, the grammar switches
its warning off at that very block (generateAmbigWarnings = false) and says why in a
comment beside it; this script checks that every such switch has its reason.

    antlr2_tool.py [--shared-keywords CLASS] JAVA JAR [tool arguments...] GRAMMAR

With --shared-keywords, the generated lexer CLASS does not fill the runtime's keyword
table in its constructors: it looks keywords up in a table of its own, built once.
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


def drop_literals_init(outdir, lexer):
    path = f"{outdir}/{lexer}.cpp"
    with open(path, encoding="utf-8") as f:
        text = f.read()
    calls = text.count("\tinitLiterals();\n")
    if calls == 0:
        print(f"{path}: error: no initLiterals() call to drop", file=sys.stderr)
        return 1
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace("\tinitLiterals();\n", ""))
    return 0


def main(argv):
    lexer = None
    if len(argv) > 2 and argv[1] == "--shared-keywords":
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
    if lexer:
        return drop_literals_init(args[args.index("-o") + 1], lexer)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
