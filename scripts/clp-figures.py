#!/usr/bin/env python3
"""Figures of the command line processor scripts among the public samples: per
dialect, how many of their statements are accepted, how many are processor commands,
and why the rest are refused (the first error of each refused statement, by message).
A statement is what the processor takes as one: from terminator to terminator, so a
procedure whose body the parser splits at its ";" counts once.

    python3 scripts/clp-figures.py --db2parse build/bin/db2parse [CORPUS_DIR]

A script's terminator is "@" when its heading says to run it with -td@; the scripts
taken are those that end statements with "@" or hold "!" lines.
"""

import argparse
import collections
import json
import pathlib
import re
import subprocess


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--db2parse", required=True)
    parser.add_argument("corpus", nargs="?", default="/work/shared/corpus/db2-samples-clp")
    args = parser.parse_args()
    scripts = []
    for path in sorted(pathlib.Path(args.corpus).rglob("*.db2")):
        text = path.read_bytes()
        terminator = "@" if b"-td@" in text else ";"
        if terminator == "@" or re.search(rb"^\s*!", text, re.M):
            scripts.append((path, terminator))
    print("%d scripts" % len(scripts))
    for dialect in ("6", "7.1", "7.2", "8"):
        accepted = commands = refused = 0
        reasons = collections.Counter()
        for path, terminator in scripts:
            base = [args.db2parse, "--dialect", dialect, "--terminator", terminator]
            split = subprocess.run(base + ["--split", "--format", "json", str(path)],
                                   capture_output=True, text=True).stdout
            errors = subprocess.run(base + [str(path)], capture_output=True, text=True).stdout
            located = []
            for line in errors.splitlines():
                m = re.match(r".*?:(\d+):(\d+): error: (.*)$", line)
                if m:
                    located.append((int(m.group(1)), m.group(3)))
            data = path.read_bytes().decode("latin-1")
            groups = []
            previous_end = 0
            for line in split.splitlines():
                st = json.loads(line)
                gap = re.sub(r"--[^\n]*", "", data[previous_end:st["start_offset"]])
                if not groups or terminator in gap:
                    groups.append({"kinds": [], "errors": 0, "first_line": st["first_line"]})
                group = groups[-1]
                group["kinds"] += st["kinds"]
                group["errors"] += st["errors"]
                group["last_line"] = st["last_line"]
                previous_end = st["end_offset"]
            for g in groups:
                if 900 in g["kinds"]:
                    commands += 1
                elif g["errors"] == 0:
                    accepted += 1
                else:
                    refused += 1
                    first = next((msg for l, msg in located if g["first_line"] <= l <= g["last_line"]),
                                 "(error outside the statement's lines)")
                    # Names and numbers in messages vary; the shape is the reason.
                    reasons[re.sub(r"(found|identifier :) .*", r"\1 ...", first)] += 1
        print("dialect %s: %d accepted, %d commands, %d refused" % (dialect, accepted, commands, refused))
        for reason, count in reasons.most_common(8):
            print("    %4d  %s" % (count, reason))


if __name__ == "__main__":
    main()
