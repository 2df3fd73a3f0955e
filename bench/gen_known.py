#!/usr/bin/env python3
"""Writes a script of about SIZE bytes made only of statements that every dialect's
grammar knows (transaction control and declare sections), with comments and layout,
deterministically."""
import random
import sys

size = int(sys.argv[1]) if len(sys.argv) > 1 else 20_000_000
rng = random.Random(20261212)
pieces = [
    "COMMIT;\n", "COMMIT WORK;\n", "ROLLBACK;\n", "rollback work ;\n",
    "BEGIN DECLARE SECTION;\nEND DECLARE SECTION;\n",
    "-- close the unit of work before the next batch\n",
    "/* a block comment\n   over two lines */\n",
    "\tCOMMIT\n\tWORK\n;\n",
    "\n",
]
out = []
total = 0
while total < size:
    piece = rng.choice(pieces)
    out.append(piece)
    total += len(piece)
sys.stdout.write("".join(out))
