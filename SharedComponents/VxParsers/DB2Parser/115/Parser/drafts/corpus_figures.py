#!/usr/bin/env python3
"""Statements of the shared corpus accepted per dialect, and the refused ones by first error."""
import collections, json, pathlib, re, subprocess, sys
db2parse = sys.argv[1]; dialects = sys.argv[2].split(","); corpus = "/work/shared/corpus"
show = "--show" in sys.argv
import os
files = sorted(pathlib.Path(d, f) for d, _, fs in os.walk(corpus, followlinks=True) for f in fs if f.endswith((".sql", ".db2")))
for dialect in dialects:
    acc = ref = cmd = 0; reasons = collections.Counter(); examples = collections.defaultdict(list)
    for path in files:
        data = path.read_bytes()
        term = "@" if b"-td@" in data else ";"
        base = [db2parse, "--dialect", dialect, "--terminator", term]
        split = subprocess.run(base + ["--split", "--format", "json", str(path)], capture_output=True, text=True).stdout
        errs = subprocess.run(base + [str(path)], capture_output=True, text=True).stdout
        located = []
        for line in errs.splitlines():
            m = re.match(r".*?:(\d+):(\d+): error: (.*)$", line)
            if m: located.append((int(m.group(1)), m.group(3)))
        text = data.decode("latin-1")
        for line in split.splitlines():
            st = json.loads(line)
            if 900 in st["kinds"]: cmd += 1; continue
            if st["errors"] == 0: acc += 1; continue
            ref += 1
            msg = next((m for l, m in located if st["first_line"] <= l <= st["last_line"]), "(outside)")
            key = re.sub(r"(found|identifier :) .*", r"\1 ...", msg)
            reasons[key] += 1
            examples[key].append(f"{path.name}:{st['first_line']}: {msg} | " + text[st['start_offset']:st['end_offset']][:150].replace("\n", " "))
    print(f"dialect {dialect}: {acc} accepted, {ref} refused, {cmd} commands")
    for r, c in reasons.most_common(15 if not show else 100):
        print(f"  {c:5d} {r}")
        if show:
            for e in examples[r][:60]: print("         ", e)
