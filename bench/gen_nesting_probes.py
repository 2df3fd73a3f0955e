#!/usr/bin/env python3
"""Writes COPIES queries whose nesting reaches DEPTH in one of the shapes the shared
generator does not write:

  paren-cond     WHERE ((((C1 = 1))))                a condition in parentheses
  case           CASE WHEN C1 = 1 THEN CASE ... END  CASE inside CASE
  from-subquery  FROM (SELECT ... FROM (SELECT ...)) a query in FROM inside a query in FROM

  gen_nesting_probes.py --shape SHAPE --depth DEPTH [--copies N] [--out FILE]
"""
import argparse
import sys


def paren_cond(depth, variant):
    return "SELECT C1 FROM APP.T1 WHERE %sC1 = %d%s" % ("(" * depth, variant, ")" * depth)


def case(depth, variant):
    expr = str(variant)
    for level in range(depth, 0, -1):
        expr = "CASE WHEN C%d = %d THEN %s ELSE %d END" % (level % 5 + 1, level, expr, level)
    return "SELECT %s AS X FROM APP.T1" % expr


def from_subquery(depth, variant):
    query = "SELECT C1, C2 FROM APP.T%d WHERE C2 > %d" % (depth, variant)
    for level in range(depth - 1, 0, -1):
        query = "SELECT C1, C2 FROM (%s) AS X%d" % (query, level)
    return query


SHAPES = {"paren-cond": paren_cond, "case": case, "from-subquery": from_subquery}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--shape", choices=sorted(SHAPES), required=True)
    parser.add_argument("--depth", type=int, required=True)
    parser.add_argument("--copies", type=int, default=1)
    parser.add_argument("--out")
    args = parser.parse_args()
    text = "".join(SHAPES[args.shape](args.depth, v) + ";\n" for v in range(args.copies))
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
