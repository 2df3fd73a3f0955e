// libFuzzer target: the C interface (db2parse.h) over an arbitrary script.  The input's
// first byte chooses the dialect (low three bits, over db2parse_dialect_name's list), the
// batch separator (bits 3-4: none, "go", ";", "@"), a processor script with its first
// terminator (bits 5-6: plain, ";", "@", "@@") and the lexer alone (bit 7); the rest is
// the script, NUL bytes included.  Tokens and events are always asked for.
//
// A result must be whole and inside the text: tokens in input order, not overlapping,
// each with its name; statements, errors and their offsets within the script; the events
// one JSON object a line.  A broken rule aborts, as does a sanitizer report.

#include "db2parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fail(const char* what, std::size_t at)
{
    std::fprintf(stderr, "db2parse result: %s (at %zu)\n", what, at);
    std::abort();
}

void checkResult(const db2parse_result* result, std::size_t length, bool lexOnly)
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
    if (!lexOnly) {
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
    const bool lexOnly = (choice & 0x80) != 0;

    const char* text = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    db2parse_result* result =
        lexOnly ? db2parse_lex(text, length, &options) : db2parse_parse(text, length, &options);
    checkResult(result, length, lexOnly);
    db2parse_free_result(result);
    return 0;
}
