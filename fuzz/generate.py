#!/usr/bin/env python3
"""Writes grammar-aware fuzz inputs: the statements of the parser case files
(tests/cases/*.cases), recombined into valid and nearly valid scripts.

    generate.py SOURCE_DIR OUT_DIR [COUNT] [SEED]     (defaults: 2000 scripts, seed 1)
    generate.py SOURCE_DIR --pool FILE                the statement pool for the mutator

Every case script is a statement (or a few); those that hold a body (BEGIN ATOMIC ...
END, BEGIN ... END of a procedure) or a schema's elements become containers whose
contents are replaced by other statements, themselves containers now and then, so
that a script reaches a compound body inside a trigger inside a schema.  A script is
a few such statements ended by terminators; a third of them are then made nearly
valid: a token dropped, doubled or swapped, a keyword put in, the text cut off.  Each
output file starts with the fuzz targets' selector byte (dialect, batch separator,
processor mode; fuzz/parse_fuzzer.cpp).  The pool file holds one statement a line,
line ends written as \\n, for the custom mutator (fuzz/grammar_mutator.cpp).
"""
import hashlib
import pathlib
import random
import re
import sys

# What opens a body whose statements end with ";", and what closes it.
BODY = re.compile(r"\bBEGIN(\s+NOT)?\s+ATOMIC\b|\bBEGIN\b(?!\s+(ATOMIC|COMPOUND|DECLARE))", re.I)
TOKEN = re.compile(r"'(?:[^']|'')*'|\"[^\"]*\"|\w+|[^\s\w]")
KEYWORDS = ["SELECT", "FROM", "WHERE", "BEGIN", "ATOMIC", "END", "CASE", "WHEN", "THEN", "ELSE", "(", ")", ",", ";",
            "AS", "ON", "VALUES", "INSERT", "INTO", "SET", "DECLARE", "IF", "FOR", "DO", "WHILE", "CREATE", "TABLE",
            "TRIGGER", "SCHEMA", "AND", "OR", "NOT", "NULL", "IS", "IN", "EXISTS", "UNION", "ALL", "WITH", "."]


def unquote(line):
    out, i = [], 1
    while i < len(line) - 1:
        c = line[i]
        if c == "\\" and i + 1 < len(line) - 1:
            i += 1
            out.append({"n": "\n", "r": "\r", "t": "\t"}.get(line[i], line[i]))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def case_scripts(folder):
    """(script, valid somewhere) for every case of the case files."""
    for path in sorted(folder.glob("*.cases")):
        script, results = [], []
        lines = path.read_text(encoding="latin-1").splitlines() + [""]
        for line in lines:
            stripped = line.strip()
            is_result = stripped.startswith("=>") or (stripped.startswith("@") and "=>" in stripped)
            if is_result:
                results.append(stripped.split("=>", 1)[1])
                continue
            if results and script:
                text = "\n".join(script)
                if len(script) == 1 and text.startswith('"') and text.endswith('"'):
                    text = unquote(text)
                valid = any("error" not in r and "refused" not in r and "skip" not in r for r in results)
                yield text, valid
                script, results = [], []
            if not stripped or stripped.startswith("#") or (stripped.startswith("[") and stripped.endswith("]")):
                if script and not stripped:
                    script.append(line)
                continue
            script.append(line)


def split_statements(text):
    """The statements of a script at its top-level semicolons."""
    depth, start, out = 0, 0, []
    for match in TOKEN.finditer(text):
        word = match.group().upper()
        if BODY.fullmatch(match.group()) or word == "BEGIN":
            depth += 1
        elif word == "END" and depth:
            depth -= 1
        elif word == ";" and depth == 0:
            out.append(text[start:match.start()].strip())
            start = match.end()
    out.append(text[start:].strip())
    return [s for s in out if s]


class Pool:
    def __init__(self, source):
        self.statements, self.containers, self.valid = [], [], []
        for text, valid in case_scripts(source / "tests/cases"):
            for statement in split_statements(text):
                self.statements.append(statement)
                if valid:
                    self.valid.append(statement)
                container = self.container(statement)
                if container:
                    self.containers.append(container)
        self.body = [s for s in self.valid if re.match(r"(INSERT|UPDATE|DELETE|SET|VALUES|SELECT|SIGNAL|CALL|"
                                                        r"DECLARE|IF|FOR|WHILE|ITERATE|LEAVE|RETURN|GET)\b", s, re.I)]
        self.schema_elements = [s for s in self.valid if re.match(r"(CREATE\s+(TABLE|VIEW|INDEX|TRIGGER|ALIAS|"
                                                                  r"DISTINCT)|GRANT|COMMENT)\b", s, re.I)]

    @staticmethod
    def container(statement):
        """(before, after) around the body of a statement that has one."""
        match = BODY.search(statement)
        if match:
            end = statement.upper().rfind("END")
            if end > match.end():
                return statement[:match.end()] + " ", " " + statement[end:]
        match = re.match(r"(CREATE\s+SCHEMA\s+\w+(\s+AUTHORIZATION\s+\w+)?)\s", statement, re.I)
        if match:
            return match.group(1) + " ", ""
        return None


def statement(pool, rng, depth=0):
    if depth < 4 and pool.containers and rng.random() < 0.35:
        before, after = rng.choice(pool.containers)
        if before.upper().startswith("CREATE SCHEMA"):
            inner = " ".join(statement_from(pool.schema_elements, pool, rng, depth + 1)
                             for _ in range(rng.randint(1, 3)))
            return before + inner + after
        inner = " ".join(statement_from(pool.body, pool, rng, depth + 1) + ";" for _ in range(rng.randint(1, 3)))
        return before + inner + after
    return rng.choice(pool.valid if rng.random() < 0.8 else pool.statements)


def statement_from(choices, pool, rng, depth):
    if not choices or rng.random() < 0.3:
        return statement(pool, rng, depth)
    return rng.choice(choices)


def nearly(text, rng):
    """The script with one small fault."""
    tokens = [m.group() for m in TOKEN.finditer(text)]
    if not tokens:
        return text
    i = rng.randrange(len(tokens))
    kind = rng.randrange(5)
    if kind == 0:
        del tokens[i]
    elif kind == 1:
        tokens.insert(i, tokens[i])
    elif kind == 2:
        j = rng.randrange(len(tokens))
        tokens[i], tokens[j] = tokens[j], tokens[i]
    elif kind == 3:
        tokens.insert(i, rng.choice(KEYWORDS))
    else:
        tokens = tokens[:i]
    return " ".join(tokens)


def script(pool, rng):
    separator = rng.choice([0, 0, 0, 1, 2, 3])
    processor = rng.random() < 0.15
    terminator = rng.choice(["@", "@@"]) if processor and rng.random() < 0.5 else ";"
    statements = [statement(pool, rng) for _ in range(rng.randint(1, 4))]
    if rng.random() < 0.33:
        k = rng.randrange(len(statements))
        statements[k] = nearly(statements[k], rng)
    end = {0: ";\n", 1: ";\ngo\n", 2: ";\n", 3: "\n@\n"}[separator]
    if processor:
        end = terminator + "\n"
    text = "".join(s + end for s in statements)
    dialect = rng.choice([3, 3, 2, 1, 0])
    selector = dialect | separator << 2 | ({";": 1, "@": 2, "@@": 3}[terminator] << 4 if processor else 0)
    return bytes([selector]) + text.encode("latin-1", "replace")


def main():
    source = pathlib.Path(sys.argv[1])
    pool = Pool(source)
    if sys.argv[2] == "--pool":
        with open(sys.argv[3], "w", encoding="latin-1") as out:
            for s in sorted(set(pool.statements)):
                out.write(s.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n") + "\n")
        return
    out = pathlib.Path(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    out.mkdir(parents=True, exist_ok=True)
    for _ in range(count):
        data = script(pool, rng)[:4096]
        (out / hashlib.sha1(data).hexdigest()).write_bytes(data)
    print("%d scripts from %d statements (%d valid, %d containers)" %
          (count, len(pool.statements), len(pool.valid), len(pool.containers)))


if __name__ == "__main__":
    main()
