"""Parses DB2 SQL scripts: statements, errors and tokens as Python objects.

    >>> import db2parse
    >>> result = db2parse.parse("select * form t")
    >>> [(e.line, e.column) for e in result.errors]
    [(1, 10)]

The module calls the C library libdb2parse (db2parse.h) through ctypes, which lets go
of the interpreter lock for the length of each parse.  It loads, in this order, the
library DB2PARSE_LIBRARY names, the one installed beside this file, and the system's
libdb2parse.so.1.  Results are plain, picklable objects.

Offsets count characters of the text passed in (of a str), or bytes (of bytes).
"""

import bisect
import ctypes
import os
import re
import struct
from dataclasses import dataclass, field
from typing import List, NamedTuple, Optional, Tuple, Union

__all__ = ["parse", "lex", "check_file", "Document", "Result", "Statement", "Error", "Token", "DialectError",
           "DEFAULT_DIALECT", "DIALECTS", "library_version"]


class _Options(ctypes.Structure):
    _fields_ = [("dialect", ctypes.c_char_p), ("processor_script", ctypes.c_int),
                ("terminator", ctypes.c_char_p), ("batch_separator", ctypes.c_char_p),
                ("flags", ctypes.c_uint)]


class _Statement(ctypes.Structure):
    _fields_ = [("start_offset", ctypes.c_size_t), ("end_offset", ctypes.c_size_t),
                ("first_line", ctypes.c_int), ("last_line", ctypes.c_int), ("kind", ctypes.c_char_p),
                ("kind_ids", ctypes.POINTER(ctypes.c_long)), ("kind_id_count", ctypes.c_size_t),
                ("error_count", ctypes.c_int)]


class _Error(ctypes.Structure):
    _fields_ = [("line", ctypes.c_int), ("column", ctypes.c_int), ("offset", ctypes.c_size_t),
                ("message", ctypes.c_char_p)]


class _Token(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("name", ctypes.c_char_p), ("offset", ctypes.c_size_t),
                ("length", ctypes.c_size_t), ("line", ctypes.c_int), ("column", ctypes.c_int),
                ("hidden", ctypes.c_int)]


class _Result(ctypes.Structure):
    _fields_ = [("failure", ctypes.c_char_p), ("dialect", ctypes.c_char_p),
                ("statements", ctypes.POINTER(_Statement)), ("statement_count", ctypes.c_size_t),
                ("errors", ctypes.POINTER(_Error)), ("error_count", ctypes.c_size_t),
                ("tokens", ctypes.POINTER(_Token)), ("token_count", ctypes.c_size_t),
                ("events_json", ctypes.c_char_p), ("internal_", ctypes.c_void_p)]


# The token array read in one go: its fields as struct reads them, up to the next token.
_TOKEN_FORMAT = "@iPNNiii"
_TOKEN_FORMAT += "x" * (ctypes.sizeof(_Token) - struct.calcsize(_TOKEN_FORMAT))
assert struct.calcsize(_TOKEN_FORMAT) == ctypes.sizeof(_Token)

_WITH_TOKENS = 0x1
_WITH_EVENTS = 0x2


def _load():
    here = os.path.dirname(os.path.abspath(__file__))
    candidates = [os.environ.get("DB2PARSE_LIBRARY"), os.path.join(here, "libdb2parse.so.1"), "libdb2parse.so.1"]
    problems = []
    for candidate in candidates:
        if not candidate or (os.sep in candidate and not os.path.exists(candidate)):
            continue
        try:
            return ctypes.CDLL(candidate)
        except OSError as e:
            problems.append(str(e))
    raise ImportError("db2parse: the C library libdb2parse.so.1 was not found (install the db2parsers "
                      "package, or set DB2PARSE_LIBRARY): " + "; ".join(problems))


_lib = _load()
_lib.db2parse_parse.restype = ctypes.POINTER(_Result)
_lib.db2parse_parse.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.POINTER(_Options)]
_lib.db2parse_lex.restype = ctypes.POINTER(_Result)
_lib.db2parse_lex.argtypes = _lib.db2parse_parse.argtypes
_lib.db2parse_free_result.restype = None
_lib.db2parse_free_result.argtypes = [ctypes.POINTER(_Result)]
for _name in ("db2parse_default_dialect", "db2parse_version"):
    getattr(_lib, _name).restype = ctypes.c_char_p
    getattr(_lib, _name).argtypes = []
_lib.db2parse_dialect_name.restype = ctypes.c_char_p
_lib.db2parse_dialect_name.argtypes = [ctypes.c_size_t]
_lib.db2parse_document_new.restype = ctypes.c_void_p
_lib.db2parse_document_new.argtypes = _lib.db2parse_parse.argtypes
_lib.db2parse_document_edit.restype = ctypes.c_int
_lib.db2parse_document_edit.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_size_t, ctypes.c_char_p,
                                        ctypes.c_size_t]
_lib.db2parse_document_result.restype = ctypes.POINTER(_Result)
_lib.db2parse_document_result.argtypes = [ctypes.c_void_p]
_lib.db2parse_document_free.restype = None
_lib.db2parse_document_free.argtypes = [ctypes.c_void_p]


def _dialects():
    names = []
    while True:
        name = _lib.db2parse_dialect_name(len(names))
        if name is None:
            return tuple(names)
        names.append(name.decode())


#: The dialect a parse takes when none is named; the library decides it.
DEFAULT_DIALECT = _lib.db2parse_default_dialect().decode()
#: Every dialect the library knows, oldest first.
DIALECTS = _dialects()


def library_version() -> str:
    return _lib.db2parse_version().decode()


class DialectError(ValueError):
    """The options could not be used: an unknown dialect, a bad terminator."""


class Statement(NamedTuple):
    kind: str                 # "CREATE TABLE", "SELECT, INSERT", "command", or its first words
    start: int                # its first significant character
    end: int                  # just after its last one; the separator is not included
    first_line: int
    last_line: int
    kind_ids: Tuple[int, ...]  # the breakdown ids fired inside it
    error_count: int


class Error(NamedTuple):
    line: int      # from 1; 0 for an error without position
    column: int    # from 1, as the lexer counts (tabs stop every 8 columns)
    offset: int
    message: str


class Token(NamedTuple):
    type: int
    name: str      # in the dialect's vocabulary: '"select"', "ID", "WS"
    text: str
    start: int
    end: int
    line: int
    column: int
    hidden: bool   # whitespace and comments


@dataclass(frozen=True)
class Result:
    dialect: str
    statements: List[Statement] = field(default_factory=list)
    errors: List[Error] = field(default_factory=list)
    tokens: List[Token] = field(default_factory=list)
    path: Optional[str] = None

    @property
    def ok(self) -> bool:
        return not self.errors


class _Positions:
    """Turns byte offsets of the UTF-8 text back into character offsets of the str."""

    def __init__(self, text: str):
        self.starts = []   # byte offsets just after each multi-byte character
        self.extra = []    # bytes more than characters up to there
        extra = 0
        for match in re.finditer(r"[^\x00-\x7f]", text):
            extra += len(match.group().encode("utf-8", "surrogateescape")) - 1
            self.starts.append(match.start() + extra + 1)
            self.extra.append(extra)

    def __call__(self, offset: int) -> int:
        i = bisect.bisect_right(self.starts, offset)
        return offset - (self.extra[i - 1] if i else 0)


def _encode(value, what):
    if value is None:
        return None
    if not isinstance(value, str):
        raise TypeError("%s must be a str" % what)
    return value.encode("utf-8")


def _source(text):
    """The bytes of a text, and the function that turns their offsets into the text's."""
    if isinstance(text, str):
        data = text.encode("utf-8", "surrogateescape")
        return data, (_Positions(text) if not text.isascii() else (lambda offset: offset))
    if isinstance(text, (bytes, bytearray, memoryview)):
        return bytes(text), (lambda offset: offset)
    raise TypeError("text must be str or bytes, not %s" % type(text).__name__)


def _options(dialect, processor, terminator, batch_separator, tokens):
    if isinstance(dialect, (int, float)):
        raise TypeError("dialect must be a str such as %r" % DEFAULT_DIALECT)
    return _Options(_encode(dialect, "dialect"), 1 if processor else 0, _encode(terminator, "terminator"),
                    _encode(batch_separator, "batch_separator"), _WITH_TOKENS if tokens else 0)


def _result(pointer, source, position, path=None):
    """The Result a pointer from the library holds, which it frees."""
    if not pointer:
        raise MemoryError("db2parse: no memory for the result")
    try:
        raw = pointer.contents
        if raw.failure is not None:
            raise DialectError(raw.failure.decode("utf-8", "replace"))
        statements = []
        for i in range(raw.statement_count):
            s = raw.statements[i]
            statements.append(Statement(s.kind.decode("utf-8", "replace"), position(s.start_offset),
                                        position(s.end_offset), s.first_line, s.last_line,
                                        tuple(s.kind_ids[j] for j in range(s.kind_id_count)), s.error_count))
        errors = []
        for i in range(raw.error_count):
            e = raw.errors[i]
            errors.append(Error(e.line, e.column, position(e.offset), e.message.decode("utf-8", "replace")))
        token_list = []
        names = {}
        if raw.token_count:
            block = ctypes.string_at(raw.tokens, raw.token_count * ctypes.sizeof(_Token))
            text_of = source.__getitem__ if isinstance(source, str) else (
                lambda span: source[span].decode("utf-8", "replace"))
            for type_, name_address, offset, length, line, column, hidden in struct.iter_unpack(_TOKEN_FORMAT, block):
                name = names.get(type_)
                if name is None:
                    name = names[type_] = ctypes.string_at(name_address).decode()
                start, end = position(offset), position(offset + length)
                token_list.append(Token(type_, name, text_of(slice(start, end)), start, end, line, column,
                                        hidden != 0))
        return Result(raw.dialect.decode(), statements, errors, token_list, path)
    finally:
        _lib.db2parse_free_result(pointer)


def _run(function, text, dialect, processor, terminator, batch_separator, tokens, path=None):
    data, position = _source(text)
    options = _options(dialect, processor, terminator, batch_separator, tokens)
    source = text if isinstance(text, str) else data
    return _result(function(data, len(data), ctypes.byref(options)), source, position, path)


def parse(text: Union[str, bytes], dialect: Optional[str] = DEFAULT_DIALECT, processor: bool = False,
          terminator: Optional[str] = None, batch_separator: Optional[str] = None,
          tokens: bool = False) -> Result:
    """Parses a script.

    dialect: "6", "7.1", "7.2", "8", "11.5" (DIALECTS); DEFAULT_DIALECT, the library's, unless named.
    processor: a script of the DB2 command line processor; terminator (one or two
    characters, implies processor) is the terminator it starts with, ";" otherwise.
    batch_separator: a word such as "GO" that ends a batch on a line of its own.
    tokens: also every token of the script in Result.tokens.
    Raises DialectError for options the library refuses.
    """
    return _run(_lib.db2parse_parse, text, dialect, processor, terminator, batch_separator, tokens)


def lex(text: Union[str, bytes], dialect: Optional[str] = DEFAULT_DIALECT, batch_separator: Optional[str] = None) -> Result:
    """Only the lexer: Result.tokens holds every token, Result.errors the characters
    that start none; there are no statements."""
    return _run(_lib.db2parse_lex, text, dialect, False, None, batch_separator, True)


_PROCESSOR_SUFFIXES = (".db2", ".clp")


def check_file(path: Union[str, "os.PathLike[str]"], dialect: Optional[str] = DEFAULT_DIALECT,
               processor: Optional[bool] = None, terminator: Optional[str] = None,
               batch_separator: Optional[str] = None, tokens: bool = False) -> Result:
    """Parses a script file.  Its bytes are read as UTF-8 (other bytes are kept as they
    are), a byte-order mark is skipped.  processor=None: files named *.db2 or *.clp are
    processor scripts.  Result.path is the path."""
    path = os.fspath(path)
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("utf-8", "surrogateescape")
    if text.startswith("\ufeff"):
        text = text[1:]
    if processor is None:
        processor = path.lower().endswith(_PROCESSOR_SUFFIXES)
    result = _run(_lib.db2parse_parse, text, dialect, processor, terminator, batch_separator, tokens, path)
    return result


class Document:
    """A script kept parsed as it is edited, for editors: each edit parses again only the
    statements it can change, and result() is what parse() gives for the current text.

        document = db2parse.Document(text, dialect="8")
        document.edit(120, 121, "x")      # text[120:121] becomes "x"
        document.result().errors

    Offsets count characters of a str, bytes of bytes, as the text given first.  Options
    as parse() takes them; DialectError for options the library refuses.  close() (or a
    with block) frees it at once, as the garbage collector does otherwise.
    """

    def __init__(self, text: Union[str, bytes], dialect: Optional[str] = DEFAULT_DIALECT, processor: bool = False,
                 terminator: Optional[str] = None, batch_separator: Optional[str] = None, tokens: bool = False):
        self._handle = None
        data, _ = _source(text)
        self._text = text if isinstance(text, str) else data
        options = _options(dialect, processor, terminator, batch_separator, tokens)
        # Refused options refuse an empty script as well.
        _result(_lib.db2parse_parse(b"", 0, ctypes.byref(options)), b"", lambda offset: offset)
        self._handle = _lib.db2parse_document_new(data, len(data), ctypes.byref(options))
        if not self._handle:
            raise MemoryError("db2parse: no memory for the document")

    @property
    def text(self) -> Union[str, bytes]:
        return self._text

    def _byte(self, offset: int) -> int:
        if isinstance(self._text, bytes):
            return offset
        return len(self._text[:offset].encode("utf-8", "surrogateescape"))

    def edit(self, start: int, end: int, inserted: Union[str, bytes] = "") -> None:
        """Replaces text[start:end] with `inserted` (str for a str document, bytes for bytes)."""
        if self._handle is None:
            raise ValueError("the document is closed")
        if isinstance(self._text, str) != isinstance(inserted, str):
            raise TypeError("inserted must be %s like the document's text" % type(self._text).__name__)
        start, end, _ = slice(start, end).indices(len(self._text))
        end = max(start, end)
        data = inserted.encode("utf-8", "surrogateescape") if isinstance(inserted, str) else bytes(inserted)
        first, last = self._byte(start), self._byte(end)
        if _lib.db2parse_document_edit(self._handle, first, last - first, data, len(data)) != 0:
            raise MemoryError("db2parse: no memory for the edit")
        self._text = self._text[:start] + inserted + self._text[end:]

    def result(self) -> Result:
        if self._handle is None:
            raise ValueError("the document is closed")
        _, position = _source(self._text) if isinstance(self._text, str) else (None, lambda offset: offset)
        return _result(_lib.db2parse_document_result(self._handle), self._text, position)

    def close(self) -> None:
        if self._handle is not None:
            _lib.db2parse_document_free(self._handle)
            self._handle = None

    def __enter__(self) -> "Document":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def __del__(self) -> None:
        self.close()
