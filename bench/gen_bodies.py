#!/usr/bin/env python3
"""Writes a statement with a body of many statements, or compound statements nested
deep, to time how parsing grows with a body's length and nesting.

  gen_bodies.py trigger N > file.sql     a trigger whose BEGIN ATOMIC body holds N statements
  gen_bodies.py compound N > file.sql    a compound statement holding N statements
  gen_bodies.py nested N > file.sql      N compound statements, each inside the one before
"""
import sys

kind, n = sys.argv[1], int(sys.argv[2])
if kind == "trigger":
    body = "".join("    INSERT INTO APP.Y VALUES (N.A, %d);\n    UPDATE APP.Z SET A = %d WHERE B = N.B;\n"
                   % (i, i) for i in range(n // 2))
    out = ("CREATE TRIGGER APP.T AFTER UPDATE ON APP.X REFERENCING NEW AS N FOR EACH ROW MODE DB2SQL\n"
           "BEGIN ATOMIC\n" + body + "END;\n")
elif kind == "compound":
    body = "".join("  INSERT INTO APP.T VALUES (%d);\n  SELECT A FROM APP.T WHERE B = %d;\n"
                   % (i, i) for i in range(n // 2))
    out = "BEGIN COMPOUND ATOMIC STATIC\n" + body + "END COMPOUND;\n"
elif kind == "nested":
    out = ("BEGIN COMPOUND ATOMIC STATIC " * n + "COMMIT; " + "END COMPOUND; " * (n - 1)
           + "END COMPOUND;\nCOMMIT;\n")
else:
    sys.exit("kind: trigger, compound or nested")
sys.stdout.write(out)
