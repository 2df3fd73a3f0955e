#!/usr/bin/env python3
"""Runs the ANTLR 2 tool and fails the build on any warning it prints.

A warning of the tool (a nondeterminism, an unreachable alternative) is a decision the
grammar has not made on purpose.  Where an ambiguity is intended, the grammar switches
its warning off at that very block (generateAmbigWarnings = false) and says why in a
comment beside it; this script checks that every such switch has its reason.

    antlr2_tool.py [--script-lexer CLASS] [--overrides LIST] JAVA JAR [tool arguments...] GRAMMAR

A grammar that extends others (-glib) replaces any of their rules it defines again
under the same name; with --overrides, each rule it replaces must be listed in LIST,
one a line as "rule: why", and every rule listed must replace one.  A rule of the same
name that nobody meant to replace (the base rule silently lost in every later version)
fails the build.

With --script-lexer, the generated lexer CLASS derives from db2::ScriptScanner in
place of the runtime's CharScanner (the grammar tool names a base class only for a
grammar that extends no other), and it does not fill the runtime's keyword table in
its constructors: it looks keywords up in a table of its own, built once, and its
tokens take their text from the script instead of from the runtime's copy of it.

The character and token sets of every generated class are db2::FlatBitSet, which
answers membership inline, in place of the runtime's BitSet.
"""

import json
import os
import re
import subprocess
import sys

from grammar_text import grammar_tokens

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
            missing.append(f"{LINES.where(grammar, number)}: error: generateAmbigWarnings = false "
                           "without a comment saying why the ambiguity is harmless")
    return missing


def grammar_rules(path, colons=None):
    """The rules the grammar's classes define: (name, line) in the order written.  With
    colons (a dict), the line of each rule's colon too, where its alternatives begin."""
    with open(path, encoding="utf-8") as f:
        tokens = grammar_tokens(f.read())
    rules, i, n, in_class = [], 0, len(tokens), False
    while i < n:
        kind, text, line = tokens[i]
        if kind == "id" and text == "class":
            while i < n and tokens[i][1] != ";":
                i += 1
            in_class = True
        elif not in_class or kind != "id" or text in ("protected", "public", "private"):
            pass
        elif text in ("options", "tokens") and i + 1 < n and tokens[i + 1][0] == "action":
            i += 1
        else:
            rules.append((text, line))
            while i < n and tokens[i][:2] != ("punct", ";"):
                if tokens[i][:2] == ("punct", ":") and colons is not None:
                    colons.setdefault(text, tokens[i][2])
                i += 1
            # exception [label] catch [...] {...} ...
            while i + 1 < n and (tokens[i + 1][1] in ("exception", "catch") or
                                 tokens[i + 1][0] in ("action", "arg")):
                i += 1
        i += 1
    return rules


class LineMap:
    """Where a line of a joined grammar comes from: join_grammar.py leaves beside the
    joined file a map of its parts (GRAMMAR.lines), so that a message names the file a
    developer edits."""

    def __init__(self):
        self.maps = {}

    def parts(self, grammar):
        key = os.path.abspath(grammar)
        if key not in self.maps:
            self.maps[key] = []
            if os.path.exists(key + ".lines"):
                with open(key + ".lines", encoding="utf-8") as f:
                    self.maps[key] = json.load(f)
        return self.maps[key]

    def source(self, grammar, line):
        """(file, line) of line of grammar, in the file it was joined from."""
        for first, count, path, source_first in self.parts(grammar):
            if first <= line < first + count:
                return path, source_first + line - first
        return grammar, line

    def where(self, grammar, line):
        path, line = self.source(grammar, line)
        return f"{path}:{line}"


LINES = LineMap()

INHERITED = re.compile(r"^// inherited from grammar (\w+)")


def expanded_source(expanded, line, grammars):
    """(file, line) of a line of the grammar the tool expands a derived grammar into
    (expandedX.g: the grammar's own rules, then each inherited one, each written from
    its colon on), in the grammar that defines the rule."""
    classes = {}
    for grammar in grammars:
        with open(grammar, encoding="utf-8") as f:
            for name in CLASS.findall(f.read()):
                classes[name] = grammar
    with open(expanded, encoding="utf-8") as f:
        lines = f.read().split("\n")
    found = None
    for name, start in grammar_rules(expanded):
        if start > line:
            break
        found = (name, start)
    if found is None:
        return None
    name, start = found
    origin = grammars[0]
    above = start - 2
    while above >= 0 and not lines[above].strip():
        above -= 1
    inherited = INHERITED.match(lines[above]) if above >= 0 else None
    if inherited:
        origin = classes.get(inherited.group(1))
    if origin is None:
        return None
    colons = {}
    grammar_rules(origin, colons)
    if name not in colons:
        return None
    return LINES.source(origin, colons[name] + line - start)


def read_overrides(path):
    """{rule: line} of an overrides list, and its problems."""
    listed, problems = {}, []
    if not os.path.exists(path):
        return listed, [f"{path}: error: no list of the rules this grammar replaces "
                        "(one \"rule: why\" a line; an empty file when it replaces none)"]
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            match = re.fullmatch(r"(\w+)\s*:\s*(\S.*)", line)
            if not match:
                problems.append(f"{path}:{number}: error: \"rule: why\" expected, found '{line}'")
            elif match.group(1) in listed:
                problems.append(f"{path}:{number}: error: {match.group(1)} is listed twice")
            else:
                listed[match.group(1)] = number
    return listed, problems


def unlisted_overrides(grammar, bases, overrides):
    """Rules of grammar that replace a rule of its bases without being listed, and
    listed rules that replace none."""
    inherited = {}
    for base in bases:
        for name, line in grammar_rules(base):
            inherited.setdefault(name, (base, line))
    listed, problems = read_overrides(overrides)
    replaced = set()
    for name, line in grammar_rules(grammar):
        if name not in inherited:
            continue
        replaced.add(name)
        if name not in listed:
            base, base_line = inherited[name]
            problems.append(f"{LINES.where(grammar, line)}: error: rule {name} replaces the rule of the "
                            f"same name at {LINES.where(base, base_line)}; rename it, or list it in "
                            f"{overrides} with the reason the replacement is meant")
    for name in sorted(set(listed) - replaced):
        problems.append(f"{overrides}:{listed[name]}: error: {name} is listed but replaces no "
                        "inherited rule")
    return problems


MESSAGE_PLACE = re.compile(r"^(?P<file>[^\s:]+\.g):(?P<line>\d+):")


def source_places(line, outdir, grammars):
    """A message of the tool about a joined or expanded grammar, naming the rule file
    and line to edit instead.  On the first line of a rule in an expanded grammar the
    column may be off: the tool rewrites that line."""
    match = MESSAGE_PLACE.match(line)
    if not match:
        return line
    grammar, number = match.group("file"), int(match.group("line"))
    if not os.path.isabs(grammar):
        grammar = os.path.join(outdir, grammar)
    if os.path.basename(grammar).startswith("expanded"):
        place = expanded_source(grammar, number, grammars)
    else:
        place = LINES.source(grammar, number)
    if place is None or place == (grammar, number):
        return line
    return f"{place[0]}:{place[1]}:" + line[match.end():]


RUNTIME_SCANNER = "ANTLR_USE_NAMESPACE(antlr)CharScanner"
NEXT_TOKEN_LOOP = ("\tfor (;;) {\n"
                   "\t\tANTLR_USE_NAMESPACE(antlr)RefToken theRetToken;\n")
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
        # nextToken() becomes a small function that returns a common token, scanned by
        # hand, without the setup of the rules' big one (saved registers, the error
        # handling's frame), which it calls for the rest.
        declaration = "\tANTLR_USE_NAMESPACE(antlr)RefToken nextToken();\n"
        definition = f"ANTLR_USE_NAMESPACE(antlr)RefToken {lexer}::nextToken()\n{{\n"
        if suffix == "hpp":
            if text.count(declaration) != 1:
                print(f"{path}: error: no nextToken() declaration to add the rules' one to", file=sys.stderr)
                return 1
            text = text.replace(declaration, declaration + "\tANTLR_USE_NAMESPACE(antlr)RefToken nextTokenByRules();\n")
        if suffix == "cpp":
            if text.count(definition) != 1:
                print(f"{path}: error: no nextToken() definition to put the common tokens' scan in front of",
                      file=sys.stderr)
                return 1
            text = text.replace(definition,
                                f"ANTLR_USE_NAMESPACE(antlr)RefToken {lexer}::nextToken()\n{{\n"
                                f"\tif (ANTLR_USE_NAMESPACE(antlr)Token* common = scanCommon<{lexer}>())\n"
                                f"\t\treturn ANTLR_USE_NAMESPACE(antlr)RefToken(common);\n"
                                f"\treturn nextTokenByRules();\n}}\n\n"
                                f"ANTLR_USE_NAMESPACE(antlr)RefToken {lexer}::nextTokenByRules()\n{{\n")
            if "\tinitLiterals();\n" not in text:
                print(f"{path}: error: no initLiterals() call to drop", file=sys.stderr)
                return 1
            text = text.replace("\tinitLiterals();\n", "")
            # The common tokens are scanned by hand first, also when the rules' loop goes
            # round again after a token it skips; the rules read the rest.
            if text.count(NEXT_TOKEN_LOOP) != 1:
                print(f"{path}: error: no token loop in nextToken to scan common tokens in", file=sys.stderr)
                return 1
            text = text.replace(NEXT_TOKEN_LOOP, NEXT_TOKEN_LOOP +
                                f"\t\tif (ANTLR_USE_NAMESPACE(antlr)Token* common = scanCommonAgain<{lexer}>())\n"
                                f"\t\t\treturn ANTLR_USE_NAMESPACE(antlr)RefToken(common);\n")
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
    overrides = None
    if len(argv) > 2 and argv[1] == "--overrides":
        overrides = argv[2]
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
    if overrides is not None:
        overridden = unlisted_overrides(args[-1], grammars[1:], overrides)
        if overridden:
            for line in overridden:
                print(line)
            print(f"{args[-1]}: error: {len(overridden)} rule replacement(s) not as listed in "
                  f"{overrides}", file=sys.stderr)
            return 1
    outdir = args[args.index("-o") + 1]
    run = subprocess.run([java, "-cp", jar, "antlr.Tool"] + args,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    output = [line for line in run.stdout.splitlines()
              if line and not line.startswith("ANTLR Parser Generator")]
    for line in output:
        print(source_places(line, outdir, grammars))
    if run.returncode != 0:
        return run.returncode
    warnings = [line for line in output if "warning" in line.lower()]
    for line in problems:
        print(line)
    if warnings or problems:
        print(f"{args[-1]}: error: {len(warnings)} grammar-tool warning(s), "
              f"{len(problems)} unexplained suppression(s)", file=sys.stderr)
        return 1
    if lexer and adapt_lexer(outdir, lexer) != 0:
        return 1
    return adapt_sets(outdir, args[-1])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
