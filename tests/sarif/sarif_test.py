"""db2parse --format sarif: the log validates against the schema beside this file and
says what the text output says, with regions as an editor counts them.

    python3 sarif_test.py DB2PARSE [unittest options]
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

DEBIAN_PYTHON = "/usr/bin/python3"


def validator_ready():
    try:
        import jsonschema
    except ImportError:
        return False
    return "uri-reference" in jsonschema.FormatChecker().checkers


# Debian's python3-jsonschema checks URI formats (with python3-rfc3987); another
# interpreter's copy may not.
if __name__ == "__main__" and not validator_ready() and os.path.realpath(sys.executable) != os.path.realpath(
        DEBIAN_PYTHON) and os.path.exists(DEBIAN_PYTHON):
    os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, *sys.argv])

import jsonschema  # noqa: E402

DB2PARSE = None
SCHEMA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sarif-log.schema.json")


class Sarif(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(SCHEMA) as f:
            schema = json.load(f)
        # Every format the library knows: the schema is of draft 4, whose own list lacks
        # "uri-reference".
        checker = jsonschema.FormatChecker()
        if "uri-reference" not in checker.checkers:
            raise RuntimeError("this jsonschema cannot check URI references: install python3-jsonschema "
                                    "and python3-rfc3987")
        cls.validator = jsonschema.Draft4Validator(schema, format_checker=checker)
        cls.dir = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def write(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())
        return path

    def run_tool(self, *args, stdin=b""):
        process = subprocess.run([DB2PARSE, "--format", "sarif", *args], input=stdin, capture_output=True,
                                 cwd=self.dir.name)
        log = json.loads(process.stdout)
        errors = sorted(self.validator.iter_errors(log), key=lambda e: list(e.path))
        self.assertEqual([], ["%s: %s" % (list(e.path), e.message) for e in errors])
        self.assertEqual(len(log["runs"]), 1)
        return process.returncode, log["runs"][0]

    def regions(self, run):
        found = []
        for result in run["results"]:
            (location,) = result["locations"]
            physical = location["physicalLocation"]
            region = physical.get("region", {})
            found.append((physical["artifactLocation"].get("uri"), result["ruleId"], result["message"]["text"],
                          region.get("startLine"), region.get("startColumn"), region.get("endLine"),
                          region.get("endColumn")))
        return found

    def test_a_result_per_error_with_its_region(self):
        # A tab is one column, U+00E9 one UTF-16 unit, U+1F600 two; a string over two
        # lines ends on the second; an invalid character is one column wide.
        self.write("a b.sql", "commit work work;\n\tvalues '\u00e9\U0001F600' 1;\nvalues 1 'x\ny';\n~\n")
        self.write("clean.sql", "commit;\n")
        status, run = self.run_tool("a b.sql", "clean.sql")
        self.assertEqual(status, 1)
        self.assertEqual(run["tool"]["driver"]["name"], "db2parse")
        self.assertEqual(run["columnKind"], "utf16CodeUnits")
        self.assertEqual(run["invocations"], [{"executionSuccessful": True}])
        self.assertEqual(self.regions(run), [
            ("a%20b.sql", "syntax-error", "unexpected token: work", 1, 13, 1, 17),
            ("a%20b.sql", "syntax-error", "unexpected token: 1", 2, 15, 2, 16),
            ("a%20b.sql", "syntax-error", "unexpected token: 'x\ny'", 3, 10, 4, 3),
            ("a%20b.sql", "invalid-character", "invalid character '~'", 5, 1, 5, 2),
        ])
        rules = [rule["id"] for rule in run["tool"]["driver"]["rules"]]
        for result in run["results"]:
            self.assertEqual(rules[result["ruleIndex"]], result["ruleId"])
            self.assertEqual(result["level"], "error")

    def test_clean_scripts_and_standard_input(self):
        status, run = self.run_tool("-", stdin=b"\xef\xbb\xbfcommit;\n")
        self.assertEqual((status, run["results"]), (0, []))
        status, run = self.run_tool(stdin=b"commit work work;")
        self.assertEqual(status, 1)
        (result,) = run["results"]
        self.assertEqual(result["locations"][0]["physicalLocation"]["artifactLocation"],
                         {"description": {"text": "standard input"}})

    def test_scripts_that_could_not_be_read(self):
        self.write("bad.sql", "commit work work;")
        status, run = self.run_tool("missing.sql", "bad.sql", "50%:x.sql")
        self.assertEqual(status, 1)
        (invocation,) = run["invocations"]
        self.assertFalse(invocation["executionSuccessful"])
        notes = [(n["locations"][0]["physicalLocation"]["artifactLocation"]["uri"], n["message"]["text"])
                 for n in invocation["toolExecutionNotifications"]]
        self.assertEqual(notes, [("missing.sql", "missing.sql: No such file or directory"),
                                 ("50%25%3Ax.sql", "50%:x.sql: No such file or directory")])
        self.assertEqual(len(run["results"]), 1)
        status, run = self.run_tool("missing.sql")
        self.assertEqual((status, run["results"]), (2, []))


if __name__ == "__main__":
    DB2PARSE = sys.argv.pop(1)
    unittest.main()
