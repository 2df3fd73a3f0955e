#!/usr/bin/env python3
"""Writes a statement with a body of many statements, or compound statements nested
deep, to time how parsing grows with a body's length and nesting.

  gen_bodies.py trigger N > file.sql     a trigger whose BEGIN ATOMIC body holds N statements
  gen_bodies.py compound N > file.sql    a compound statement holding N statements
  gen_bodies.py nested N > file.sql      N compound statements, each inside the one before
  gen_bodies.py procedure N > file.sql   an SQL procedure whose block holds N statements
  gen_bodies.py procnested N > file.sql  an SQL procedure whose IFs and blocks nest N deep

Compiled SQL PL of 11.5 (parse them with --dialect 11.5):
  gen_bodies.py compiled N > file.sql        a compound statement (BEGIN ... END) of N statements
  gen_bodies.py compiledtrigger N > file.sql a trigger of several events with such a body
  gen_bodies.py compiledfunction N > file.sql a table function with such a body, its rows piped
  gen_bodies.py compilednested N > file.sql  IF, blocks, WHILE and REPEAT nested N deep in one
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
elif kind in ("compiled", "compiledtrigger", "compiledfunction"):
    extra = {"compiled": "CALL APP.Q(N, B => 1);",
             "compiledtrigger": "IF INSERTING AND NW.C > 0 THEN SET B = 1; END IF;",
             "compiledfunction": "PIPE (N, B);"}[kind]
    shapes = ["  SET N = N + %d;\n", "  SELECT COUNT(*) INTO N FROM APP.T WHERE C = %d;\n",
              "  IF N > %d THEN SET B = N; ELSE SET B = 0; END IF;\n",
              "  MERGE INTO APP.T USING APP.S ON APP.T.C = %d WHEN MATCHED THEN DELETE;\n",
              "  " + extra + " -- %d\n"]
    body = "".join(shapes[i % 5] % i for i in range(n))
    head = {"compiled": "BEGIN\n",
            "compiledtrigger": "CREATE TRIGGER APP.TR AFTER INSERT OR UPDATE ON APP.X REFERENCING NEW AS NW"
                               " FOR EACH ROW\nBEGIN\n",
            "compiledfunction": "CREATE FUNCTION APP.F (A INT) RETURNS TABLE (X INT, Y INT) MODIFIES SQL DATA\n"
                                "BEGIN\n"}[kind]
    tail = "  RETURN;\nEND;\n" if kind == "compiledfunction" else "END;\n"
    out = head + "  DECLARE N INT DEFAULT 0;\n  DECLARE B INT;\n" + body + tail
elif kind == "compilednested":
    opens = "".join(["IF N > %d THEN\n" % i, "L%d: BEGIN\n" % i, "WHILE N < %d DO\n" % i, "REPEAT\n"][i % 4]
                    for i in range(n))
    closes = "".join(["SET N = 1; END IF;\n", "SET N = 2; END L%d;\n" % i, "SET N = 3; END WHILE;\n",
                      "SET N = 4; UNTIL N > 0 END REPEAT;\n"][i % 4] for i in reversed(range(n)))
    out = "BEGIN\n  DECLARE N INT DEFAULT 0;\n" + opens + closes + "END;\n"
else:
    sys.exit("kind: trigger, compound, nested, procedure, procnested, compiled, compiledtrigger, "
             "compiledfunction or compilednested")
sys.stdout.write(out)
