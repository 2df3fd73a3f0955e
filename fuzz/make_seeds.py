#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus and keyword dictionary (into the build tree).

    make_seeds.py SOURCE_DIR OUT_DIR [SCRIPT_CORPUS_DIR] [WORKLOAD_GENERATOR]

OUT_DIR/seeds/ receives one file per seed: a first byte choosing dialect, batch
separator and processor-script mode (as parse_fuzzer.cpp reads it), then the script.
Seeds come from the public scripts (long ones cut at statement ends into pieces of at
most 4000 bytes; the command line processor scripts, *.db2, read as such), the example
script, the scripts of the parser case files and of the query tests, and small
generated workloads.
OUT_DIR/db2.dict receives every keyword of the vocabulary list plus punctuation.
OUT_DIR/seeds-lsp/ and OUT_DIR/lsp.dict are the language server's: sessions of framed
messages (open a script, ask for everything, change it, shut down), some with their
framing broken, and the protocol's words.
"""
import json
import hashlib
import pathlib
import re
import subprocess
import sys
import tempfile

PIECE = 4000


def pieces(text):
    """The script, or pieces of it cut after ";\\n" of at most PIECE bytes."""
    if len(text) <= PIECE:
        yield text
        return
    current = b""
    for statement in re.split(rb"(?<=;\n)", text):
        if current and len(current) + len(statement) > PIECE:
            yield current
            current = b""
        current += statement[:PIECE]
    if current:
        yield current


def case_file_scripts(folder):
    """The script of every case in tests/cases/*.cases: its lines up to the first "=>"."""
    for path in sorted(folder.glob("*.cases")):
        script = []
        for line in path.read_text(encoding="latin-1").splitlines():
            stripped = line.strip()
            if stripped.startswith("=>") or (stripped.startswith("@") and "=>" in stripped):
                if script:
                    yield "\n".join(script).encode("latin-1", "replace")
                script = []
            elif script or (stripped and not stripped.startswith("#") and
                            not (stripped.startswith("[") and stripped.endswith("]"))):
                script.append(line)


def workloads(generator):
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / "w.sql"
        runs = [["script", "--size", "3K", "--seed", str(seed), "--profile", profile]
                for seed in (1, 2, 3, 4) for profile in ("db2", "portable")]
        runs += [["nested", "--depth", "12", "--shape", shape]
                 for shape in ("where-bool", "where-arith", "select-arith", "subquery")]
        for args in runs:
            subprocess.run([sys.executable, str(generator)] + args + ["--out", str(out)],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            yield out.read_bytes()


def frame(message):
    body = json.dumps(message).encode() if not isinstance(message, bytes) else message
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def edits(number, text):
    """A few changes of ranges of the text: a statement end, a quote, a comment opened,
    a line joined, a word put in, as typing does."""
    lines = text.split("\n")
    out = []
    for k in range(1 + number % 3):
        line = (number * 7 + k * 13) % max(1, len(lines))
        width = len(lines[line]) if line < len(lines) else 0
        start = (number + k * 5) % (width + 1)
        end = min(width, start + (number + k) % 4)
        word = [";", "'", "/*", "\n", " SELECT", "--#SET TERMINATOR @\n", "END", ""][(number + k) % 8]
        out.append({"range": {"start": {"line": line, "character": start}, "end": {"line": line, "character": end}},
                    "text": word})
    return out


def lsp_session(number, script):
    """A client's session over one script, the framing broken in some."""
    uri = "file:///s%d.%s" % (number, "db2" if number % 4 == 3 else "sql")
    text = script.decode("latin-1")
    lines = text.count("\n")
    where = {"textDocument": {"uri": uri}, "position": {"line": lines // 2, "character": 3}}
    messages = [
        {"jsonrpc": "2.0", "id": 1, "method": "initialize",
         "params": {"capabilities": {}, "initializationOptions": {"dialect": ["6", "7.1", "7.2", "8"][number % 4]}}},
        {"jsonrpc": "2.0", "method": "initialized", "params": {}},
        {"jsonrpc": "2.0", "method": "textDocument/didOpen",
         "params": {"textDocument": {"uri": uri, "languageId": "sql", "version": 1, "text": text}}},
        {"jsonrpc": "2.0", "id": 2, "method": "textDocument/completion", "params": where},
        {"jsonrpc": "2.0", "id": 3, "method": "textDocument/documentSymbol", "params": {"textDocument": {"uri": uri}}},
        {"jsonrpc": "2.0", "id": 4, "method": "textDocument/foldingRange", "params": {"textDocument": {"uri": uri}}},
        {"jsonrpc": "2.0", "id": 5, "method": "textDocument/semanticTokens/full",
         "params": {"textDocument": {"uri": uri}}},
        {"jsonrpc": "2.0", "id": 6, "method": "textDocument/hover", "params": where},
        # Edits of ranges, each followed by the tokens changed since the set sent before.
        {"jsonrpc": "2.0", "method": "textDocument/didChange",
         "params": {"textDocument": {"uri": uri, "version": 2}, "contentChanges": edits(number, text)}},
        {"jsonrpc": "2.0", "id": 10, "method": "textDocument/semanticTokens/full/delta",
         "params": {"textDocument": {"uri": uri}, "previousResultId": "1"}},
        {"jsonrpc": "2.0", "method": "textDocument/didChange",
         "params": {"textDocument": {"uri": uri, "version": 3}, "contentChanges": edits(number + 1, text)}},
        {"jsonrpc": "2.0", "id": 11, "method": "textDocument/semanticTokens/full/delta",
         "params": {"textDocument": {"uri": uri}, "previousResultId": "2"}},
        {"jsonrpc": "2.0", "id": 12, "method": "textDocument/semanticTokens/range",
         "params": {"textDocument": {"uri": uri}, "range": {"start": {"line": 0, "character": 0},
                                                             "end": {"line": lines // 2 + 1, "character": 0}}}},
        {"jsonrpc": "2.0", "method": "textDocument/didChange",
         "params": {"textDocument": {"uri": uri, "version": 4}, "contentChanges": [{"text": text[: len(text) // 2]}]}},
        {"jsonrpc": "2.0", "method": "$/cancelRequest", "params": {"id": 7}},
        {"jsonrpc": "2.0", "id": 7, "method": "textDocument/completion", "params": where},
        {"jsonrpc": "2.0", "method": "workspace/didChangeConfiguration",
         "params": {"settings": {"db2": {"processorScript": True, "terminator": "@"}}}},
        {"jsonrpc": "2.0", "method": "textDocument/didChange",
         "params": {"textDocument": {"uri": uri, "version": 5}, "contentChanges": edits(number + 2, text)}},
        {"jsonrpc": "2.0", "id": 13, "method": "textDocument/semanticTokens/full/delta",
         "params": {"textDocument": {"uri": uri}, "previousResultId": "3"}},
        {"jsonrpc": "2.0", "method": "textDocument/didClose", "params": {"textDocument": {"uri": uri}}},
        {"jsonrpc": "2.0", "id": 8, "method": "shutdown"},
        {"jsonrpc": "2.0", "method": "exit"},
    ]
    data = b"".join(frame(m) for m in messages)
    if number % 5 == 1:
        # A header without a length before the session.
        data = b"Content-Type: application/vscode-jsonrpc\r\n\r\n{\"id\": 0}" + data
    elif number % 5 == 2:
        # A body longer than the length says, then a length too big.
        data = data[:40] + b"xx" + data[40:] + b"Content-Length: 99999999\r\n\r\n"
    return data


LSP_WORDS = ["Content-Length: ", "\r\n\r\n", "Content-Type: ", '"jsonrpc": "2.0"', '"id": ', '"method": ',
             '"params": ', '"result"', '"error"', "initialize", "initialized", "shutdown", "exit",
             "textDocument/didOpen", "textDocument/didChange", "textDocument/didClose", "textDocument/completion",
             "textDocument/documentSymbol", "textDocument/foldingRange", "textDocument/semanticTokens/full",
             "textDocument/semanticTokens/full/delta", "textDocument/semanticTokens/range", '"previousResultId"',
             '"range"', '"start"', '"end"', '"rangeLength"',
             "textDocument/hover", "$/cancelRequest", "workspace/didChangeConfiguration", '"textDocument"',
             '"uri"', '"text"', '"version"', '"position"', '"line"', '"character"', '"contentChanges"',
             '"settings"', '"db2"', '"dialect"', '"batchSeparator"', '"processorScript"', '"terminator"',
             '"initializationOptions"', "file:///a.sql", "file:///a.db2", "null", "true", "false", "{}", "[]",
             "\\u0000", "\\ud800"]


def dictionary_escape(word):
    """libFuzzer's dictionary syntax knows only \\\\, \\" and \\xNN."""
    return "".join(c if " " <= c <= "~" and c not in '"\\' else "\\x%02x" % ord(c) for c in word)


def main():
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    corpus = pathlib.Path(sys.argv[3] if len(sys.argv) > 3 else "/work/shared/corpus")
    generator = pathlib.Path(sys.argv[4] if len(sys.argv) > 4 else "/work/shared/bench/gen_workload.py")
    scripts = []
    if corpus.is_dir():
        for path in sorted(corpus.rglob("*.sql")):
            scripts.extend(pieces(path.read_bytes()))
    # Processor scripts: version 8, terminator "@" when their heading says -td@, else ";".
    processor_scripts = []
    if corpus.is_dir():
        for path in sorted(corpus.rglob("*.db2")):
            text = path.read_bytes()
            selector = 0x23 if b"-td@" in text else 0x13
            processor_scripts.extend(bytes([selector]) + piece for piece in pieces(text))
    scripts.extend(pieces((source / "examples/example.sql").read_bytes()))
    scripts.extend(case_file_scripts(source / "tests/cases"))
    if generator.is_file():
        scripts.extend(workloads(generator))

    seeds = out / "seeds"
    seeds.mkdir(parents=True, exist_ok=True)
    for number, script in enumerate(scripts):
        # Mostly version 8 without separator; every dialect and separator now and then.
        selector = 3 if number % 3 else number // 3 % 16
        data = bytes([selector]) + script
        (seeds / hashlib.sha1(data).hexdigest()).write_bytes(data)
    for data in processor_scripts:
        (seeds / hashlib.sha1(data).hexdigest()).write_bytes(data)

    lsp_seeds = out / "seeds-lsp"
    lsp_seeds.mkdir(parents=True, exist_ok=True)
    sessions = [script for script in scripts if len(script) < 2000][::max(1, len(scripts) // 60)]
    for number, script in enumerate(sessions):
        data = lsp_session(number, script)
        (lsp_seeds / hashlib.sha1(data).hexdigest()).write_bytes(data)
    with open(out / "lsp.dict", "w") as dictionary:
        for word in LSP_WORDS:
            dictionary.write('"%s"\n' % dictionary_escape(word))

    words = set()
    for line in (source / "SharedComponents/VxParsers/DB2Parser/Common/vocabulary.list").read_text().splitlines():
        if not line.startswith("#"):
            words.update(re.findall(r'"([^"]+)"', line))
    punctuation = ["(", ")", ",", ";", ".", "*", "=", "<>", "<=", ">=", "||", "'", '"', "--", "/*", "*/",
                   "\n", "go\n", "@", "?", ":", "x'", "1.5E3",
                   "\n--#SET TERMINATOR @\n", "\n--#SET TERMINATOR ;\n", "\n! ", "ECHO ", "UPDATE DB CFG "]
    with open(out / "db2.dict", "w") as dictionary:
        for word in sorted(words) + punctuation:
            dictionary.write('"%s"\n' % dictionary_escape(word))
    print("%d seeds, %d dictionary entries" % (len(scripts) + len(processor_scripts), len(words) + len(punctuation)))


if __name__ == "__main__":
    main()
