#!/usr/bin/env python3
"""Checks that a later dialect reports the statements an earlier one accepts as that one
does: the same events, pseudo tokens and their positions included, but for the words the
later dialect made keywords.

    scripts/dialect-events-compare.py --db2parse build/bin/db2parse FILE...
    scripts/dialect-events-compare.py --db2parse build/bin/db2parse --corpus

Each script is split in the earlier dialect (8 unless --from says otherwise); every
statement it accepts without an error, processor commands aside, is compared event by
event with the later dialect's (11.5 unless --to says otherwise).  Both dialects read the
whole script once, and the events are cut into statements at their statement starts, the
suggestions offered before a start going with the statement before it.  A token of a type
the later dialect adds (numbered from its keyword block in vocabulary.list on) matches an
identifier of the same text.  A statement the later dialect's split counts an error for
differs; an error reported after a statement's parse end belongs to the word after it.  A
statement that follows one the earlier dialect refuses, and that the later dialect reads
as part of a longer statement, is the rest of that one and is not compared.  --corpus adds every script of the shared corpus;
--all-accepted, for fixtures, counts a statement the earlier dialect refuses as a
difference too.  The exit status is 1 when a statement differs, and each difference is
shown with the first events that part.
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VOCABULARY = os.path.join(ROOT, "SharedComponents", "VxParsers", "DB2Parser", "Common", "vocabulary.list")
SUFFIXES = (".sql", ".db2", ".clp", ".ddl", ".txt")


def first_new_type(block):
    """The first type number of the named block of vocabulary.list."""
    with open(VOCABULARY, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if len(words) >= 3 and words[0] == "block" and words[1] == block:
                return int(words[2])
    sys.exit(f"no block {block} in {VOCABULARY}")


def shared_corpus():
    here = ROOT
    while os.path.dirname(here) != here:
        here = os.path.dirname(here)
        candidate = os.path.join(here, "shared", "corpus")
        if os.path.isdir(candidate):
            return candidate
    sys.exit("no shared corpus found beside the checkout (set DB2_SHARED)")


def scripts_under(base):
    found = []
    for dirpath, _, files in os.walk(base, followlinks=True):
        for name in files:
            if name.endswith(SUFFIXES) and name != "README.md":
                found.append(os.path.join(dirpath, name))
    return sorted(found)


def run(args, path, dialect, mode):
    command = [args.db2parse, "--dialect", dialect, "--format", "json", *args.options, mode, path]
    done = subprocess.run(command, capture_output=True)
    if done.returncode not in (0, 1):
        raise RuntimeError(f"{' '.join(command)} ended with {done.returncode}: "
                           f"{done.stderr.decode(errors='replace')}")
    return [json.loads(line) for line in done.stdout.decode("utf-8", errors="replace").splitlines() if line]


def statements(events):
    """The events cut at each statement start, and for each offset of a token the piece
    that holds it."""
    pieces, where = [[]], {}
    for event in events:
        if event["event"] == "token" and event["type"] == -100:
            pieces.append([])
        pieces[-1].append(event)
        if event["event"] == "token" and event["type"] > 0:
            where.setdefault(event["offset"], len(pieces) - 1)
    return pieces, where


def same(old, new, first_new):
    if old == new:
        return True
    if old.get("event") != "token" or new.get("event") != "token":
        return False
    if new["type"] < first_new or old["name"] not in ("ID", "SYS_ID"):
        return False
    keys = ("text", "line", "column", "offset")
    return all(old[k] == new[k] for k in keys)


def own_events(piece):
    """The events of an accepted statement's piece: an error reported after its parse end
    is the next word's (a statement the dialect does not know begins with no start mark,
    so its error lands in the piece before it)."""
    ended = False
    kept = []
    for event in piece:
        if event["event"] == "error" and ended:
            continue
        if event["event"] == "token" and event["type"] == -101:
            ended = True
        kept.append(event)
    return kept


def compare_file(args, path, first_new):
    split = run(args, path, args.old, "--split")
    accepted = [s for s in split if s["errors"] == 0 and 900 not in s["kinds"]]
    refused = [(s["first_line"], [f"refused in {args.old}"]) for s in split if s["errors"]]
    if not args.all_accepted:
        refused = []
    if not accepted:
        return path, 0, refused
    new_errors = {s["start_offset"]: s["errors"] for s in run(args, path, args.new, "--split")}
    after_refused = {b["start_offset"] for a, b in zip(split, split[1:]) if a["errors"]}
    old_pieces, old_where = statements(run(args, path, args.old, "--events"))
    new_pieces, new_where = statements(run(args, path, args.new, "--events"))
    differences = refused
    compared = 0
    for s in accepted:
        line = s["first_line"]
        if s["start_offset"] in after_refused and s["start_offset"] not in new_errors:
            continue  # the rest of a statement the earlier dialect refused, one statement in the later
        compared += 1
        if new_errors.get(s["start_offset"]):
            differences.append((line, [f"refused in {args.new}"]))
            continue
        a, b = old_where.get(s["start_offset"]), new_where.get(s["start_offset"])
        if a is None or b is None:
            differences.append((line, ["statement start not found"]))
            continue
        old, new = own_events(old_pieces[a]), own_events(new_pieces[b])
        for i in range(max(len(old), len(new))):
            o = old[i] if i < len(old) else None
            n = new[i] if i < len(new) else None
            if o is None or n is None or not same(o, n, first_new):
                differences.append((line, [f"event {i}", f"  {args.old}: {json.dumps(o)}",
                                           f"  {args.new}: {json.dumps(n)}"]))
                break
    return path, compared, differences


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--db2parse", default=os.path.join(ROOT, "build", "bin", "db2parse"))
    parser.add_argument("--from", dest="old", default="8")
    parser.add_argument("--to", dest="new", default="11.5")
    parser.add_argument("--block", default="keywords115", help="vocabulary block of the later dialect's types")
    parser.add_argument("--plain", action="store_true",
                        help="read the scripts as plain SQL ended by semicolons (default: processor scripts, "
                             "the terminator found from their lines)")
    parser.add_argument("--corpus", action="store_true", help="add every script of the shared corpus")
    parser.add_argument("--all-accepted", action="store_true",
                        help="count a statement the earlier dialect refuses as a difference (for fixtures)")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    args.options = [] if args.plain else ["--clp", "--terminator", "auto"]
    files = []
    for f in args.files:
        files.extend(scripts_under(f) if os.path.isdir(f) else [f])
    if args.corpus:
        files.extend(scripts_under(os.environ.get("DB2_SHARED", "") and
                                   os.path.join(os.environ["DB2_SHARED"], "corpus") or shared_corpus()))
    if not files:
        parser.error("no scripts given")
    first_new = first_new_type(args.block)
    compared = differing = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for path, count, differences in pool.map(lambda p: compare_file(args, p, first_new), files):
            compared += count
            differing += len(differences)
            for line, detail in differences:
                print(f"{path}:{line}: " + ("events differ" if detail[0].startswith("event") else detail[0]))
                for d in detail:
                    print("   ", d)
    print(f"{len(files)} scripts, {compared} statements accepted in {args.old} compared with {args.new}, "
          f"{differing} differ")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
