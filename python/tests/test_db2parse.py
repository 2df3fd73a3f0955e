"""The Python module over the C library: what results hold, offsets in the caller's
text, options refused, files, pickling, threads and `pip install .`."""
import os
import pickle
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

import pytest

import db2parse

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def test_statements_and_errors_point_into_the_text_passed_in():
    # Non-ASCII text before the error: offsets count characters of the str, not bytes.
    text = "values 'Zürich, 東京';\nselect * form t;\n"
    result = db2parse.parse(text, dialect="8")
    assert result.dialect == "8"
    assert [s.kind for s in result.statements] == ["SELECT", "select * form"]  # no kind fired: its first words
    assert text[result.statements[0].start:result.statements[0].end] == "values 'Zürich, 東京'"
    assert text[result.statements[1].start:result.statements[1].end] == "select * form t"
    assert result.statements[1].first_line == 2 and result.statements[1].error_count == 1
    [error] = result.errors
    assert (error.line, error.column) == (2, 10)
    assert text[error.offset:].startswith("form")
    assert not result.ok
    # bytes in, byte offsets out
    raw = db2parse.parse(text.encode("utf-8"))
    assert raw.errors[0].offset == text.encode("utf-8").index(b"form")


def test_processor_scripts_and_dialects():
    result = db2parse.parse("values 1@\nECHO hello@\n!ls@\ncommit@\n", terminator="@")
    assert [s.kind for s in result.statements] == ["SELECT", "command", "command", "COMMIT"]
    assert result.ok
    # The same text as a plain script is SQL, and fails.
    assert not db2parse.parse("values 1@\nECHO hello@\n").ok
    assert db2parse.DEFAULT_DIALECT in db2parse.DIALECTS
    assert db2parse.parse("select 1 from t").dialect == db2parse.DEFAULT_DIALECT
    # A statement version 8 added is an error in version 6.
    text = "create sequence s start with 1"
    assert db2parse.parse(text, dialect="8").ok and not db2parse.parse(text, dialect="6").ok


def test_tokens_cover_the_text():
    text = "select a, -- note\n  'it''s' from t /* x */ where b = 1"
    tokens = db2parse.lex(text).tokens
    assert "".join(t.text for t in tokens) == text
    assert [t.text for t in tokens if not t.hidden][:3] == ["select", "a", ","]
    assert {t.text for t in tokens if t.hidden} >= {"-- note", "\n", "/* x */", " "}
    assert tokens[0].name == '"select"' and (tokens[0].line, tokens[0].column) == (1, 1)
    parsed = db2parse.parse(text, tokens=True)
    assert [t.text for t in parsed.tokens] == [t.text for t in tokens]
    assert db2parse.parse(text).tokens == []
    # The lexer alone reports a character that starts no token, and no statements.
    result = db2parse.lex("select ~ 1")
    assert result.statements == [] and result.errors[0].message == "invalid character '~'"


@pytest.mark.parametrize("options, error", [
    ({"dialect": "9"}, db2parse.DialectError),
    ({"dialect": 8}, TypeError),
    ({"terminator": "ab"}, db2parse.DialectError),
    ({"terminator": ""}, db2parse.DialectError),
])
def test_options_refused(options, error):
    with pytest.raises(error):
        db2parse.parse("values 1", **options)


def test_check_file(tmp_path):
    clp = tmp_path / "deploy.db2"
    clp.write_bytes(b"\xef\xbb\xbfECHO hello;\nselect * form t;\n")
    result = db2parse.check_file(clp)
    assert result.path == str(clp)
    assert [s.kind for s in result.statements][0] == "command"
    assert [(e.line, e.column) for e in result.errors] == [(2, 10)]
    # A Latin-1 byte is kept as it is; positions after it stay right.
    latin = tmp_path / "latin.sql"
    latin.write_bytes(b"values 'caf\xe9';\nselect * form t")
    result = db2parse.check_file(latin, processor=False)
    [error] = result.errors
    assert error.line == 2
    assert latin.read_bytes().decode("utf-8", "surrogateescape")[error.offset:].startswith("form")
    with pytest.raises(FileNotFoundError):
        db2parse.check_file(tmp_path / "missing.sql")


def test_results_pickle():
    result = db2parse.parse("select * form t; values 1", tokens=True)
    copy = pickle.loads(pickle.dumps(result))
    assert copy == result and copy.errors[0].message == result.errors[0].message


def test_threads_parse_at_once():
    scripts = ["select * from t%d where a = %d; values (1, 2" % (i, i) for i in range(40)]
    expected = [db2parse.parse(s, tokens=True) for s in scripts]
    with ThreadPoolExecutor(max_workers=4) as pool:
        assert list(pool.map(lambda s: db2parse.parse(s, tokens=True), scripts)) == expected


def test_pip_install_from_the_source_tree(tmp_path):
    target = tmp_path / "site"
    env = dict(os.environ)
    run = subprocess.run([sys.executable, "-m", "pip", "install", "--no-build-isolation", "--no-deps",
                          "--no-index", "--quiet", "--target", str(target), ROOT],
                         env=env, capture_output=True, text=True)
    assert run.returncode == 0, run.stdout + run.stderr
    assert (target / "db2parse" / "libdb2parse.so.1").exists()
    # The installed module finds the library installed with it.
    env.pop("DB2PARSE_LIBRARY", None)
    env["PYTHONPATH"] = str(target)
    check = subprocess.run([sys.executable, "-c", "import db2parse; print(db2parse.__file__);"
                            "print(len(db2parse.parse('select * form t').errors))"],
                           env=env, capture_output=True, text=True, cwd=str(tmp_path))
    assert check.returncode == 0, check.stderr
    assert check.stdout.split() == [str(target / "db2parse" / "__init__.py"), "1"]


def test_document_edits_give_the_results_of_parses():
    # str (non-ASCII before and after the edits) and bytes, plain and processor scripts,
    # with tokens: after each edit the document's result is a parse's of its text.
    scripts = [
        ("values 'Zürich';\nselect * from t;\n-- 東京\nvalues 3;\n", {"dialect": "8", "tokens": True}),
        (b"values 1;\nselect * form t;\nvalues 3;\n", {}),
        ("values 1@\nECHO hello@\ncreate procedure p() begin values 1; end@\n", {"terminator": "@"}),
    ]
    pieces = [";", "'", "--", "/*", "*/", " BEGIN ", " END ", "@", "\n", "x", "é", "東"]
    rng = random.Random(26)
    for text, options in scripts:
        with db2parse.Document(text, **options) as document:
            for _ in range(12):
                start = rng.randrange(len(text) + 1)
                end = min(len(text), start + rng.randrange(6))
                inserted = "".join(rng.choice(pieces) for _ in range(rng.randrange(3)))
                if isinstance(text, bytes):
                    inserted = inserted.encode("utf-8")
                document.edit(start, end, inserted)
                text = text[:start] + inserted + text[end:]
                assert document.text == text
                assert document.result() == db2parse.parse(text, **options)


def test_document_options_and_closing():
    with pytest.raises(db2parse.DialectError):
        db2parse.Document("values 1;", dialect="9")
    document = db2parse.Document("values 1;")
    with pytest.raises(TypeError):
        document.edit(0, 0, b"x")
    document.edit(100, 200, " values 2;")  # past the end: at the end
    assert [s.kind for s in document.result().statements] == ["SELECT", "SELECT"]
    document.close()
    with pytest.raises(ValueError):
        document.result()
