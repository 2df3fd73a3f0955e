#!/usr/bin/env python3
"""Times whole runs of db2parse in the same rounds, output thrown away, so that the MiB/s
of its output modes compare whatever state the machine is in: each round runs every
variant once on every file, in turn; the ratio to the first variant is taken round by
round, then its median.

    bench/db2parse_rounds.py [--rounds 15] \\
        --variant "json=build/bin/db2parse --events --format json --dialect 8" \\
        --variant "check=build/bin/db2parse --dialect 8" FILE...

A variant is LABEL=COMMAND (the file is added last); two builds of the tool compare by
naming each one's binary.  Prints per file and variant the median time, its MiB/s, the
best time and the median ratio to the first variant.
"""
import argparse
import os
import shlex
import statistics
import subprocess
import sys
import time


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--variant", action="append", required=True, help="LABEL=COMMAND")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    variants = [tuple(v.split("=", 1)) for v in args.variant]

    times = {(f, label): [] for f in args.files for label, _ in variants}
    for _ in range(args.rounds):
        for f in args.files:
            for label, command in variants:
                start = time.perf_counter()
                # Errors in a script are a status of 1, not a failure of the run.
                result = subprocess.run(shlex.split(command) + [f], stdout=subprocess.DEVNULL)
                if result.returncode not in (0, 1):
                    sys.exit(f"{label}: status {result.returncode}")
                times[(f, label)].append(time.perf_counter() - start)
    for f in args.files:
        mib = os.path.getsize(f) / (1 << 20)
        print(f"{os.path.basename(f)} ({mib:.2f} MiB, {args.rounds} rounds)")
        first = times[(f, variants[0][0])]
        for label, _ in variants:
            t = times[(f, label)]
            ratio = statistics.median(a / b for a, b in zip(t, first))
            print(f"  {label:<12} median {statistics.median(t):7.3f} s {mib / statistics.median(t):7.2f} MiB/s  "
                  f"best {min(t):7.3f} s {mib / min(t):7.2f} MiB/s  x{ratio:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
