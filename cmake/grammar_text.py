"""Reading ANTLR 2 grammar files as tokens: words, punctuation, strings, and actions
({...}) and arguments ([...]) each as one token, comments left out.  Used by the build
(antlr2_tool.py) and by the tests that read the grammars."""

import re

WORD = re.compile(r"[A-Za-z_]\w*")


def skip_quoted(text, i):
    """The index after the string or character literal that starts at i."""
    quote, n = text[i], len(text)
    i += 1
    while i < n and text[i] != quote:
        i += 2 if text[i] == "\\" else 1
    return i + 1


def skip_block(text, i):
    """The index after the bracketed block ({...} or [...]) that starts at i; strings,
    characters and comments inside it do not count."""
    opening = text[i]
    closing = "}" if opening == "{" else "]"
    depth, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            i = skip_quoted(text, i)
            continue
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        if text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
            continue
        if c == opening:
            depth += 1
        elif c == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return n


def grammar_tokens(text):
    """(kind, text, line) of each token: kind is "id", "str", "action", "arg" or
    "punct"; line is the line the token begins on."""
    tokens, i, n, line = [], 0, len(text), 1
    while i < n:
        c = text[i]
        if c.isspace():
            line += c == "\n"
            i += 1
            continue
        kind = None
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
        elif c in "\"'":
            end, kind = skip_quoted(text, i), "str"
        elif c in "{[":
            end, kind = skip_block(text, i), "action" if c == "{" else "arg"
        else:
            word = WORD.match(text, i)
            end, kind = (word.end(), "id") if word else (i + 1, "punct")
        if kind:
            tokens.append((kind, text[i:end], line))
        line += text.count("\n", i, end)
        i = end
    return tokens
