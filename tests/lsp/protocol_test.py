"""db2-language-server at the protocol level: a scripted client over pipes.

    python3 protocol_test.py SERVER [unittest options]
"""

import json
import random
import sys
import time
import unittest

from lspclient import Client

SERVER = None


def doc(uri):
    return {"textDocument": {"uri": uri}}


class Protocol(unittest.TestCase):
    def setUp(self):
        self.client = Client(SERVER)

    def tearDown(self):
        process = self.client.process
        if process.poll() is None:
            process.kill()
            process.wait()
        for stream in (process.stdin, process.stdout):
            try:
                stream.close()
            except OSError:
                pass

    def error_of(self, reply):
        self.assertIn("error", reply, reply)
        return reply["error"]["code"]

    def test_malformed_messages_get_errors_and_the_server_goes_on(self):
        c = self.client
        self.assertEqual(self.error_of(c.reply_to(c.request("textDocument/hover", {}))), -32002)
        c.initialize()
        cases = [
            ("{not json", -32700),
            ("[1, 2]", -32600),
            ('"text"', -32600),
            ('{"jsonrpc": "2.0", "id": 7}', -32600),
            ('{"jsonrpc": "2.0", "id": 8, "method": 42}', -32600),
            ('{"jsonrpc": "2.0", "id": {"a": 1}, "method": "shutdown"}', -32600),
            ('{"jsonrpc": "2.0", "id": 9, "method": "no/such/method"}', -32601),
            ('{"jsonrpc": "2.0", "id": 10, "method": "textDocument/documentSymbol", "params": {}}', -32602),
            ('{"jsonrpc": "2.0", "id": 11, "method": "textDocument/documentSymbol", "params": 5}', -32602),
            ('{"jsonrpc": "2.0", "id": 12, "method": "textDocument/completion",'
             ' "params": {"textDocument": {"uri": "file:///none.sql"}, "position": {"line": 0, "character": 0}}}',
             -32602),
            ('{"jsonrpc": "2.0", "id": 13, "method": "textDocument/hover",'
             ' "params": {"textDocument": {"uri": "file:///none.sql"}, "position": "here"}}', -32602),
            (b'{"jsonrpc": "2.0", "id": 14, "method": "\xff\xfe"}', -32700),
        ]
        for body, code in cases:
            c.send_raw(body)
            self.assertEqual(self.error_of(c.receive()), code, body)
        # Notifications the server cannot read get no reply and change nothing.
        c.notify("textDocument/didOpen", {"textDocument": {"uri": 5}})
        c.notify("textDocument/didChange", {"textDocument": {"uri": "file:///x.sql"}, "contentChanges": "x"})
        c.notify("$/cancelRequest", {})
        c.notify("workspace/didChangeConfiguration", {"settings": {"dialect": "9", "terminator": "abc"}})
        # Settings it cannot take are answered with a message each.
        for setting in ("dialect", "terminator"):
            message = c.receive()
            self.assertEqual(message["method"], "window/showMessage", message)
            self.assertIn("the setting " + setting, message["params"]["message"])
        # A header without a length, and one with a bad length.
        c.send_bytes(b"Content-Type: x\r\n\r\n")
        self.assertEqual(self.error_of(c.receive()), -32700)
        c.send_bytes(b"Content-Length: 12abc\r\n\r\n")
        self.assertEqual(self.error_of(c.receive()), -32700)
        # Still serving, with the settings unchanged (dialect 8, ";").
        c.open("file:///a.sql", "values 1;\n")
        self.assertEqual(c.diagnostics("file:///a.sql"), [])
        self.assertEqual(c.reply_to(c.request("shutdown"))["result"], None)
        self.assertEqual(self.error_of(c.reply_to(c.request("textDocument/documentSymbol", doc("file:///a.sql")))),
                         -32600)
        c.notify("exit")
        self.assertEqual(c.close(), 0)

    def test_random_messages_never_bring_it_down(self):
        c = self.client
        c.initialize()
        rng = random.Random(1213)
        methods = ["textDocument/didOpen", "textDocument/didChange", "textDocument/didClose",
                   "textDocument/completion", "textDocument/hover", "textDocument/documentSymbol",
                   "textDocument/foldingRange", "textDocument/semanticTokens/full", "$/cancelRequest",
                   "workspace/didChangeConfiguration", "initialize"]
        values = [None, True, 0, -1, 2 ** 40, 1.5, "", "file:///r.sql", "x\u00e9\U0001F600", [], {}, [1, "a"],
                  {"line": -5, "character": 10 ** 6}, {"line": 0, "character": 3},
                  {"uri": "file:///r.sql", "text": "values 1;\n", "version": 1}]

        def value(depth=0):
            if depth < 3 and rng.random() < 0.4:
                keys = ["textDocument", "uri", "text", "position", "contentChanges", "settings", "id", "line",
                        "character", "processorScript", "dialect", "terminator"]
                return {rng.choice(keys): value(depth + 1) for _ in range(rng.randint(1, 4))}
            return rng.choice(values)

        c.open("file:///r.sql", "select * from t where a = 1;\n")
        for i in range(300):
            kind = rng.random()
            if kind < 0.1:
                c.send_raw(bytes(rng.randrange(256) for _ in range(rng.randint(0, 40))))
            else:
                message = {"jsonrpc": "2.0", "method": rng.choice(methods), "params": value()}
                if kind < 0.6:
                    message["id"] = rng.choice([i, str(i), None, [i]])
                c.send_raw(json.dumps(message))
        probe = c.request("textDocument/documentSymbol", doc("file:///r.sql"))
        reply = c.reply_to(probe)
        self.assertTrue("result" in reply or "error" in reply)
        c.reply_to(c.request("shutdown"))
        c.notify("exit")
        self.assertEqual(c.close(), 0)

    def test_exit_without_shutdown(self):
        self.client.initialize()
        self.client.notify("exit")
        self.assertEqual(self.client.close(), 1)

    def test_ranges_count_utf16_units(self):
        c = self.client
        c.initialize()
        # "é" is one unit in two bytes, "😀" two units in four bytes, a tab one unit.
        text = "values '\u00e9\U0001F600'\t, 1 ,, 2;\n\tcommit work work;\n"
        c.open("file:///u.sql", text)
        ranges = [(d["range"]["start"], d["range"]["end"], d["message"]) for d in c.diagnostics("file:///u.sql")]
        self.assertEqual(ranges, [
            ({"line": 0, "character": 18}, {"line": 0, "character": 19}, "unexpected token: ,"),
            ({"line": 1, "character": 13}, {"line": 1, "character": 17}, "unexpected token: work"),
        ])
        # Completion where the cursor stands after non-ASCII text, inside a word.
        c.change("file:///u.sql", "select '\U0001F600' from t wh", 2)
        c.diagnostics("file:///u.sql")
        reply = c.reply_to(c.request("textDocument/completion",
                                     {**doc("file:///u.sql"), "position": {"line": 0, "character": 21}}))
        items = reply["result"]["items"]
        self.assertIn("where", [i["label"] for i in items])
        edit = next(i for i in items if i["label"] == "where")["textEdit"]["range"]
        self.assertEqual(edit, {"start": {"line": 0, "character": 19}, "end": {"line": 0, "character": 21}})

    def test_range_edits_leave_the_diagnostics_of_the_edited_text(self):
        c = self.client
        reply = c.initialize()
        self.assertEqual(reply["result"]["capabilities"]["textDocumentSync"]["change"], 2)
        text = "values 1;\r\nselect '\u00e9\U0001F600' from t;\nvalues 3;\rvalues 4;\n"
        c.open("file:///e.sql", text)
        c.diagnostics("file:///e.sql")

        def utf16_offset(text, line, character):
            lines = text.replace("\r\n", "\0\n").replace("\r", "\n").split("\n")
            at = 0
            for l in range(line):
                at += len(lines[l]) + 1
            units = 0
            i = at
            while units < character and text[i] not in "\r\n":
                units += 2 if ord(text[i]) > 0xFFFF else 1
                i += 1
            return i

        # (start line, character, end line, character, new text), applied in turn; the
        # second notification carries two changes, the second made on the first's text.
        steps = [
            [(1, 12, 1, 12, " ,,")],                     # after the emoji: an error
            [(0, 7, 0, 8, "("), (2, 0, 2, 6, "valuez")],  # two changes at once
            [(3, 8, 3, 9, "")],                          # a terminator goes
            [(1, 0, 2, 0, "")],                          # a line goes, with its CR LF
        ]
        for version, changes in enumerate(steps, 2):
            content = []
            for line, character, end_line, end_character, new in changes:
                start = utf16_offset(text, line, character)
                end = utf16_offset(text, end_line, end_character)
                text = text[:start] + new + text[end:]
                content.append({"range": {"start": {"line": line, "character": character},
                                          "end": {"line": end_line, "character": end_character}},
                                "text": new})
            c.notify("textDocument/didChange",
                     {"textDocument": {"uri": "file:///e.sql", "version": version}, "contentChanges": content})
            edited = c.diagnostics("file:///e.sql")
            c.open("file:///whole%d.sql" % version, text)
            self.assertEqual(edited, c.diagnostics("file:///whole%d.sql" % version), (version, text))
            self.assertTrue(edited or version == 5, (version, text))

    def test_range_edits_that_change_the_terminator_lines_show(self):
        c = self.client
        c.initialize()
        c.open("file:///t.sql", "values 1;\nvalues 2;\nvalues (3);\n")
        c.diagnostics("file:///t.sql")
        text = "values 1;\nvalues 2;\nvalues (3);\n"
        # Edits at the ends of lines, one at a time: "@" ends the statements (a processor
        # script), then a character after one hides it again.
        steps = [(0, 8, 9, "@"), (1, 8, 9, "@"), (0, 9, 9, "x"), (2, 10, 11, "@")]
        for version, (line, character, end, new) in enumerate(steps, 2):
            lines = text.split("\n")
            at = sum(len(l) + 1 for l in lines[:line])
            text = text[:at + character] + new + text[at + end:]
            c.notify("textDocument/didChange", {"textDocument": {"uri": "file:///t.sql", "version": version},
                                                "contentChanges": [{"range": {"start": {"line": line, "character": character},
                                                                              "end": {"line": line, "character": end}},
                                                                    "text": new}]})
            edited = c.diagnostics("file:///t.sql")
            c.open("file:///t-whole%d.sql" % version, text)
            self.assertEqual(edited, c.diagnostics("file:///t-whole%d.sql" % version), (version, text))
            if version == 3:
                self.assertEqual(edited, [], "a processor script now")

    def test_processor_scripts_by_name_and_by_setting(self):
        c = self.client
        c.initialize({"dialect": "7.2"})
        text = "ECHO hello;\nLIST TABLES;\nvalues 1;\n"
        c.open("file:///s.db2", text)
        c.open("file:///s.sql", text)
        self.assertEqual(c.diagnostics("file:///s.db2"), [])
        self.assertEqual(len(c.diagnostics("file:///s.sql")), 2)
        symbols = c.reply_to(c.request("textDocument/documentSymbol", doc("file:///s.db2")))["result"]
        self.assertEqual([(s["name"], s["kind"], s["detail"]) for s in symbols],
                         [("ECHO hello", 24, ""), ("LIST TABLES", 24, ""), ("SELECT", 19, "values 1")])
        hover = c.reply_to(c.request("textDocument/hover", {**doc("file:///s.db2"), "position": {"line": 1, "character": 2}}))
        self.assertEqual(hover["result"]["contents"]["value"], "**command**\n\nterminator `;`")
        # Settings change: every document is parsed again.
        c.notify("workspace/didChangeConfiguration", {"settings": {"db2": {"processorScript": True, "terminator": "@"}}})
        c.change("file:///s.sql", "ECHO x@\nvalues 1@\nfoo@", 2)
        diagnostics = c.diagnostics("file:///s.sql")
        while len(diagnostics) != 1:
            diagnostics = c.diagnostics("file:///s.sql")
        self.assertEqual(diagnostics[0]["range"]["start"], {"line": 2, "character": 0})

    def test_terminator_found_by_itself(self):
        c = self.client
        c.initialize()
        # SQL PL as its scripts are written for "db2 -td@": no setting says "@".
        text = "CREATE PROCEDURE p ()\nLANGUAGE SQL\nBEGIN\n  DECLARE x INT;\n  SET x = 1;\nEND@\nCALL p ()@\n"
        c.open("file:///p.sql", text)
        self.assertEqual(c.diagnostics("file:///p.sql"), [])
        hover = c.reply_to(c.request("textDocument/hover", {**doc("file:///p.sql"), "position": {"line": 6, "character": 1}}))
        self.assertEqual(hover["result"]["contents"]["value"], "**CALL**\n\nterminator `@`")
        # A terminator line of the script's own wins.
        c.change("file:///p.sql", "--#SET TERMINATOR @\n" + text.replace("CALL p ()@", "CALL p ()@\n--#SET TERMINATOR ;\nCOMMIT;"), 2)
        self.assertEqual(c.diagnostics("file:///p.sql"), [])

    def test_symbols_folding_semantic_tokens_hover(self):
        c = self.client
        c.initialize()
        text = "-- two statements\nselect a,\n  'x', 1\nfrom t;\nfoo bar;\n"
        c.open("file:///f.sql", text)
        c.diagnostics("file:///f.sql")
        symbols = c.reply_to(c.request("textDocument/documentSymbol", doc("file:///f.sql")))["result"]
        self.assertEqual([(s["name"], s["range"]["start"]["line"], s["range"]["end"]["line"]) for s in symbols],
                         [("SELECT", 1, 3), ("foo bar", 4, 4)])
        self.assertEqual([s["detail"] for s in symbols], ["select a,", "(1 error)"])
        folds = c.reply_to(c.request("textDocument/foldingRange", doc("file:///f.sql")))["result"]
        self.assertEqual(folds, [{"startLine": 1, "endLine": 3}])
        data = c.reply_to(c.request("textDocument/semanticTokens/full", doc("file:///f.sql")))["result"]["data"]
        legend = ["keyword", "variable", "string", "number", "comment", "operator"]
        tokens, line, char = [], 0, 0
        for i in range(0, len(data), 5):
            line += data[i]
            char = data[i + 1] if data[i] else char + data[i + 1]
            tokens.append((line, char, data[i + 2], legend[data[i + 3]]))
        self.assertEqual(tokens[:8], [(0, 0, 17, "comment"), (1, 0, 6, "keyword"), (1, 7, 1, "variable"),
                                      (1, 8, 1, "operator"), (2, 2, 3, "string"), (2, 5, 1, "operator"),
                                      (2, 7, 1, "number"), (3, 0, 4, "keyword")])
        hover = c.reply_to(c.request("textDocument/hover", {**doc("file:///f.sql"), "position": {"line": 4, "character": 1}}))
        self.assertEqual(hover["result"]["contents"]["value"], "**foo bar**\n\n1 syntax error")
        nothing = c.reply_to(c.request("textDocument/hover", {**doc("file:///f.sql"), "position": {"line": 0, "character": 3}}))
        self.assertIsNone(nothing["result"])

    def test_replies_from_workers_stay_whole(self):
        # Replies written by workers while the server reads must keep their framing.
        c = self.client
        c.initialize()
        c.open("file:///w.sql", "select * from t ")
        ids = set()
        for i in range(60):
            ids.add(c.request("textDocument/completion", {**doc("file:///w.sql"), "position": {"line": 0, "character": 16}}))
            if i % 10 == 0:
                c.change("file:///w.sql", "select * from t " + " " * i, i + 2)
        while ids:
            message = c.receive()
            self.assertIsNotNone(message)
            if "id" in message:
                self.assertIn("result", message)
                ids.discard(message["id"])

    def test_compound_bodies_fold(self):
        c = self.client
        c.initialize()
        text = ("CREATE TRIGGER t1 AFTER INSERT ON t\nFOR EACH ROW MODE DB2SQL\nBEGIN ATOMIC\n"
                "  UPDATE t SET a = 1;\n  UPDATE t SET b = 2;\nEND;\ncommit;\n")
        c.open("file:///t.sql", text)
        self.assertEqual(c.diagnostics("file:///t.sql"), [])
        folds = c.reply_to(c.request("textDocument/foldingRange", doc("file:///t.sql")))["result"]
        self.assertEqual(folds, [{"startLine": 0, "endLine": 5}, {"startLine": 2, "endLine": 5}])

    def test_big_documents_and_cancelled_requests_block_nothing(self):
        c = self.client
        c.initialize()
        big = "select a, b, c from t where a = 1 and b in (1, 2, 3);\n" * 300000  # 16 MB
        c.open("file:///big.sql", big)
        c.open("file:///small.sql", "select * from t ")
        # The small document is served while the big one is still being parsed.
        slow = c.request("textDocument/completion", {**doc("file:///big.sql"), "position": {"line": 300000, "character": 0}})
        c.notify("$/cancelRequest", {"id": slow})
        quick = c.request("textDocument/completion", {**doc("file:///small.sql"), "position": {"line": 0, "character": 16}})
        # The cancelled request may answer first (a parse that stops at its first token
        # is quick too); what must not come first is the big document's analysis.
        first = c.wait_for(lambda m: m.get("id") == quick or
                           (m.get("method") == "textDocument/publishDiagnostics" and m["params"]["uri"] == "file:///big.sql"))
        self.assertEqual(first.get("id"), quick, first)
        reply = c.reply_to(slow, timeout=60)
        self.assertEqual(reply.get("error", {}).get("code"), -32800, str(reply)[:200])
        # A change replaces the text being parsed: its diagnostics are the new text's.
        c.change("file:///big.sql", "foo;", 2)
        diagnostics = c.diagnostics("file:///big.sql", timeout=60)
        while diagnostics == []:
            diagnostics = c.diagnostics("file:///big.sql", timeout=60)
        self.assertEqual([d["message"] for d in diagnostics][:1], ["unexpected token: foo"])
        c.reply_to(c.request("shutdown"))
        c.notify("exit")
        self.assertEqual(c.close(), 0)

    def completion_items(self, uri, text, version=1, line=0):
        c = self.client
        c.change(uri, text, version)
        c.diagnostics(uri)
        lines = text.split("\n")
        reply = c.reply_to(c.request("textDocument/completion", {
            **doc(uri), "position": {"line": line, "character": len(lines[line])}}))
        return reply["result"]["items"]

    def test_completion_in_the_users_letter_case_with_snippets(self):
        c = self.client
        c.reply_to(c.request("initialize", {"processId": None, "rootUri": None, "capabilities": {
            "textDocument": {"completion": {"completionItem": {"snippetSupport": True}}}}}))
        c.notify("initialized", {})
        c.open("file:///c.sql", "")
        c.diagnostics("file:///c.sql")
        # The word being typed says the case; before a word, the last keyword does.
        for version, (text, expected) in enumerate([("SEL", "SELECT"), ("sel", "select"), ("Sel", "SELECT"),
                                                    ("SELECT * FROM T ", "WHERE"), ("select * FROM t w", "where"),
                                                    ("select * from t ", "where")]):
            items = self.completion_items("file:///c.sql", text, version + 2)
            labels = [i["label"] for i in items]
            self.assertIn(expected, labels, text)
            item = next(i for i in items if i["label"] == expected)
            self.assertEqual((item["kind"], item["textEdit"]["newText"], item["insertTextFormat"]), (14, expected, 1))
        # Every item has a kind; "(" is an operator.
        items = self.completion_items("file:///c.sql", "insert into t ", 10)
        self.assertEqual({i["label"]: i["kind"] for i in items if i["label"] in ("(", "values")},
                         {"(": 24, "values": 14})
        self.assertTrue(all("kind" in i for i in items))
        # A placeholder is a snippet with one field, named by it.
        (item,) = self.completion_items("file:///c.sql", "select * from t where ", 11)
        self.assertEqual((item["label"], item["kind"], item["insertTextFormat"], item["filterText"]),
                         ("<condition>", 15, 2, "condition"))
        self.assertEqual(item["textEdit"]["newText"], "${1:condition}")
        items = self.completion_items("file:///c.sql", "update t set ", 12)
        self.assertEqual([(i["label"], i["kind"], i["textEdit"]["newText"]) for i in items],
                         [("<columnName>", 5, "${1:columnName}"), ("(", 24, "(")])

    def test_placeholders_left_out_without_snippets(self):
        c = self.client
        c.initialize()
        c.open("file:///c.sql", "")
        c.diagnostics("file:///c.sql")
        self.assertEqual(self.completion_items("file:///c.sql", "select * from t where ", 2), [])
        items = self.completion_items("file:///c.sql", "update t set ", 3)
        self.assertEqual([i["label"] for i in items], ["("])

    def test_outline_names_statements_by_kind_and_object(self):
        c = self.client
        c.initialize()
        text = ("CREATE PROCEDURE S.P (IN A INT)\nLANGUAGE SQL\nBEGIN\n  DECLARE X INT;\n"
                "  L1: LOOP\n    IF X > 1 THEN LEAVE L1; ELSE SET X = X + 1; END IF;\n  END LOOP L1;\n"
                "  SELECT C INTO X FROM T;\nEND;\n"
                "create unique index i1 on t (c);\n"
                "CREATE TRIGGER TR1 AFTER INSERT ON T FOR EACH ROW MODE DB2SQL BEGIN ATOMIC UPDATE T SET C = 2; END;\n"
                "CREATE TABLE \"My T\" (A INT);\nCREATE VIEW V AS SELECT * FROM T;\n"
                "CREATE FUNCTION F (A INT) RETURNS INT RETURN A + 1;\nDROP SEQUENCE Q;\nCREATE SCHEMA SCH;\n"
                "insert into s.t values (1);\nvalues 1;\nfoo bar;\n")
        c.open("file:///o.sql", text)
        self.assertEqual(len(c.diagnostics("file:///o.sql")), 1)
        symbols = c.reply_to(c.request("textDocument/documentSymbol", doc("file:///o.sql")))["result"]
        lines = text.split("\n")

        def outline(symbols):
            found = []
            for s in symbols:
                # The selection is the object's name, inside the statement.
                start, end = s["selectionRange"]["start"], s["selectionRange"]["end"]
                self.assertEqual(start["line"], end["line"])
                selected = lines[start["line"]][start["character"]:end["character"]]
                self.assertLessEqual((s["range"]["start"]["line"], s["range"]["start"]["character"]),
                                     (start["line"], start["character"]))
                entry = (s["name"], s["kind"], selected)
                children = outline(s.get("children", []))
                found.append((entry, children) if children else entry)
            return found

        self.assertEqual(outline(symbols), [
            (("CREATE PROCEDURE S.P", 6, "S.P"), [
                ("DECLARE X INT", 13, "DECLARE"),
                (("L1 : LOOP", 19, "L1"), [
                    (("IF X >", 19, "IF"), [("LEAVE L1", 19, "LEAVE"), ("SET X =", 19, "SET")]),
                ]),
                ("SELECT INTO", 19, "SELECT"),
            ]),
            ("CREATE INDEX i1", 20, "i1"),
            (("CREATE TRIGGER TR1", 24, "TR1"), [("UPDATE T", 19, "T")]),
            ('CREATE TABLE "My T"', 23, '"My T"'),
            ("CREATE VIEW V", 11, "V"),
            ("CREATE FUNCTION F", 12, "F"),
            ("DROP SEQUENCE Q", 16, "Q"),
            ("CREATE SCHEMA SCH", 3, "SCH"),
            ("INSERT s.t", 19, "s.t"),
            ("SELECT", 19, "values"),
            ("foo bar", 19, "foo"),
        ])
        self.assertEqual([s["detail"] for s in symbols[-2:]], ["values 1", "(1 error)"])

    def test_semantic_tokens_by_range_and_by_delta(self):
        c = self.client
        reply = c.initialize()
        provider = reply["result"]["capabilities"]["semanticTokensProvider"]
        self.assertEqual((provider["full"], provider["range"]), ({"delta": True}, True))
        text = "".join("select a%d, 'x\ny', 1 from t; -- %d\n" % (i, i) for i in range(50))
        c.open("file:///s.sql", text)
        c.diagnostics("file:///s.sql")
        full = c.reply_to(c.request("textDocument/semanticTokens/full", doc("file:///s.sql")))["result"]

        def absolute(data):
            tokens, line, char = [], 0, 0
            for i in range(0, len(data), 5):
                line += data[i]
                char = data[i + 1] if data[i] else char + data[i + 1]
                tokens.append((line, char, data[i + 2], data[i + 3]))
            return tokens

        everything = absolute(full["data"])
        # A range: the tokens that start in it, numbered from the start of the document.
        part = c.reply_to(c.request("textDocument/semanticTokens/range", {
            **doc("file:///s.sql"), "range": {"start": {"line": 20, "character": 0}, "end": {"line": 30, "character": 0}}}))
        self.assertEqual(absolute(part["result"]["data"]), [t for t in everything if 20 <= t[0] < 30])
        # A change in the middle: the edits turn the old numbers into the new.
        previous = full
        for version, changed in enumerate([text.replace("a25,", "a25, b,"), text.replace("a25,", "a25, b,"),
                                           "-- all new\n" + text[:100]]):
            c.change("file:///s.sql", changed, version + 2)
            c.diagnostics("file:///s.sql")
            delta = c.reply_to(c.request("textDocument/semanticTokens/full/delta", {
                **doc("file:///s.sql"), "previousResultId": previous["resultId"]}))["result"]
            now = c.reply_to(c.request("textDocument/semanticTokens/full", doc("file:///s.sql")))["result"]
            self.assertNotEqual(delta["resultId"], previous["resultId"])
            data = list(previous["data"])
            for edit in sorted(delta["edits"], key=lambda e: -e["start"]):
                data[edit["start"]:edit["start"] + edit["deleteCount"]] = edit.get("data", [])
            self.assertEqual(data, now["data"], version)
            sent = sum(len(e.get("data", [])) for e in delta["edits"])
            if version == 0:
                self.assertLess(sent, 30)  # the one new token and what shifts around it
            if version == 1:
                self.assertEqual(delta["edits"], [])
            previous = now
        # An unknown previous result gets the whole set.
        whole = c.reply_to(c.request("textDocument/semanticTokens/full/delta", {
            **doc("file:///s.sql"), "previousResultId": "no such"}))["result"]
        self.assertEqual(whole["data"], previous["data"])

    def test_settings_are_checked(self):
        c = self.client

        def messages():
            return [m["params"]["message"] for m in c.backlog if m.get("method") == "window/showMessage"]

        # The number 6 means dialect "6" (its parser names the unknown word); the
        # settings may stand under "db2" here too.
        c.initialize({"db2": {"dialect": 6}})
        c.open("file:///d.sql", "foo;\n")
        self.assertEqual([d["message"] for d in c.diagnostics("file:///d.sql")],
                         ["Unknown identifier : foo .Expecting a SQL keyword"])
        for settings in ({"dialect": 8}, {"dialect": "7.2"}, {"dialect": 7.1}, {"batchSeparator": "GO"},
                         {"batchSeparator": ""}, {"processorScript": False}, {"terminator": "@"}):
            c.notify("workspace/didChangeConfiguration", {"settings": {"db2": settings}})
            c.diagnostics("file:///d.sql")
        self.assertEqual(messages(), [])
        # Values it cannot take: a message each, and the setting stays as it was (7.1).
        for settings, words in (({"dialect": 9}, "dialect 9 is none of \"6\", \"7.1\", \"7.2\", \"8\", \"11.5\"; dialect 7.1 stays"),
                                ({"dialect": "v8"}, 'dialect "v8"'),
                                ({"batchSeparator": "GOGO"}, 'batchSeparator "GOGO" is not one or two characters'),
                                ({"processorScript": "yes"}, 'processorScript "yes" is not true or false'),
                                ({"terminator": 5}, "terminator 5 is not")):
            c.notify("workspace/didChangeConfiguration", {"settings": {"db2": settings}})
            message = c.wait_for(lambda m: m.get("method") == "window/showMessage")
            self.assertEqual(message["params"]["type"], 1)
            self.assertIn(words, message["params"]["message"])
        c.change("file:///d.sql", "foo;\n", 2)
        self.assertEqual([d["message"] for d in c.diagnostics("file:///d.sql")],
                         ["Unknown identifier : foo .Expecting a SQL keyword"])

    def test_help_and_version_do_not_read_standard_input(self):
        import subprocess
        for option, start in (("--help", b"Usage: db2-language-server"), ("--version", b"db2-language-server ")):
            # Standard input stays open: the answer must not wait for it.
            process = subprocess.Popen([SERVER, option], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            out = process.stdout.read()
            self.assertEqual(process.wait(timeout=10), 0)
            self.assertTrue(out.startswith(start), out)
            process.stdin.close()
            process.stdout.close()
        process = subprocess.run([SERVER, "--bogus"], stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        self.assertEqual(process.returncode, 2)
        self.assertIn(b"--bogus", process.stderr)

    def test_broken_framing_skips_to_the_next_message(self):
        c = self.client
        c.initialize()
        # A header without a length, with a body behind it: the body is skipped and the
        # message after it is read.
        body = b'{"jsonrpc": "2.0", "id": 90, "method": "shutdown"}'
        c.send_bytes(b"Content-Type: x\r\n\r\n" + body)
        probe = c.request("no/such/method")
        self.assertEqual(self.error_of(c.receive()), -32700)
        self.assertEqual(self.error_of(c.reply_to(probe)), -32601)
        # A header line that never ends, then a message.
        c.send_bytes(b"X" * 100000 + b"\r\n")
        probe = c.request("no/such/method")
        self.assertEqual(self.error_of(c.receive()), -32700)
        self.assertEqual(self.error_of(c.reply_to(probe)), -32601)

    def test_a_body_too_big_is_refused_in_bounded_memory(self):
        c = self.client
        c.initialize()
        size = 300 * 1000 * 1000
        c.send_bytes(b"Content-Length: %d\r\n\r\n" % size)
        chunk = b" " * (1 << 20)
        sent = 0
        while sent < size:
            part = chunk[:min(len(chunk), size - sent)]
            c.send_bytes(part)
            sent += len(part)
        self.assertEqual(self.error_of(c.receive(timeout=60)), -32700)
        # Still serving.
        probe = c.request("no/such/method")
        self.assertEqual(self.error_of(c.reply_to(probe)), -32601)
        with open("/proc/%d/status" % c.process.pid) as status:
            peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        self.assertLess(peak * 1024, size // 3, "peak resident memory %d kB" % peak)

    def test_diagnostics_and_outline_are_bounded(self):
        c = self.client
        c.initialize()
        # A megabyte of invalid characters is one run, one diagnostic over all of it.
        c.open("file:///nul.sql", "\x01" * (1 << 20))
        diagnostics = c.diagnostics("file:///nul.sql", timeout=60)
        self.assertEqual([(d["range"]["start"], d["range"]["end"], d["message"]) for d in diagnostics][:1],
                         [({"line": 0, "character": 0}, {"line": 0, "character": 1 << 20},
                           "invalid character 0x01 and %d more in a row" % ((1 << 20) - 1))])
        self.assertEqual([d["message"] for d in diagnostics][1:], ["unexpected end of file"])
        # Past the limit, the last diagnostic says how many more there are, where the
        # first of them is.
        c.open("file:///many.sql", "foo;\n" * 3000)
        diagnostics = c.diagnostics("file:///many.sql", timeout=60)
        self.assertEqual(len(diagnostics), 1001)
        self.assertEqual(diagnostics[999]["range"]["start"], {"line": 999, "character": 0})
        self.assertEqual(diagnostics[1000]["message"], "2000 more errors not shown")
        self.assertEqual(diagnostics[1000]["range"]["start"], {"line": 1000, "character": 0})
        # The outline lists the first statements and then how many more there are.
        c.open("file:///long.sql", "commit;\n" * 6000)
        c.diagnostics("file:///long.sql", timeout=60)
        symbols = c.reply_to(c.request("textDocument/documentSymbol", doc("file:///long.sql")))["result"]
        self.assertEqual(len(symbols), 5001)
        self.assertEqual(symbols[4999]["range"]["start"]["line"], 4999)
        self.assertEqual(symbols[5000]["name"], "1000 more statements")
        self.assertEqual(symbols[5000]["range"]["start"]["line"], 5000)
        self.assertEqual(symbols[5000]["range"]["end"]["line"], 5999)

    def test_rapid_changes_leave_only_the_last_text(self):
        c = self.client
        c.initialize()
        line = "select a, b, c from t where a = 1 and b in (1, 2, 3);\n"
        base = line * 19000  # about 1 MB
        c.open("file:///typing.sql", base)
        # 200 keystrokes' worth of whole-text changes, as fast as the pipe takes them;
        # the last one leaves an error on line 10000.
        for version in range(2, 202):
            at = 10000 * len(line) + 7 + version % 5
            text = base[:at] + "x" * (version % 3) + base[at:]
            if version == 201:
                text = base[:10000 * len(line)] + "selec" + base[10000 * len(line) + 6:]
            c.change("file:///typing.sql", text, version)
        completion = c.request("textDocument/completion", {**doc("file:///typing.sql"), "position": {"line": 3, "character": 7}})
        reply = c.reply_to(completion, timeout=60)
        self.assertIn("items", reply.get("result", {}), str(reply)[:200])
        # The diagnostics that count are those of the last text; earlier texts' parses
        # were stopped or superseded.
        deadline = time.time() + 60
        while True:
            diagnostics = c.diagnostics("file:///typing.sql", timeout=60)
            if diagnostics and diagnostics[0]["message"] == "unexpected token: selec":
                break
            self.assertLess(time.time(), deadline, diagnostics[:1])
        self.assertEqual(diagnostics[0]["range"]["start"], {"line": 10000, "character": 0})
        with open("/proc/%d/status" % c.process.pid) as status:
            peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        self.assertLess(peak, 400 * 1024, "peak resident memory %d kB" % peak)

    def test_text_that_is_not_utf8(self):
        c = self.client
        c.initialize()
        # Raw bytes that are not UTF-8 inside the JSON text: the message cannot be read,
        # and the server says so and goes on.
        body = (b'{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":'
                b'{"uri":"file:///raw.sql","languageId":"sql","version":1,"text":"select \xff\xfe from t"}}}')
        c.send_raw(body)
        # A lone surrogate written as an escape is valid JSON but no character.
        c.send_raw('{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":'
                   '{"uri":"file:///lone.sql","languageId":"sql","version":1,"text":"select \\ud800 from t;"}}}')
        probe = c.request("no/such/method")
        self.assertEqual(self.error_of(c.reply_to(probe)), -32601)
        # Text with characters outside the basic plane still maps to UTF-16 positions.
        c.open("file:///wide.sql", "select '\U0001F600' from t x y;")
        diagnostics = c.diagnostics("file:///wide.sql")
        self.assertEqual([(d["range"]["start"], d["message"]) for d in diagnostics],
                         [({"line": 0, "character": 21}, "unexpected token: y")])
        c.reply_to(c.request("shutdown"))
        c.notify("exit")
        self.assertEqual(c.close(), 0)


if __name__ == "__main__":
    SERVER = sys.argv.pop(1)
    unittest.main()
