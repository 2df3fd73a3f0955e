#!/usr/bin/env python3
"""Writes COPIES queries whose table references nest to DEPTH: each FROM holds a
nested table expression, the innermost one a base table.

  gen_nested_tables.py DEPTH COPIES > file.sql
"""
import sys

depth = int(sys.argv[1])
copies = int(sys.argv[2]) if len(sys.argv) > 2 else 1
out = []
for variant in range(copies):
    query = "SELECT C1, C2 FROM APP.T%d WHERE C2 > %d" % (depth, variant)
    for level in range(depth - 1, 0, -1):
        query = "SELECT C1, C2 FROM (%s) AS X%d" % (query, level)
    out.append(query + ";\n")
sys.stdout.write("".join(out))
