#!/usr/bin/env python3
"""Writes a statement with a body of many statements, or compound statements nested
deep, to time how parsing grows with a body's length and nesting.

  gen_bodies.py trigger N > file.sql     a trigger whose BEGIN ATOMIC body holds N statements
  gen_bodies.py compound N > file.sql    a compound statement holding N statements
  gen_bodies.py nested N > file.sql      N compound statements, each inside the one before
  gen_bodies.py procedure N > file.sql   an SQL procedure whose block holds N statements
  gen_bodies.py procnested N > file.sql  an SQL procedure whose IFs and blocks nest N deep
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
elif kind == "procedure":
    shapes = ["  SET N = N + %d;\n", "  SELECT COUNT(*) INTO N FROM APP.T WHERE C = %d;\n",
              "  IF N > %d THEN SET B = N; ELSE SET B = 0; END IF;\n", "  INSERT INTO APP.T VALUES (%d, N);\n"]
    body = "".join(shapes[i % 4] % i for i in range(n))
    out = ("CREATE PROCEDURE APP.P (IN A INT, OUT B INT) LANGUAGE SQL\nP1: BEGIN\n  DECLARE N INT DEFAULT 0;\n"
           + body + "END P1;\n")
elif kind == "procnested":
    opens = "".join("IF N > %d THEN\n" % i if i % 2 == 0 else "L%d: BEGIN\n" % i for i in range(n))
    closes = "".join("SET N = 1; END IF;\n" if i % 2 == 0 else "SET N = 2; END L%d;\n" % i
                     for i in reversed(range(n)))
    out = ("CREATE PROCEDURE APP.P (IN A INT) LANGUAGE SQL\nBEGIN\n  DECLARE N INT DEFAULT 0;\n"
           + opens + closes + "END;\n")
else:
    sys.exit("kind: trigger, compound, nested, procedure or procnested")
sys.stdout.write(out)
