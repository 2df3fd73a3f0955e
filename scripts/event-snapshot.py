#!/usr/bin/env python3
"""Fingerprints the event streams of a fixed set of scripts, so that a change meant to
keep behaviour can prove it did.

    scripts/event-snapshot.py --db2parse build/bin/db2parse --out before.txt
    ... change, rebuild ...
    scripts/event-snapshot.py --db2parse build/bin/db2parse --compare before.txt

The set: every script of the shared corpus, 1 MB of each workload profile, the nesting
probes, the example and the test scripts under tests/scripts, in all four dialects.
Each line of a snapshot is "<sha256> <dialect> <script>" for the output of
`db2parse --events --format json`.  With --keep DIR the full outputs are kept as well,
so that a difference can be read with diff.  With --clp the same set is read as
processor scripts (`--clp --terminator auto`) in all five dialects: the splitting and
the statement gate have an event stream of their own to keep.
"""

import argparse
import concurrent.futures
import hashlib
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def find_shared():
    """The shared folder beside the checkout, or beside a folder that holds worktrees."""
    here = ROOT
    while os.path.dirname(here) != here:
        here = os.path.dirname(here)
        candidate = os.path.join(here, "shared")
        if os.path.isfile(os.path.join(candidate, "bench", "gen_workload.py")):
            return candidate
    return os.path.join(os.path.dirname(ROOT), "shared")


SHARED = os.environ.get("DB2_SHARED") or find_shared()
DIALECTS = ["6", "7.1", "7.2", "8"]
CLP_DIALECTS = DIALECTS + ["11.5"]


def generated_inputs(work):
    gen = os.environ.get("GEN_WORKLOAD", os.path.join(SHARED, "bench", "gen_workload.py"))
    made = []
    for profile in ("db2", "portable"):
        out = os.path.join(work, f"workload-{profile}-1m.sql")
        subprocess.run([sys.executable, gen, "script", "--size", "1M", "--profile", profile,
                        "--out", out], check=True, stderr=subprocess.DEVNULL)
        made.append(out)
    for shape in ("where-bool", "where-arith", "select-arith", "subquery"):
        for depth in (5, 40, 300):
            out = os.path.join(work, f"nested-{shape}-{depth}.sql")
            subprocess.run([sys.executable, gen, "nested", "--depth", str(depth), "--shape", shape,
                            "--copies", "3", "--out", out], check=True, stderr=subprocess.DEVNULL)
            made.append(out)
    probes = os.path.join(ROOT, "bench", "gen_nesting_probes.py")
    for shape in ("paren-cond", "case", "from-subquery"):
        for depth in (5, 40, 300):
            out = os.path.join(work, f"nested-{shape}-{depth}.sql")
            subprocess.run([sys.executable, probes, "--shape", shape, "--depth", str(depth),
                            "--copies", "3", "--out", out], check=True)
            made.append(out)
    # Deeper than the parser allows: the clean "nested too deeply" error.
    out = os.path.join(work, "nested-too-deep.sql")
    with open(out, "w") as f:
        f.write("SELECT " + "(" * 5000 + "1" + ")" * 5000 + " FROM T;\nCOMMIT;\n")
    made.append(out)
    return made


def fixed_inputs():
    found = []
    for base in (os.path.join(SHARED, "corpus"), os.path.join(ROOT, "examples"),
                 os.path.join(ROOT, "tests", "scripts")):
        for dirpath, _, files in os.walk(base):
            for name in files:
                if name.endswith((".sql", ".db2", ".clp", ".ddl", ".txt")) and name != "README.md":
                    found.append(os.path.join(dirpath, name))
    return sorted(found)


def label(path, work):
    for prefix, tag in ((work, "gen"), (SHARED, "shared"), (ROOT, "repo")):
        if path.startswith(prefix + os.sep):
            return tag + "/" + os.path.relpath(path, prefix)
    return path


def fingerprint(db2parse, dialect, path, keep, name, mode):
    run = subprocess.run([db2parse, "--events", "--format", "json", "--dialect", dialect, *mode, path],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if keep:
        dest = os.path.join(keep, dialect, name.replace("/", "__"))
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        with open(dest, "wb") as f:
            f.write(run.stdout)
    return hashlib.sha256(run.stdout + str(run.returncode).encode()).hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--db2parse", default=os.path.join(ROOT, "build", "bin", "db2parse"))
    target = parser.add_mutually_exclusive_group(required=True)
    target.add_argument("--out", help="write the snapshot here")
    target.add_argument("--compare", help="compare with this snapshot; exit 1 on a difference")
    parser.add_argument("--keep", help="keep every event stream under this folder")
    parser.add_argument("--clp", action="store_true", help="read every script as a processor script")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    mode = ["--clp", "--terminator", "auto"] if args.clp else []
    dialects = CLP_DIALECTS if args.clp else DIALECTS

    with tempfile.TemporaryDirectory() as work:
        inputs = fixed_inputs() + generated_inputs(work)
        jobs = [(d, p, label(p, work)) for p in inputs for d in dialects]
        with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
            digests = list(pool.map(lambda j: fingerprint(args.db2parse, j[0], j[1], args.keep, j[2], mode), jobs))
    lines = sorted(f"{h} {d} {name}" for h, (d, _, name) in zip(digests, jobs))

    if args.out:
        with open(args.out, "w") as f:
            f.write("\n".join(lines) + "\n")
        print(f"{len(lines)} event streams fingerprinted")
        return 0
    with open(args.compare) as f:
        before = {" ".join(l.split()[1:]): l.split()[0] for l in f if l.strip()}
    now = {" ".join(l.split()[1:]): l.split()[0] for l in lines}
    differ = sorted(k for k in before.keys() | now.keys() if before.get(k) != now.get(k))
    for key in differ:
        print("differs:", key)
    print(f"{len(now)} event streams, {len(differ)} differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
