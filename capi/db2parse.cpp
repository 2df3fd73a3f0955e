// The C entry points: one parse through the C++ layers (db2::parseScript with the
// statement splitter, the event writer for the JSON events), its findings copied into
// a result the caller owns.

#include "db2parse.h"

#include "Dialects.hpp"
#include "EventWriter.hpp"
#include "IncrementalScript.hpp"
#include "ProcessorScript.hpp"
#include "ScriptToken.hpp"
#include "StatementSplitter.hpp"
#include "TextIndex.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#ifndef DB2PARSE_LIBRARY_VERSION
#define DB2PARSE_LIBRARY_VERSION "unknown"
#endif

namespace {

// Everything a result points to; the result itself is its first member.
struct Storage {
    db2parse_result result{};
    std::string failure;
    std::vector<db2parse_statement> statements;
    std::vector<std::vector<long>> kindIds;
    std::vector<db2parse_error> errors;
    std::vector<db2parse_token> tokens;
    std::deque<std::string> texts;  // a deque keeps its strings in place as it grows
    std::string events;
};

const char* keep(Storage& storage, std::string text)
{
    return storage.texts.emplace_back(std::move(text)).c_str();
}

struct PendingError {
    int line;
    int column;
    std::string message;
};

// Gathers statements (through the splitter), errors and, when asked, tokens.
class ResultHub : public db2tool::StatementSplitter {
public:
    ResultHub(const db2::Dialect& dialect, bool wantTokens, ParserEventController* events)
        : StatementSplitter(dialect, Keep::NamesOnly), dialect(dialect), wantTokens(wantTokens), events(events)
    {
    }

    void DeliverToken(antlr::RefToken& token) override
    {
        StatementSplitter::DeliverToken(token);
        if (events)
            events->DeliverToken(token);
        if (wantTokens)
            addToken(token);
    }
    void Error(const std::string& text) override
    {
        StatementSplitter::Error(text);
        if (events)
            events->Error(text);
        errors.push_back({0, 0, text});
    }
    void Error(int line, int column, const std::string& message) override
    {
        StatementSplitter::Error(line, column, message);
        if (events)
            events->Error(line, column, message);
        errors.push_back({line, column, message});
    }
    void Error(int line, int column, const char& character) override
    {
        StatementSplitter::Error(line, column, character);
        if (events)
            events->Error(line, column, character);
        // The lexer counts this column from 0.
        errors.push_back({line, column + 1, "invalid character " + db2tool::describeCharacter(character)});
    }
    void FireBreakdownEvent(long id) override
    {
        StatementSplitter::FireBreakdownEvent(id);
        if (events)
            events->FireBreakdownEvent(id);
    }
    void DeliverSuggestion(const std::string& text, bool first) override
    {
        if (events)
            events->DeliverSuggestion(text, first);
    }
    void ClearSuggestions() override
    {
        if (events)
            events->ClearSuggestions();
    }

    // Tokens of the script only: pseudo tokens and the end of input are no text.
    void addToken(const antlr::RefToken& token)
    {
        const int type = token->getType();
        if (type <= antlr::Token::EOF_TYPE)
            return;
        db2parse_token t{};
        t.type = type;
        t.name = type < dialect.vocabulary.numTokens ? dialect.vocabulary.tokenNames[type] : "";
        const db2::ScriptToken* scriptToken = db2::exactScriptToken(token);
        t.offset = db2::tokenOffset(token);
        t.length = scriptToken ? scriptToken->textInPlace().size() : token->getText().size();
        t.line = token->getLine();
        t.column = token->getColumn();
        t.hidden = type == dialect.wsType || type == dialect.slCommentType || type == dialect.mlCommentType;
        tokens.push_back(t);
    }

    const db2::Dialect& dialect;
    bool wantTokens;
    ParserEventController* events;
    std::vector<PendingError> errors;
    std::vector<db2parse_token> tokens;
};

db2parse_options defaults()
{
    db2parse_options options;
    db2parse_options_init(&options);
    return options;
}

// Null without the memory for it: the block or what its members allocate as they are
// made (a deque starts with a block of its own).
Storage* newStorage() noexcept
{
    try {
        return new Storage();
    } catch (...) {
        return nullptr;
    }
}

db2parse_result* fail(Storage* storage, const std::string& message)
{
    storage->failure = message;
    storage->result.failure = storage->failure.c_str();
    storage->result.internal_ = storage;
    return &storage->result;
}

// A result that holds nothing but `message`, in place of the partial one in `storage`
// (released first, so that its memory serves the new one), or null when even that
// cannot be had.
db2parse_result* failAfterException(Storage* storage, const char* message, const char* detail = nullptr) noexcept
{
    delete storage;
    Storage* fresh = newStorage();
    if (!fresh)
        return nullptr;
    try {
        return fail(fresh, detail ? std::string(message) + detail : std::string(message));
    } catch (...) {
        delete fresh;
        return nullptr;
    }
}

// Runs `body`, which fills `storage` and returns its result; an exception it throws
// becomes a result that says what went wrong.
template <class Body>
db2parse_result* guarded(Storage* storage, Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failAfterException(storage, "out of memory");
    } catch (const std::exception& e) {
        return failAfterException(storage, "parse failed: ", e.what());
    } catch (...) {
        return failAfterException(storage, "parse failed");
    }
}

// The dialect and the script options of a call, or a failure message.
std::string readOptions(const db2parse_options& options, const db2::Dialect*& dialect, db2::ScriptOptions& script)
{
    const char* name = options.dialect ? options.dialect : db2::defaultDialectVersion;
    dialect = db2::findDialect(name);
    if (!dialect)
        return std::string("unknown dialect \"") + name + "\"";
    script.processorScript = options.processor_script != 0;
    if (options.terminator) {
        script.terminator = options.terminator;
        script.processorScript = true;
        if (!db2::isValidTerminator(script.terminator))
            return std::string("invalid terminator \"") + options.terminator +
                   "\": one or two characters, no letter, digit, blank or quote";
    }
    if (options.batch_separator)
        script.batchSeparator = options.batch_separator;
    return {};
}

// Fills the result from what a parse found: its statements, errors and (with `tokens`)
// tokens, which it takes.
void finish(Storage& storage, const db2::Dialect& dialect, std::string_view text,
            const std::vector<db2tool::Statement>& statements, const std::vector<PendingError>& errors,
            std::vector<db2parse_token>* tokens)
{
    db2parse_result& result = storage.result;
    result.dialect = dialect.version;

    storage.statements.reserve(statements.size());
    storage.kindIds.reserve(statements.size());
    for (const db2tool::Statement& s : statements) {
        db2parse_statement out{};
        out.start_offset = s.startOffset;
        out.end_offset = s.endOffset;
        out.first_line = s.firstLine;
        out.last_line = s.lastLine;
        out.kind = keep(storage, db2tool::statementName(s));
        const std::vector<long>& ids = storage.kindIds.emplace_back(s.kinds);
        out.kind_ids = ids.data();
        out.kind_id_count = ids.size();
        out.error_count = s.errors;
        storage.statements.push_back(out);
    }
    result.statements = storage.statements.data();
    result.statement_count = storage.statements.size();

    // The index reads a string of its own: made only when there are errors to place.
    const std::string whole(errors.empty() ? std::string_view() : text);
    const db2tool::TextIndex index(whole);
    storage.errors.reserve(errors.size());
    for (const PendingError& e : errors) {
        db2parse_error out{};
        out.line = e.line;
        out.column = e.column;
        out.offset = e.line > 0 ? index.offsetOfColumn(e.line, e.column) : 0;
        out.message = keep(storage, e.message);
        storage.errors.push_back(out);
    }
    result.errors = storage.errors.data();
    result.error_count = storage.errors.size();

    if (tokens) {
        storage.tokens = std::move(*tokens);
        // A processor script's runs are parsed one after the other: keep input order.
        std::stable_sort(storage.tokens.begin(), storage.tokens.end(),
                         [](const db2parse_token& a, const db2parse_token& b) { return a.offset < b.offset; });
        result.tokens = storage.tokens.data();
        result.token_count = storage.tokens.size();
    }
}

enum class Job { Parse, Lex };

db2parse_result* run(Job job, const char* text, std::size_t length, const db2parse_options* given)
{
    Storage* storage = newStorage();
    if (!storage)
        return nullptr;
    return guarded(storage, [&] {
        const db2parse_options options = given ? *given : defaults();
        const db2::Dialect* dialect = nullptr;
        db2::ScriptOptions script;
        const std::string problem = readOptions(options, dialect, script);
        if (!problem.empty())
            return fail(storage, problem);
        const std::string_view source(text ? text : "", text ? length : 0);
        std::ostringstream eventText;
        std::unique_ptr<db2tool::EventWriter> events;
        if (options.flags & DB2PARSE_WITH_EVENTS)
            events = std::make_unique<db2tool::EventWriter>(eventText, db2tool::Format::Json, *dialect);
        ResultHub hub(*dialect, job == Job::Lex || (options.flags & DB2PARSE_WITH_TOKENS), events.get());
        if (job == Job::Lex) {
            dialect->lex(source, hub, script.batchSeparator, [&hub, &events](antlr::RefToken& token) {
                if (events)
                    events->DeliverToken(token);
                hub.addToken(token);
            });
        } else {
            db2::parseScript(*dialect, source, hub, script);
        }
        finish(*storage, *dialect, source, hub.statements(), hub.errors, hub.wantTokens ? &hub.tokens : nullptr);
        if (events) {
            events->flush();
            // A stream swallows a failed allocation into its bad state and drops the
            // rest of the text: the result is whole or a failure.
            if (!eventText)
                throw std::bad_alloc();
            storage->events = eventText.str();
            storage->result.events_json = storage->events.c_str();
        }
        storage->result.internal_ = storage;
        return &storage->result;
    });
}


// What a document keeps of each segment of its parse (db2::IncrementalScript): what a
// ResultHub finds in the segment alone, its offsets from the segment's start and its
// lines from the segment's first line, so that segments the edits leave alone only move.
struct DocumentSegment {
    std::vector<db2tool::Statement> statements;
    int pendingErrors = 0;  // errors after its statements, for the next statement with a token
    std::vector<PendingError> errors;
    std::vector<db2parse_token> tokens;
};

class DocumentHub : public db2::SegmentHub {
public:
    DocumentHub(const db2::Dialect& dialect, bool wantTokens)
        : dialect(dialect), wantTokens(wantTokens), hub(std::make_unique<ResultHub>(dialect, wantTokens, nullptr))
    {
    }

    void DeliverToken(antlr::RefToken& token) override { hub->DeliverToken(token); }
    void Error(const std::string& text) override { hub->Error(text); }
    void Error(int line, int column, const std::string& message) override { hub->Error(line, column, message); }
    void Error(int line, int column, const char& character) override { hub->Error(line, column, character); }
    void FireBreakdownEvent(long id) override { hub->FireBreakdownEvent(id); }
    void endSegment() override
    {
        DocumentSegment segment;
        segment.statements = hub->statements();
        segment.pendingErrors = hub->pendingErrorCount();
        segment.errors = std::move(hub->errors);
        segment.tokens = std::move(hub->tokens);
        done.push_back(std::move(segment));
        hub = std::make_unique<ResultHub>(dialect, wantTokens, nullptr);
    }

    // The segments received, placed: segment i starts at `start(i)` on `line(i)`.
    template <class Start, class Line>
    std::vector<DocumentSegment> take(Start start, Line line)
    {
        for (std::size_t i = 0; i < done.size(); ++i) {
            const std::size_t from = start(i);
            const int first = line(i);
            for (db2tool::Statement& s : done[i].statements) {
                s.startOffset -= from;
                s.endOffset -= from;
                s.firstLine -= first;
                s.lastLine -= first;
            }
            // An error's line counts from 1 on the segment's first, 0 staying "no position".
            for (PendingError& e : done[i].errors)
                if (e.line > 0)
                    e.line -= first - 1;
            for (db2parse_token& t : done[i].tokens) {
                t.offset -= from;
                t.line -= first;
            }
        }
        return std::move(done);
    }

private:
    const db2::Dialect& dialect;
    bool wantTokens;
    std::unique_ptr<ResultHub> hub;
    std::vector<DocumentSegment> done;
};

}  // namespace

// A script kept parsed edit by edit.  With options the library refuses, or with
// DB2PARSE_WITH_EVENTS, it keeps only the text, and each result is a parse of it.
struct db2parse_document {
    db2parse_options options{};  // its strings point into the copies below
    std::string dialectName;
    std::string terminator;
    std::string batchSeparator;
    const db2::Dialect* dialect = nullptr;
    std::string text;  // without `parse`
    std::unique_ptr<db2::IncrementalScript> parse;
    std::vector<DocumentSegment> segments;
    bool broken = false;  // an edit ran out of memory halfway

    const std::string& current() const { return parse ? parse->text() : text; }
};

namespace {

// Puts the segments an edit's parse (or the first) made in place of those it replaced.
void placeSegments(db2parse_document& document, DocumentHub& hub, std::size_t first, std::size_t removed)
{
    db2::IncrementalScript& parse = *document.parse;
    std::vector<DocumentSegment> fresh = hub.take(
        [&](std::size_t i) { return parse.segmentStart(first + i); },
        [&](std::size_t i) { return first + i == 0 ? 1 : parse.segmentEnd(first + i - 1).line; });
    const auto at = document.segments.begin() + static_cast<std::ptrdiff_t>(first);
    document.segments.erase(at, at + static_cast<std::ptrdiff_t>(removed));
    document.segments.insert(document.segments.begin() + static_cast<std::ptrdiff_t>(first),
                             std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
}

db2parse_result* documentResult(const db2parse_document& document)
{
    if (!document.parse || document.broken) {
        if (document.broken) {
            Storage* storage = newStorage();
            return storage ? failAfterException(storage, "out of memory") : nullptr;
        }
        return run(Job::Parse, document.text.data(), document.text.size(), &document.options);
    }
    Storage* storage = newStorage();
    if (!storage)
        return nullptr;
    return guarded(storage, [&] {
        const db2::IncrementalScript& parse = *document.parse;
        std::vector<db2tool::Statement> statements;
        std::vector<PendingError> errors;
        std::vector<db2parse_token> tokens;
        const bool wantTokens = document.options.flags & DB2PARSE_WITH_TOKENS;
        int pendingErrors = 0;
        for (std::size_t k = 0; k < document.segments.size(); ++k) {
            const DocumentSegment& segment = document.segments[k];
            const std::size_t from = parse.segmentStart(k);
            const int first = k == 0 ? 1 : parse.segmentEnd(k - 1).line;
            for (const db2tool::Statement& kept : segment.statements) {
                db2tool::Statement& s = statements.emplace_back(kept);
                s.startOffset += from;
                s.endOffset += from;
                s.firstLine += first;
                s.lastLine += first;
                // The errors the statements before left to the next statement with a token.
                s.errors += pendingErrors;
                pendingErrors = 0;
            }
            pendingErrors += segment.pendingErrors;
            for (const PendingError& kept : segment.errors) {
                PendingError& e = errors.emplace_back(kept);
                if (e.line > 0)
                    e.line += first - 1;
            }
            if (wantTokens)
                for (const db2parse_token& kept : segment.tokens) {
                    db2parse_token& t = tokens.emplace_back(kept);
                    t.offset += from;
                    t.line += first;
                }
        }
        finish(*storage, *document.dialect, parse.text(), statements, errors, wantTokens ? &tokens : nullptr);
        storage->result.internal_ = storage;
        return &storage->result;
    });
}
}  // namespace

extern "C" {

void db2parse_options_init(db2parse_options* options)
{
    if (!options)
        return;
    options->dialect = nullptr;
    options->processor_script = 0;
    options->terminator = nullptr;
    options->batch_separator = nullptr;
    options->flags = 0;
}

db2parse_result* db2parse_parse(const char* text, size_t length, const db2parse_options* options)
{
    return run(Job::Parse, text, length, options);
}

db2parse_result* db2parse_lex(const char* text, size_t length, const db2parse_options* options)
{
    return run(Job::Lex, text, length, options);
}

void db2parse_free_result(db2parse_result* result)
{
    if (result)
        delete static_cast<Storage*>(result->internal_);
}

const char* db2parse_default_dialect(void)
{
    return db2::defaultDialectVersion;
}

const char* db2parse_dialect_name(size_t index)
{
    const db2::Dialect* dialect = db2::dialectAt(index);
    return dialect ? dialect->version : nullptr;
}

const char* db2parse_version(void)
{
    return DB2PARSE_LIBRARY_VERSION;
}

}  // extern "C"

extern "C" {

db2parse_document* db2parse_document_new(const char* text, size_t length, const db2parse_options* options)
{
    db2parse_document* document = nullptr;
    try {
        document = new db2parse_document();
        const db2parse_options given = options ? *options : defaults();
        document->options = given;
        // The options' strings are the caller's: the document keeps copies.
        const auto copy = [](const char* from, std::string& to) -> const char* {
            if (!from)
                return nullptr;
            to = from;
            return to.c_str();
        };
        document->options.dialect = copy(given.dialect, document->dialectName);
        document->options.terminator = copy(given.terminator, document->terminator);
        document->options.batch_separator = copy(given.batch_separator, document->batchSeparator);
        const std::string_view source(text ? text : "", text ? length : 0);
        db2::ScriptOptions script;
        const bool refused = !readOptions(document->options, document->dialect, script).empty();
        if (refused || (given.flags & DB2PARSE_WITH_EVENTS)) {
            document->text.assign(source);
            return document;
        }
        document->parse = std::make_unique<db2::IncrementalScript>(*document->dialect, script);
        DocumentHub hub(*document->dialect, given.flags & DB2PARSE_WITH_TOKENS);
        document->parse->parse(std::string(source), hub);
        placeSegments(*document, hub, 0, 0);
        return document;
    } catch (...) {
        delete document;
        return nullptr;
    }
}

int db2parse_document_edit(db2parse_document* document, size_t offset, size_t removed, const char* inserted,
                           size_t inserted_length)
{
    if (!document || document->broken)
        return -1;
    const std::string_view text(inserted ? inserted : "", inserted ? inserted_length : 0);
    try {
        if (!document->parse) {
            std::string& kept = document->text;
            offset = std::min(offset, kept.size());
            kept.replace(offset, std::min(removed, kept.size() - offset), text);
            return 0;
        }
        DocumentHub hub(*document->dialect, document->options.flags & DB2PARSE_WITH_TOKENS);
        const db2::SegmentSplice splice = document->parse->edit(offset, removed, text, hub);
        placeSegments(*document, hub, splice.first, splice.removed);
        return 0;
    } catch (...) {
        document->broken = true;
        return -1;
    }
}

db2parse_result* db2parse_document_result(const db2parse_document* document)
{
    if (!document) {
        Storage* storage = newStorage();
        return storage ? failAfterException(storage, "no document") : nullptr;
    }
    return documentResult(*document);
}

size_t db2parse_document_length(const db2parse_document* document)
{
    return document ? document->current().size() : 0;
}

const char* db2parse_document_text(const db2parse_document* document)
{
    return document ? document->current().c_str() : nullptr;
}

void db2parse_document_free(db2parse_document* document)
{
    delete document;
}

}  // extern "C"
