#!/usr/bin/env python3
"""Writes statements whose lists hold SIZE items: a GRANT to SIZE grantees, a REVOKE
from as many, a COMMENT ON of SIZE columns, a DROP of SIZE table spaces and both
forms of SET INTEGRITY over SIZE tables.  Run at doubling sizes, the times show
whether these statements stay linear in their length.

  gen_long_lists.py SIZE > file.sql
"""
import sys

n = int(sys.argv[1])
out = [
    "GRANT SELECT, UPDATE ON TABLE APP.T TO " + ", ".join("USER U%d" % i for i in range(n)) + ";\n",
    "REVOKE BIND, EXECUTE ON PACKAGE APP.P FROM " + ", ".join("GROUP G%d" % i for i in range(n)) + ";\n",
    "COMMENT ON APP.T (" + ", ".join("C%d IS 'column %d'" % (i, i) for i in range(n)) + ");\n",
    "DROP TABLESPACES " + ", ".join("TS%d" % i for i in range(n)) + ";\n",
    "SET INTEGRITY FOR " + ", ".join("APP.T%d" % i for i in range(n)) + " OFF;\n",
    "SET INTEGRITY FOR " + ", ".join("T%d FOREIGN KEY, CHECK" % i for i in range(n)) + " IMMEDIATE UNCHECKED;\n",
]
sys.stdout.write("".join(out))
