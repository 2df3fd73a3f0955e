#!/usr/bin/env python3
"""Writes one INSERT whose VALUES list holds ROWS rows of four values each: a load
script's shape, and the longest single statement a script commonly holds.

  gen_insert_rows.py ROWS > file.sql
"""
import sys

rows = int(sys.argv[1])
values = ",\n".join("  (%d, 'name %d', CURRENT DATE + %d DAYS, NULL)" % (i, i, i % 30)
                    for i in range(rows))
sys.stdout.write("INSERT INTO APP.T (C1, C2, C3, C4) VALUES\n" + values + ";\n")
