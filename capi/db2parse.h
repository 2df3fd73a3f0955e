/*
 * db2parse.h: parses DB2 SQL scripts from C (or any language that calls C).
 *
 *     db2parse_options options;
 *     db2parse_options_init(&options);
 *     options.dialect = "8";
 *     db2parse_result* result = db2parse_parse(text, length, &options);
 *     if (result && !result->failure)
 *         for (size_t i = 0; i < result->error_count; ++i)
 *             printf("%d:%d: %s\n", result->errors[i].line, result->errors[i].column,
 *                    result->errors[i].message);
 *     db2parse_free_result(result);
 *
 * A result is owned by the caller and holds everything it points to: free it with
 * db2parse_free_result, once.  It never points into the text passed in, which the
 * caller may release as soon as the call returns.
 *
 * Text is 8-bit: UTF-8 or a single-byte code page.  Offsets and lengths count bytes
 * from 0; lines count from 1; columns count from 1 as the lexer counts them (one per
 * byte, tabs stop every 8 columns).
 *
 * Thread safety: every function may be called from any number of threads at once; the
 * library keeps no state between calls that callers share.  A parse runs on the
 * calling thread and calls back into nothing.
 *
 * An editor's script, changed edit by edit, is kept as a db2parse_document: each edit
 * parses again only the statements it can change, and a result of the document is the
 * result db2parse_parse gives for its current text:
 *
 *     db2parse_document* document = db2parse_document_new(text, length, &options);
 *     db2parse_document_edit(document, 120, 1, "x", 1);   replaces byte 120 by "x"
 *     db2parse_result* now = db2parse_document_result(document);
 *     ...
 *     db2parse_free_result(now);
 *     db2parse_document_free(document);
 *
 * Link with -ldb2parse (pkg-config db2parse).  Programs that need every event as it
 * happens (tokens, pseudo tokens, suggestions) use the C++ API instead: a subclass of
 * ParserEventController handed to db2::parseScript (ProcessorScript.hpp).
 */
#ifndef DB2PARSE_H
#define DB2PARSE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define DB2PARSE_API __attribute__((visibility("default")))
#else
#define DB2PARSE_API
#endif

/* The version of this interface; db2parse_version() gives the library's. */
#define DB2PARSE_VERSION_MAJOR 1
#define DB2PARSE_VERSION_MINOR 1 /* 1: db2parse_document_* */

/* What a result holds besides statements and errors (db2parse_options.flags). */
#define DB2PARSE_WITH_TOKENS 0x1u /* every token of the script: tokens, token_count */
#define DB2PARSE_WITH_EVENTS 0x2u /* every event of the parse as JSON: events_json */

typedef struct db2parse_options {
    /* The DB2 version whose dialect parses the script, by name: "6", "7.1", "7.2",
     * "8" (db2parse_dialect_name lists what this library knows).  NULL means the
     * library's default (db2parse_default_dialect()). */
    const char* dialect;
    /* Nonzero: a script of the DB2 command line processor.  Statements end at the
     * terminator wherever it stands outside strings and comments, "--#SET TERMINATOR"
     * lines change it, processor commands (ECHO, EXPORT TO, ...) and "!" lines are
     * statements of their own with the kind "command". */
    int processor_script;
    /* The terminator such a script starts with: one or two characters, no letter,
     * digit, blank or quote.  NULL means ";".  Giving one implies processor_script. */
    const char* terminator;
    /* A word of one or two letters that ends a batch on a line of its own ("GO"), or
     * NULL for none. */
    const char* batch_separator;
    /* DB2PARSE_WITH_TOKENS, DB2PARSE_WITH_EVENTS, or 0. */
    unsigned flags;
} db2parse_options;

/* A statement of the script: its significant tokens, separators not included. */
typedef struct db2parse_statement {
    size_t start_offset;
    size_t end_offset; /* just after its last token */
    int first_line;
    int last_line;
    /* What it is: the names of the kinds fired inside it ("CREATE TABLE", "SELECT,
     * INSERT"), "command" for a processor command, or its first words when the
     * parser named none. */
    const char* kind;
    const long* kind_ids; /* the breakdown ids fired inside it, in order */
    size_t kind_id_count;
    int error_count; /* errors reported inside it */
} db2parse_statement;

/* A syntax error, or a character that starts no token. */
typedef struct db2parse_error {
    int line;      /* 0 for an error without position */
    int column;    /* 0 for an error without position */
    size_t offset; /* where the line and column point; 0 without position */
    const char* message;
} db2parse_error;

/* A token of the script, whitespace and comments included, in input order. */
typedef struct db2parse_token {
    int type;         /* the dialect's token type */
    const char* name; /* its name in the dialect's vocabulary: "\"select\"", "ID", "WS" */
    size_t offset;
    size_t length; /* the token's text is text[offset .. offset + length) */
    int line;
    int column;
    int hidden; /* nonzero for whitespace and comments */
} db2parse_token;

typedef struct db2parse_result {
    /* Non-NULL when the script could not be parsed at all (an unknown dialect, a bad
     * terminator, no memory): what went wrong.  Everything else is then empty.  A
     * script with syntax errors parses: its errors are below. */
    const char* failure;
    const char* dialect; /* the dialect that parsed it */
    db2parse_statement* statements;
    size_t statement_count;
    db2parse_error* errors;
    size_t error_count;
    db2parse_token* tokens; /* with DB2PARSE_WITH_TOKENS, else NULL */
    size_t token_count;
    /* With DB2PARSE_WITH_EVENTS: one JSON object per line for every event, as
     * "db2parse --events --format json" prints them; else NULL. */
    const char* events_json;
    void* internal_; /* the library's own; leave it alone */
} db2parse_result;

/* Sets every field to its default: the default dialect, a plain script, no flags. */
DB2PARSE_API void db2parse_options_init(db2parse_options* options);

/* Parses `length` bytes at `text` (NUL bytes included; text may be NULL when length is
 * 0).  options may be NULL for the defaults.  Returns NULL only when there is no memory
 * for the result itself. */
DB2PARSE_API db2parse_result* db2parse_parse(const char* text, size_t length, const db2parse_options* options);

/* Only the lexer: every token (as with DB2PARSE_WITH_TOKENS, whatever the flags) and
 * the characters that start no token as errors; no statements.  Only the dialect and
 * the batch separator of the options count. */
DB2PARSE_API db2parse_result* db2parse_lex(const char* text, size_t length, const db2parse_options* options);

/* Frees a result and everything it points to; NULL is allowed. */
DB2PARSE_API void db2parse_free_result(db2parse_result* result);

/* A script kept parsed as it is edited (interface version 1.1).  Not for use by several
 * threads at once; different documents may be used on different threads. */
typedef struct db2parse_document db2parse_document;

/* A document holding `length` bytes at `text` (copied), parsed with `options` (NULL for
 * the defaults; their strings are copied).  Returns NULL only without memory.  Options
 * the library refuses are kept: each result then reports them as its failure.  With
 * DB2PARSE_WITH_EVENTS the document keeps the text alone, and each result is a parse of
 * the whole of it. */
DB2PARSE_API db2parse_document* db2parse_document_new(const char* text, size_t length,
                                                      const db2parse_options* options);

/* Replaces `removed` bytes at `offset` with `inserted_length` bytes at `inserted` (NULL
 * when inserted_length is 0), and parses again what that can change: from the statement
 * the edit touches until the statements after it end as they did.  An offset or a length
 * past the end of the text is taken at its end.  Returns 0, or -1 for a NULL document or
 * when memory ran out, after which the document's results are failures. */
DB2PARSE_API int db2parse_document_edit(db2parse_document* document, size_t offset, size_t removed,
                                        const char* inserted, size_t inserted_length);

/* What db2parse_parse gives for the document's current text with its options: a new
 * result, freed with db2parse_free_result, that does not point into the document. */
DB2PARSE_API db2parse_result* db2parse_document_result(const db2parse_document* document);

/* The document's current text: `db2parse_document_length` bytes and a NUL after them,
 * valid until the next edit. */
DB2PARSE_API const char* db2parse_document_text(const db2parse_document* document);
DB2PARSE_API size_t db2parse_document_length(const db2parse_document* document);

/* Frees a document; NULL is allowed.  Results taken from it stay valid. */
DB2PARSE_API void db2parse_document_free(db2parse_document* document);

/* The dialect a parse takes when none is named, e.g. "11.5". */
DB2PARSE_API const char* db2parse_default_dialect(void);

/* The name of the index-th dialect this library knows ("6", "7.1", ...), or NULL past
 * the last. */
DB2PARSE_API const char* db2parse_dialect_name(size_t index);

/* The library's version, e.g. "1.0.0". */
DB2PARSE_API const char* db2parse_version(void);

#ifdef __cplusplus
}
#endif

#endif /* DB2PARSE_H */
