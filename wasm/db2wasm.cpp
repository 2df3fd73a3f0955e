// The entry points of the WebAssembly module, for its JavaScript loader (package/index.js).
// A call takes the script as UTF-8 and its options as a JSON object, and returns its
// findings as JSON in a block the caller frees with db2wasm_free.  Positions go out as
// JavaScript counts them: offsets and columns in UTF-16 code units, so that the loader
// hands them on unchanged.  Nothing outlives a call.

#include "db2parse.h"

#include "DocumentAnalysis.hpp"
#include "ProcessorScript.hpp"
#include "TextIndex.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <memory>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using json = nlohmann::json;

namespace {

// UTF-16 offsets of byte offsets into UTF-8 text, found in one walk over the text for
// all the offsets of a result.
class Utf16Offsets {
public:
    explicit Utf16Offsets(std::string_view text) : text(text) {}

    void want(std::size_t byteOffset) { bytes.push_back(std::min(byteOffset, text.size())); }

    void resolve()
    {
        std::sort(bytes.begin(), bytes.end());
        bytes.erase(std::unique(bytes.begin(), bytes.end()), bytes.end());
        units.resize(bytes.size());
        std::size_t at = 0;
        std::size_t count = 0;
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            const std::size_t end = bytes[k];
            while (at < end) {
                // Runs of ASCII, most of a script, eight bytes at a time: a unit each.
                if (at + 8 <= end && asciiEight(at)) {
                    count += 8;
                    at += 8;
                    continue;
                }
                const auto byte = static_cast<unsigned char>(text[at++]);
                // Continuation bytes add nothing; a four-byte sequence is a surrogate pair.
                if ((byte & 0xC0) != 0x80)
                    count += byte >= 0xF0 ? 2 : 1;
            }
            units[k] = count;
        }
    }

    std::size_t operator()(std::size_t byteOffset) const
    {
        const auto found = std::lower_bound(bytes.begin(), bytes.end(), std::min(byteOffset, text.size()));
        return units[found - bytes.begin()];
    }

private:
    bool asciiEight(std::size_t at) const
    {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + at, sizeof eight);
        return (eight & 0x8080808080808080u) == 0;
    }

    std::string_view text;
    std::vector<std::size_t> bytes;
    std::vector<std::size_t> units;
};

struct Options {
    std::string dialect;
    bool processor = false;
    std::string terminator;  // empty: none given
    std::string batchSeparator;
    bool tokens = false;
};

Options readOptions(const char* text)
{
    Options options;
    const json given = json::parse(text ? text : "{}");
    if (given.contains("dialect") && given["dialect"].is_string())
        options.dialect = given["dialect"].get<std::string>();
    if (given.contains("processor"))
        options.processor = given["processor"].is_boolean() && given["processor"].get<bool>();
    if (given.contains("terminator") && given["terminator"].is_string())
        options.terminator = given["terminator"].get<std::string>();
    if (given.contains("batchSeparator") && given["batchSeparator"].is_string())
        options.batchSeparator = given["batchSeparator"].get<std::string>();
    if (given.contains("tokens"))
        options.tokens = given["tokens"].is_boolean() && given["tokens"].get<bool>();
    return options;
}

char* copyOut(const std::string& text)
{
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out)
        std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

char* copyOut(const json& value)
{
    return copyOut(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

char* copyOut(const std::variant<std::string, json>& value)
{
    return std::holds_alternative<std::string>(value) ? copyOut(std::get<std::string>(value))
                                                       : copyOut(std::get<json>(value));
}

char* failure(const std::string& message)
{
    return copyOut(json{{"failure", message}});
}

// A result written as JSON text in one pass: a parse of a long script has tens of
// thousands of statements, and a document of objects made for each of them, with its
// keys, costs more than the parse's own bookkeeping.  Strings go through the JSON
// library for their escapes.
class JsonText {
public:
    std::string text;

    JsonText& raw(std::string_view part)
    {
        text += part;
        return *this;
    }
    JsonText& key(std::string_view name)
    {
        if (!text.empty() && text.back() != '{' && text.back() != '[')
            text += ',';
        text += '"';
        text += name;
        text += "\":";
        return *this;
    }
    JsonText& item()
    {
        if (!text.empty() && text.back() != '[')
            text += ',';
        return *this;
    }
    template <typename Number>
    JsonText& number(Number value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text.append(digits, end);
        return *this;
    }
    JsonText& string(const char* value)
    {
        const std::string_view given(value ? value : "");
        // Most strings (statement kinds, token names) need no escape: written as they are.
        const bool plain = std::all_of(given.begin(), given.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
        });
        if (plain)
            text.append(1, '"').append(given).append(1, '"');
        else
            text += json(given).dump(-1, ' ', false, json::error_handler_t::replace);
        return *this;
    }
    JsonText& boolean(bool value) { return raw(value ? "true" : "false"); }
};

// Findings of a parse as JSON text, or the failure as a json value.
std::variant<std::string, json> parse(std::string_view text, const Options& given)
{
    db2parse_options options;
    db2parse_options_init(&options);
    if (!given.dialect.empty())
        options.dialect = given.dialect.c_str();
    options.processor_script = given.processor;
    // "auto": the terminator the script's lines show, as the tool and the editor take it.
    const std::string terminator =
        given.terminator == "auto" ? db2::startingTerminator(text, "auto") : given.terminator;
    if (!terminator.empty())
        options.terminator = terminator.c_str();
    if (!given.batchSeparator.empty())
        options.batch_separator = given.batchSeparator.c_str();
    options.flags = given.tokens ? DB2PARSE_WITH_TOKENS : 0;

    db2parse_result* result = db2parse_parse(text.data(), text.size(), &options);
    if (!result)
        return json{{"failure", "out of memory"}};
    if (result->failure) {
        json out{{"failure", result->failure}};
        db2parse_free_result(result);
        return out;
    }
    // Freed on the way out, an exception's way too.
    const std::unique_ptr<db2parse_result, void (*)(db2parse_result*)> owned(result, db2parse_free_result);

    Utf16Offsets utf16(text);
    for (std::size_t i = 0; i < result->statement_count; ++i) {
        utf16.want(result->statements[i].start_offset);
        utf16.want(result->statements[i].end_offset);
    }
    for (std::size_t i = 0; i < result->error_count; ++i)
        utf16.want(result->errors[i].offset);
    for (std::size_t i = 0; i < result->token_count; ++i) {
        utf16.want(result->tokens[i].offset);
        utf16.want(result->tokens[i].offset + result->tokens[i].length);
    }
    utf16.resolve();

    // Lines and columns as an editor shows them: a column is one UTF-16 unit, a tab too.
    const std::string whole(result->error_count || result->token_count ? text : std::string_view());
    const db2tool::TextIndex index(whole);

    JsonText out;
    out.text.reserve(64 + result->statement_count * 160 + result->error_count * 120 + result->token_count * 110);
    out.raw("{").key("dialect").string(result->dialect);
    out.key("errors").raw("[");
    for (std::size_t i = 0; i < result->error_count; ++i) {
        const db2parse_error& e = result->errors[i];
        out.item().raw("{");
        if (e.line == 0) {
            out.key("column").raw("null").key("line").raw("null").key("message").string(e.message);
            out.key("offset").raw("null").raw("}");
            continue;
        }
        const db2tool::LspPosition at = index.position(e.offset);
        out.key("column").number(at.character + 1).key("line").number(at.line + 1);
        out.key("message").string(e.message).key("offset").number(utf16(e.offset)).raw("}");
    }
    out.raw("]").key("statements").raw("[");
    for (std::size_t i = 0; i < result->statement_count; ++i) {
        const db2parse_statement& s = result->statements[i];
        out.item().raw("{").key("endOffset").number(utf16(s.end_offset)).key("errorCount").number(s.error_count);
        out.key("firstLine").number(s.first_line).key("kind").string(s.kind).key("kindIds").raw("[");
        for (std::size_t k = 0; k < s.kind_id_count; ++k)
            out.item().number(s.kind_ids[k]);
        out.raw("]").key("lastLine").number(s.last_line).key("startOffset").number(utf16(s.start_offset)).raw("}");
    }
    out.raw("]");
    if (options.terminator || options.processor_script)
        out.key("terminator").string(options.terminator ? options.terminator : ";");
    if (given.tokens) {
        out.key("tokens").raw("[");
        for (std::size_t i = 0; i < result->token_count; ++i) {
            const db2parse_token& t = result->tokens[i];
            const db2tool::LspPosition at = index.position(t.offset);
            const std::size_t start = utf16(t.offset);
            out.item().raw("{").key("column").number(at.character + 1).key("hidden").boolean(t.hidden != 0);
            out.key("length").number(utf16(t.offset + t.length) - start).key("line").number(at.line + 1);
            out.key("name").string(t.name).key("offset").number(start).key("type").number(t.type).raw("}");
        }
        out.raw("]");
    }
    out.raw("}");
    return std::move(out.text);
}

json complete(std::string_view text, std::size_t byteOffset, const Options& given)
{
    db2lsp::Settings settings;
    if (!given.dialect.empty()) {
        if (!db2::findDialect(given.dialect))
            return json{{"failure", "unknown dialect \"" + given.dialect + "\""}};
        settings.dialect = given.dialect;
    }
    settings.processorScript = given.processor || !given.terminator.empty();
    if (!given.terminator.empty()) {
        if (given.terminator != "auto" && !db2::isValidTerminator(given.terminator))
            return json{{"failure", "invalid terminator \"" + given.terminator +
                                        "\": one or two characters, no letter, digit, blank or quote"}};
        settings.terminator = given.terminator;
    }
    settings.batchSeparator = given.batchSeparator;
    const std::atomic<bool> never(false);
    db2lsp::Completion completion;
    db2lsp::complete(std::string(text), byteOffset, settings, never, completion);
    Utf16Offsets utf16(text);
    utf16.want(completion.replaceFrom);
    utf16.want(byteOffset);
    utf16.resolve();
    return json{{"from", utf16(completion.replaceFrom)},
                {"to", utf16(byteOffset)},
                {"upperCase", completion.upperCase},
                {"suggestions", completion.suggestions}};
}

template <typename Job>
char* guarded(Job job)
{
    try {
        return copyOut(job());
    } catch (const std::bad_alloc&) {
        return failure("out of memory");
    } catch (const std::exception& e) {
        return failure(std::string("parse failed: ") + e.what());
    } catch (...) {
        return failure("parse failed");
    }
}

}  // namespace

extern "C" {

// Findings of one parse (statements, errors, tokens when asked) as JSON.
char* db2wasm_parse(const char* text, std::size_t length, const char* optionsJson)
{
    return guarded([&] { return parse(std::string_view(text ? text : "", text ? length : 0), readOptions(optionsJson)); });
}

// What may stand at byteOffset of the text, as JSON.
char* db2wasm_complete(const char* text, std::size_t length, std::size_t byteOffset, const char* optionsJson)
{
    return guarded([&] {
        return complete(std::string_view(text ? text : "", text ? length : 0), byteOffset, readOptions(optionsJson));
    });
}

// The dialects, the default one and the library's version, as JSON.
char* db2wasm_about()
{
    return guarded([] {
        json dialects = json::array();
        for (std::size_t i = 0; const char* name = db2parse_dialect_name(i); ++i)
            dialects.push_back(name);
        return json{{"dialects", dialects},
                    {"defaultDialect", db2parse_default_dialect()},
                    {"version", db2parse_version()}};
    });
}

void db2wasm_free(char* block)
{
    std::free(block);
}

}  // extern "C"
