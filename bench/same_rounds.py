#!/usr/bin/env python3
"""Times variants of the parse in the same rounds, so that a ratio between them holds
whatever state the machine is in: each round runs every variant once on every file, in
turn, and the ratio to the first variant is taken round by round, then its median.

    bench/same_rounds.py [--bench build/bin/db2bench] [--rounds 15] \\
        --variant 8:parse --variant 11.5:parse --variant 8:clp FILE...

A variant is DIALECT:MODE (db2bench's --dialect and --mode).  Prints per file and variant
the median time, its MiB/s and the median ratio to the first variant.  --repeat N times
the best of N parses in one process each round: the warm parse an editor's server sees,
without the first parse's page faults.
"""
import argparse
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def seconds(bench, dialect, mode, path, repeat):
    out = subprocess.run([bench, "--dialect", dialect, "--mode", mode, "--repeat", str(repeat), path],
                         check=True, capture_output=True, text=True).stdout.splitlines()
    header, row = out[0].split(), out[1].split()
    # The file name may hold no blanks; the columns follow db2bench's header.
    return float(row[header.index("seconds")])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bench", default=os.path.join(ROOT, "build", "bin", "db2bench"))
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--repeat", type=int, default=1, help="parses per process, the best counted")
    parser.add_argument("--variant", action="append", required=True, help="DIALECT:MODE")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    variants = [tuple(v.split(":", 1)) for v in args.variant]

    times = {(f, v): [] for f in args.files for v in variants}
    for _ in range(args.rounds):
        for f in args.files:
            for v in variants:
                times[(f, v)].append(seconds(args.bench, v[0], v[1], f, args.repeat))
    for f in args.files:
        mib = os.path.getsize(f) / (1 << 20)
        print(f"{os.path.basename(f)} ({mib:.2f} MiB, {args.rounds} rounds)")
        first = times[(f, variants[0])]
        for v in variants:
            t = times[(f, v)]
            ratio = statistics.median(a / b for a, b in zip(t, first))
            print(f"  {v[0]:>5} {v[1]:<6} median {statistics.median(t):8.3f} s  "
                  f"{mib / statistics.median(t):7.2f} MiB/s  x{ratio:.3f} (min {min(t):.3f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
