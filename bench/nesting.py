#!/usr/bin/env python3
"""Parse time of one statement against its nesting depth, for every nesting shape:
the four of the shared generator and the three of gen_nesting_probes.py.  Each cell
is the median over --runs processes of db2bench --peer --min-time; the last column
is how much the time grows per doubling of the depth at the deepest step.

  bench/nesting.py [--db2bench build-rel/bin/db2bench] [--depths 160,320,640,1280]
                   [--instructions]

Times on a shared machine vary from run to run, and a deep statement's tokens no longer
fit the caches; --instructions counts the instructions of one parse instead (under
valgrind, less those of an empty script), which shows how the work itself grows.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def find_generator():
    """The shared generator beside the checkout, or beside a folder that holds worktrees."""
    here = ROOT
    while os.path.dirname(here) != here:
        here = os.path.dirname(here)
        candidate = os.path.join(here, "shared", "bench", "gen_workload.py")
        if os.path.isfile(candidate):
            return candidate
    return os.path.join(os.path.dirname(ROOT), "shared", "bench", "gen_workload.py")


GEN = os.environ.get("GEN_WORKLOAD") or find_generator()
PROBES = os.path.join(ROOT, "bench", "gen_nesting_probes.py")
SHAPES = ["where-arith", "where-bool", "select-arith", "subquery", "paren-cond", "case", "from-subquery"]


def write(shape, depth, out):
    if shape in ("paren-cond", "case", "from-subquery"):
        cmd = [sys.executable, PROBES, "--shape", shape]
    else:
        cmd = [sys.executable, GEN, "nested", "--shape", shape]
    subprocess.run(cmd + ["--depth", str(depth), "--out", out], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def instructions(db2bench, dialect, path):
    with tempfile.NamedTemporaryFile() as out:
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.name,
                              db2bench, "--peer", "--dialect", dialect, path],
                             capture_output=True, text=True)
    return int(re.search(r"Collected : (\d+)", run.stderr).group(1)), json.loads(run.stdout)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--db2bench", default=os.path.join(ROOT, "build-rel", "bin", "db2bench"))
    ap.add_argument("--depths", default="160,320,640,1280")
    ap.add_argument("--shapes", default=",".join(SHAPES))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--min-time", default="0.3")
    ap.add_argument("--dialect", default="8")
    ap.add_argument("--instructions", action="store_true")
    a = ap.parse_args()
    depths = [int(d) for d in a.depths.split(",")]
    print("| shape | " + " | ".join("d=%d" % d for d in depths) + " | x per doubling (last) |")
    print("|---|" + "---|" * (len(depths) + 1))
    with tempfile.TemporaryDirectory() as work:
        if a.instructions:
            empty = os.path.join(work, "empty.sql")
            open(empty, "w").close()
            base = instructions(a.db2bench, a.dialect, empty)[0]
        for shape in a.shapes.split(","):
            times = []
            for d in depths:
                f = os.path.join(work, "%s-%d.sql" % (shape, d))
                write(shape, d, f)
                samples, errors = [], {}
                if a.instructions:
                    count, line = instructions(a.db2bench, a.dialect, f)
                    samples.append(count - base)
                    errors = line["errors"]
                for _ in range(0 if a.instructions else a.runs):
                    out = subprocess.run([a.db2bench, "--peer", "--dialect", a.dialect, "--min-time",
                                          a.min_time, f], capture_output=True, text=True).stdout
                    line = json.loads(out)
                    samples.append(line["parse_s"])
                    errors = line["errors"]
                t = statistics.median(samples)
                times.append(t)
                if errors:
                    times[-1] = None
                    print("  (%s d=%d: %s)" % (shape, d, ", ".join(errors)), file=sys.stderr)
            unit = (lambda t: "%.2f M" % (t / 1e6)) if a.instructions else (lambda t: "%.2f ms" % (t * 1e3))
            cells = [unit(t) if t is not None else "error" for t in times]
            last = times[-1] / times[-2] if None not in times[-2:] else float("nan")
            print("| %s | %s | x%.2f |" % (shape, " | ".join(cells), last), flush=True)


if __name__ == "__main__":
    main()
