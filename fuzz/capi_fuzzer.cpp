// libFuzzer target: the C interface (db2parse.h) over an arbitrary script.  The input's
// first byte chooses the dialect (low three bits, over db2parse_dialect_name's list), the
// batch separator (bits 3-4: none, "go", ";", "@") and a processor script with its first
// terminator (bits 5-6: plain, ";", "@", "@@").  Without bit 7 the rest is the script,
// NUL bytes included, parsed with tokens and events.  With bit 7 the second byte
// chooses between the lexer alone over the rest (bit 0 clear) and a document (bit 0
// set; bit 1: with events as well as tokens): the rest, cut at each 0xFF byte, is the
// document's first text and then its edits, each the offset (two bytes, low first,
// taken modulo the text's length plus two, so that an offset past the end comes too),
// the number of bytes removed (one byte) and the text put in (the section's rest).
//
// A result must be whole and inside the text: tokens in input order, not overlapping,
// each with its name; statements, errors and their offsets within the script; the events
// one JSON object a line.  After every edit the document must hold the text the edits
// make and its result must equal db2parse_parse's of that text, field by field.  A
// broken rule aborts, as does a sanitizer report.

#include "db2parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, std::size_t at)
{
    std::fprintf(stderr, "db2parse result: %s (at %zu)\n", what, at);
    std::abort();
}

void checkResult(const db2parse_result* result, std::size_t length, bool lexOnly, bool withEvents = true)
{
    if (result == nullptr)
        fail("no result", 0);
    if (result->failure != nullptr) {
        if (result->statement_count != 0 || result->error_count != 0 || result->token_count != 0)
            fail("a failed parse holds results", 0);
        return;
    }
    if (result->dialect == nullptr)
        fail("no dialect", 0);
    std::size_t end = 0;
    for (std::size_t i = 0; i < result->token_count; ++i) {
        const db2parse_token& t = result->tokens[i];
        if (t.offset < end || t.offset > length || t.length > length - t.offset)
            fail("a token out of order or outside the text", i);
        if (t.name == nullptr || t.line < 1 || t.column < 1)
            fail("a token without name or position", i);
        end = t.offset + t.length;
    }
    if (lexOnly && result->statement_count != 0)
        fail("the lexer reports statements", 0);
    for (std::size_t i = 0; i < result->statement_count; ++i) {
        const db2parse_statement& s = result->statements[i];
        if (s.start_offset > s.end_offset || s.end_offset > length)
            fail("a statement outside the text", i);
        if (s.first_line > s.last_line || s.kind == nullptr || (s.kind_id_count > 0 && s.kind_ids == nullptr))
            fail("a statement without lines or kind", i);
    }
    for (std::size_t i = 0; i < result->error_count; ++i) {
        const db2parse_error& e = result->errors[i];
        if (e.message == nullptr || e.offset > length)
            fail("an error without message or outside the text", i);
    }
    if (!lexOnly && !withEvents && result->events_json != nullptr)
        fail("events not asked for", 0);
    if (!lexOnly && withEvents) {
        if (result->events_json == nullptr)
            fail("no events", 0);
        const char* line = result->events_json;
        while (*line != '\0') {
            const char* next = std::strchr(line, '\n');
            const std::size_t size = next ? static_cast<std::size_t>(next - line) : std::strlen(line);
            if (size < 2 || line[0] != '{' || line[size - 1] != '}')
                fail("an event that is not one JSON object", static_cast<std::size_t>(line - result->events_json));
            line += size + (next ? 1 : 0);
        }
    }
}

bool same(const char* a, const char* b)
{
    return a == nullptr ? b == nullptr : b != nullptr && std::strcmp(a, b) == 0;
}

// The document's result against a fresh parse of its text: every field alike.
void compareResults(const db2parse_result* document, const db2parse_result* fresh)
{
    if (!same(document->failure, fresh->failure))
        fail("the document's failure differs from a fresh parse's", 0);
    if (!same(document->dialect, fresh->dialect))
        fail("the document's dialect differs", 0);
    if (document->statement_count != fresh->statement_count)
        fail("the document's statement count differs", document->statement_count);
    for (std::size_t i = 0; i < fresh->statement_count; ++i) {
        const db2parse_statement& a = document->statements[i];
        const db2parse_statement& b = fresh->statements[i];
        if (a.start_offset != b.start_offset || a.end_offset != b.end_offset || a.first_line != b.first_line ||
            a.last_line != b.last_line || !same(a.kind, b.kind) || a.kind_id_count != b.kind_id_count ||
            a.error_count != b.error_count)
            fail("a statement of the document differs", i);
        for (std::size_t k = 0; k < b.kind_id_count; ++k)
            if (a.kind_ids[k] != b.kind_ids[k])
                fail("a statement's kind ids differ", i);
    }
    if (document->error_count != fresh->error_count)
        fail("the document's error count differs", document->error_count);
    for (std::size_t i = 0; i < fresh->error_count; ++i) {
        const db2parse_error& a = document->errors[i];
        const db2parse_error& b = fresh->errors[i];
        if (a.line != b.line || a.column != b.column || a.offset != b.offset || !same(a.message, b.message))
            fail("an error of the document differs", i);
    }
    if (document->token_count != fresh->token_count || (document->tokens == nullptr) != (fresh->tokens == nullptr))
        fail("the document's tokens differ in number", document->token_count);
    for (std::size_t i = 0; i < fresh->token_count; ++i) {
        const db2parse_token& a = document->tokens[i];
        const db2parse_token& b = fresh->tokens[i];
        if (a.type != b.type || !same(a.name, b.name) || a.offset != b.offset || a.length != b.length ||
            a.line != b.line || a.column != b.column || a.hidden != b.hidden)
            fail("a token of the document differs", i);
    }
    if (!same(document->events_json, fresh->events_json))
        fail("the document's events differ", 0);
}

void checkDocument(const db2parse_document* document, const std::string& text, const db2parse_options& options)
{
    if (db2parse_document_length(document) != text.size() ||
        std::memcmp(db2parse_document_text(document), text.data(), text.size()) != 0 ||
        db2parse_document_text(document)[text.size()] != '\0')
        fail("the document's text is not what the edits make", text.size());
    db2parse_result* result = db2parse_document_result(document);
    db2parse_result* fresh = db2parse_parse(text.data(), text.size(), &options);
    const bool withEvents = (options.flags & DB2PARSE_WITH_EVENTS) != 0;
    checkResult(result, text.size(), false, withEvents);
    checkResult(fresh, text.size(), false, withEvents);
    compareResults(result, fresh);
    db2parse_free_result(fresh);
    db2parse_free_result(result);
}

// The rest of the input as a document's first text and its edits (see above).
void fuzzDocument(const char* data, std::size_t size, db2parse_options options)
{
    constexpr char kCut = '\xff';
    constexpr int kMostEdits = 24;
    const char* end = data + size;
    const char* cut = static_cast<const char*>(std::memchr(data, kCut, size));
    std::string text(data, cut ? cut : end);
    db2parse_document* document = db2parse_document_new(text.data(), text.size(), &options);
    if (document == nullptr)
        fail("no document", 0);
    checkDocument(document, text, options);
    for (int edits = 0; cut != nullptr && edits < kMostEdits; ++edits) {
        const char* section = cut + 1;
        cut = static_cast<const char*>(std::memchr(section, kCut, static_cast<std::size_t>(end - section)));
        const char* sectionEnd = cut ? cut : end;
        unsigned char head[3] = {0, 0, 0};
        std::size_t taken = 0;
        for (; taken < 3 && section + taken < sectionEnd; ++taken)
            head[taken] = static_cast<unsigned char>(section[taken]);
        const char* inserted = section + taken;
        const std::size_t insertedLength = static_cast<std::size_t>(sectionEnd - inserted);
        const std::size_t offset = (head[0] | std::size_t(head[1]) << 8) % (text.size() + 2);
        const std::size_t removed = head[2];
        if (db2parse_document_edit(document, offset, removed, insertedLength ? inserted : nullptr, insertedLength) != 0)
            fail("an edit failed", offset);
        const std::size_t at = offset < text.size() ? offset : text.size();
        text.replace(at, removed < text.size() - at ? removed : text.size() - at, inserted, insertedLength);
        checkDocument(document, text, options);
    }
    db2parse_document_free(document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static std::size_t dialectCount = [] {
        std::size_t n = 0;
        while (db2parse_dialect_name(n) != nullptr)
            ++n;
        return n;
    }();
    static const char* const separators[] = {nullptr, "go", ";", "@"};
    static const char* const terminators[] = {nullptr, ";", "@", "@@"};
    const unsigned choice = data[0];
    db2parse_options options;
    db2parse_options_init(&options);
    options.dialect = db2parse_dialect_name((choice & 7) % dialectCount);
    options.batch_separator = separators[(choice >> 3) & 3];
    options.terminator = terminators[(choice >> 5) & 3];
    options.processor_script = options.terminator != nullptr;
    options.flags = DB2PARSE_WITH_TOKENS | DB2PARSE_WITH_EVENTS;
    const bool second = (choice & 0x80) != 0;
    if (second && size < 2)
        return 0;
    const unsigned mode = second ? data[1] : 0;
    const std::size_t skip = second ? 2 : 1;
    const char* text = reinterpret_cast<const char*>(data + skip);
    const std::size_t length = size - skip;
    if (second && (mode & 1) != 0) {
        options.flags = DB2PARSE_WITH_TOKENS | ((mode & 2) != 0 ? DB2PARSE_WITH_EVENTS : 0u);
        fuzzDocument(text, length, options);
        return 0;
    }
    const bool lexOnly = second;
    db2parse_result* result =
        lexOnly ? db2parse_lex(text, length, &options) : db2parse_parse(text, length, &options);
    checkResult(result, length, lexOnly);
    db2parse_free_result(result);
    return 0;
}
