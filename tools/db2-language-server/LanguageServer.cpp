/*
 * Answers language-server protocol messages about db2 scripts: handle() parses each body,
 * dispatch() checks its shape and routes it to request() or notification(), and failures become
 * JSON-RPC error replies. Open documents live in `documents` under `mutex`, each with a shared
 * text snapshot, its settings, the requests waiting on it and an Incremental that queues edits.
 * textChanged() queues edits, and update() posts a job to the worker threads that applies them to
 * an IncrementalAnalysis, publishes diagnostics and answers the waiting requests from caches keyed
 * by version. Completion runs as its own job on a text snapshot, with a cancel flag kept in
 * `running`. Every message leaves through send() or replyRaw(), one at a time under writeMutex.
 */
#include "LanguageServer.hpp"

#include "Dialects.hpp"
#include "OptionChecks.hpp"
#include "ProcessorScript.hpp"
#include "TextIndex.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace db2lsp {

using db2tool::LspPosition;
using db2tool::TextIndex;
namespace {

// The JSON-RPC error codes, plus the protocol's codes for a server not yet initialized (-32002)
// and a cancelled request (-32800).
enum ErrorCode {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    InternalError = -32603,
    ServerNotInitialized = -32002,
    RequestCancelled = -32800,
};

// The protocol's completion item kinds, by their numbers.
enum CompletionKind {
    CompletionField = 5,
    CompletionVariable = 6,
    CompletionClass = 7,
    CompletionValue = 12,
    CompletionKeyword = 14,
    CompletionSnippet = 15,
    CompletionOperator = 24,
};
// The protocol's window/showMessage types.
enum MessageType { MessageError = 1, MessageWarning = 2 };

// Statements listed in a document's outline; a last entry says how many more there are.
constexpr std::size_t kMaxSymbols = 5000;
// The protocol's symbol kind for null, given to the entry that stands for the statements left out
// of the outline.
constexpr int SymbolNull = 21;

// Converts a byte offset to the protocol's line and UTF-16 character through the index, which must
// be of the same text.
json position(const TextIndex& index, std::size_t offset)
{
    const LspPosition p = index.position(offset);
    return {{"line", p.line}, {"character", p.character}};
}

json range(const TextIndex& index, std::size_t start, std::size_t end)
{
    return {{"start", position(index, start)}, {"end", position(index, end)}};
}

// The reverse of position(). A missing or non-integer field throws a json exception, which
// dispatch() and update() turn into an InvalidParams reply.
std::size_t offsetOf(const TextIndex& index, const json& position)
{
    return index.offset(LspPosition{position.at("line").get<int>(), position.at("character").get<int>()});
}

// Where line `line` (from 0) of `text` starts, or the text's end; lines end at \n,
// \r\n or a lone \r.  One walk from the start without an index, a block at a time
// where a block holds neither the line sought nor a \r: an edit needs only its own
// positions.
std::size_t lineStartAt(const std::string& text, long line)
{
    // Counting a block's \n bytes first lets a block that holds no \r and fewer line ends than
    // remain be skipped whole.
    constexpr std::size_t kBlock = 4096;
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (line > 0 && at < size) {
        const std::size_t end = std::min(at + kBlock, size);
        long ends = 0;
        bool returns = false;
        for (std::size_t i = at; i < end; ++i) {
            ends += text[i] == '\n';
            returns |= text[i] == '\r';
        }
        // A \r as the block's last byte may pair with a \n after it: walked by bytes.
        if (!returns && ends < line) {
            // `line` counts down the lines still to pass.
            line -= ends;
            at = end;
            continue;
        }
        for (; at < end && line > 0; ++at) {
            const char c = text[at];
            if (c == '\n' || (c == '\r' && (at + 1 == size || text[at + 1] != '\n')))
                --line;
        }
    }
    // A line past the last one gives the text's size, so an edit there lands at the end.
    return line > 0 ? size : at;
}

// The offset of `character` UTF-16 code units into the line that starts at `at`;
// past the line's end it is that line's end.
std::size_t offsetInLine(const std::string& text, std::size_t at, long character)
{
    // Stops at either \n or \r, so the character count never runs into the next line.
    std::size_t end = at;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    return TextIndex::advanceUnits(text, at, end, character);
}

// The offsets of an edit's range in `text`.
std::pair<std::size_t, std::size_t> rangeAt(const std::string& text, const json& range)
{
    const json& start = range.at("start");
    const json& end = range.at("end");
    const long startLine = start.at("line").get<long>();
    const long endLine = end.at("line").get<long>();
    const std::size_t startLineAt = lineStartAt(text, startLine);
    const std::size_t from = offsetInLine(text, startLineAt, start.at("character").get<long>());
    // Reusing the start line's offset saves a second walk from the text's start when the range
    // lies within one line.
    const std::size_t endLineAt = endLine == startLine ? startLineAt : lineStartAt(text, endLine);
    const std::size_t to = offsetInLine(text, endLineAt, end.at("character").get<long>());
    // An end before the start becomes an empty range at the start, so the removed length computed
    // from it never goes below zero.
    return {from, std::max(from, to)};
}

// Compares every field of Settings; change() makes textChanged() reparse the whole document when
// this is false.
bool sameSettings(const Settings& a, const Settings& b)
{
    return a.dialect == b.dialect && a.batchSeparator == b.batchSeparator && a.processorScript == b.processorScript &&
           a.terminator == b.terminator;
}

// Only `text` is lowered, so `end` must be lower case, as every caller's suffix is: "X.DB2"
// matches ".db2".
bool endsWith(const std::string& text, const std::string& end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
            return false;
    return true;
}

// Numbers as a JSON array, written directly: a big document has millions of them.
void appendArray(std::string& out, const std::uint32_t* begin, const std::uint32_t* end)
{
    // Reserves about three characters per number as an estimate; the string still grows past it
    // when needed.
    out.reserve(out.size() + static_cast<std::size_t>(end - begin) * 3 + 2);
    out += '[';
    // Sixteen bytes hold the ten digits of the largest uint32_t.
    char buffer[16];
    for (const std::uint32_t* p = begin; p != end; ++p) {
        if (p != begin)
            out += ',';
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, *p);
        out.append(buffer, written.ptr);
    }
    out += ']';
}

// The edit that turns sent[from, to) into [begin, end), as the protocol's delta writes
// it (nothing when they are the same): what lies between the numbers they start and end
// with alike.  `sent` becomes what the client holds after it.
void appendDelta(std::string& out, std::vector<std::uint32_t>& sent, std::size_t from, std::size_t to,
                 const std::uint32_t* begin, const std::uint32_t* end)
{
    const std::size_t size = static_cast<std::size_t>(end - begin);
    // head counts the equal numbers at the start and tail those at the end, with tail bounded so
    // the two never overlap on either side. Example: sent [1,2,3,4,5] over the whole range and new
    // [1,2,9,5] give head 2 and tail 1, so the edit is start 2, deleteCount 2, data [9].
    std::size_t head = 0;
    while (head < to - from && head < size && sent[from + head] == begin[head])
        ++head;
    std::size_t tail = 0;
    while (tail < to - from - head && tail < size - head && sent[to - 1 - tail] == begin[size - 1 - tail])
        ++tail;
    // Identical sequences produce no edit object, leaving the caller's edits array empty.
    if (head == to - from && head == size)
        return;
    // start is an index into the whole of `sent`, the array the client holds, so `from` must be an
    // offset into it.
    const std::size_t start = from + head;
    const std::size_t removed = to - from - head - tail;
    out += R"({"start":)" + std::to_string(start) + R"(,"deleteCount":)" + std::to_string(removed) + R"(,"data":)";
    appendArray(out, begin + head, end - tail);
    out += '}';
    const auto at = sent.begin() + static_cast<std::ptrdiff_t>(start);
    // `sent` is patched in place to mirror the client: the common length is overwritten, then the
    // surplus is erased or the rest inserted. In the example the 9 overwrites the 3 and the 4 is
    // erased, leaving [1,2,9,5].
    if (removed >= size - head - tail) {
        std::copy(begin + head, end - tail, at);
        sent.erase(at + static_cast<std::ptrdiff_t>(size - head - tail), at + static_cast<std::ptrdiff_t>(removed));
    } else {
        std::copy(begin + head, begin + head + removed, at);
        sent.insert(at + static_cast<std::ptrdiff_t>(removed), begin + head + removed, end - tail);
    }
}

// A completion's text with the keywords in the user's letter case.
std::string inCase(std::string text, bool upperCase)
{
    // Every letter is raised, so the caller passes upperCase true only for labels that start with
    // a letter.
    if (upperCase)
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The item kind of a placeholder, from what it stands for.
int placeholderKind(const std::string& name)
{
    // The substring "olumn" matches names with "column" or "Column" in them; names not recognised
    // fall back to a snippet.
    if (name.find("olumn") != std::string::npos || name == "attribute")
        return CompletionField;
    if (name == "tableName" || name == "correlationName")
        return CompletionClass;
    if (name == "cursorName")
        return CompletionVariable;
    if (name == "integer")
        return CompletionValue;
    return CompletionSnippet;
}

// The one value of `dialect` a setting means: "8" and 8 alike, "7.1" and 7.1.
std::string dialectOf(const json& value)
{
    // A string is kept as written when findDialect() accepts it.
    if (value.is_string())
        return db2::findDialect(value.get<std::string>()) ? value.get<std::string>() : std::string();
    // A number matches a listed name within 1e-9, so 8 and 8.0 both give "8" and 7.1 gives "7.1";
    // anything else gives the empty string, which configure() reports.
    if (value.is_number())
        for (const char* name : {"6", "7.1", "7.2", "8", "11.5"})
            if (std::fabs(value.get<double>() - std::stod(name)) < 1e-9)
                return name;
    return std::string();
}

}  // namespace

// Starts `workers` threads at once, each looping in work() until the destructor sets stopping.
LanguageServer::LanguageServer(Writer writer, int workers) : writer(std::move(writer))
{
    for (int i = 0; i < workers; ++i)
        threads.emplace_back([this] { work(); });
}

// Cancels every running completion and wakes every worker; jobs still queued are not run, since
// work() returns as soon as it sees stopping.
LanguageServer::~LanguageServer()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        for (auto& [id, cancel] : running)
            *cancel = true;
    }
    jobReady.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

// ---- Workers ----

void LanguageServer::post(std::function<void()> job)
{
    // The caller holds mutex, as every caller here does, because jobs is shared with the workers.
    jobs.push_back(std::move(job));
    jobReady.notify_one();
}

void LanguageServer::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The predicate guards against spurious wakeups, and stopping is tested first so
            // shutdown does not wait for the queue to drain.
            jobReady.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping)
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
            // busy counts jobs taken but not yet finished, so waitUntilIdle() can tell an empty
            // queue from an idle server.
            ++busy;
        }
        // The job runs without mutex held; jobs that need it take it themselves.
        job();
        {
            std::lock_guard<std::mutex> lock(mutex);
            --busy;
        }
        // Wakes waitUntilIdle() after every job, the last one included.
        jobsDone.notify_all();
    }
}

void LanguageServer::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(mutex);
    jobsDone.wait(lock, [this] { return jobs.empty() && busy == 0; });
}

// ---- Output ----

void LanguageServer::send(const json& message)
{
    // Compact output. Invalid UTF-8 in strings is replaced rather than thrown on, so a document's
    // bytes cannot stop a reply.
    const std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
    // writeMutex alone serialises whole messages to the writer, so replies from workers and from
    // the reading thread never interleave.
    std::lock_guard<std::mutex> lock(writeMutex);
    writer(body);
}

void LanguageServer::replyRaw(const json& id, const std::string& result)
{
    // The result is pasted in as already-encoded JSON text, which lets large token arrays skip
    // building a json value.
    std::string body = R"({"jsonrpc":"2.0","id":)" + id.dump() + R"(,"result":)";
    body.reserve(body.size() + result.size() + 1);
    body += result;
    body += '}';
    std::lock_guard<std::mutex> lock(writeMutex);
    writer(body);
}

void LanguageServer::showMessage(int type, const std::string& message)
{
    send({{"jsonrpc", "2.0"}, {"method", "window/showMessage"}, {"params", {{"type", type}, {"message", message}}}});
}

void LanguageServer::reply(const json& id, json result)
{
    send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void LanguageServer::replyError(const json& id, int code, const std::string& message)
{
    send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

// ---- Input ----

void LanguageServer::reportUnreadable(const std::string& why)
{
    // Answered with a null id, as JSON-RPC requires when the request's id cannot be read.
    replyError(nullptr, ParseError, why);
}

void LanguageServer::handle(const std::string& body)
{
    json message;
    try {
        message = json::parse(body);
    } catch (const json::exception& e) {
        replyError(nullptr, ParseError, std::string("not JSON: ") + e.what());
        return;
    }
    dispatch(message);
}

void LanguageServer::dispatch(const json& message)
{
    if (!message.is_object()) {
        replyError(nullptr, InvalidRequest, "a message must be a JSON object");
        return;
    }
    const auto method = message.find("method");
    const auto id = message.find("id");
    if (method == message.end()) {
        // Replies to requests of ours; the server makes none.
        if (id != message.end() && (message.contains("result") || message.contains("error")))
            return;
        // The id is echoed only when it has a valid type; otherwise the reply carries null.
        replyError(id != message.end() && (id->is_number_integer() || id->is_string()) ? *id : json(nullptr),
                   InvalidRequest, "a message without a method");
        return;
    }
    if (!method->is_string()) {
        replyError(id != message.end() ? *id : json(nullptr), InvalidRequest, "the method must be a string");
        return;
    }
    // Missing params become an empty object, so handlers meet a missing field rather than a null
    // value.
    const json params = message.contains("params") ? message["params"] : json::object();
    if (id == message.end()) {
        try {
            notification(method->get<std::string>(), params);
        } catch (const std::exception&) {
            // A notification has no reply: one the server cannot read is dropped.
        }
        return;
    }
    // A request whose id is neither an integer nor a string gets InvalidRequest with a null id,
    // since its own id cannot be echoed.
    if (!id->is_number_integer() && !id->is_string()) {
        replyError(nullptr, InvalidRequest, "the id must be a number or a string");
        return;
    }
    const Request r{*id, method->get<std::string>(), params};
    try {
        request(r);
    } catch (const json::exception& e) {
        replyError(r.id, InvalidParams, std::string("invalid parameters: ") + e.what());
    } catch (const std::exception& e) {
        replyError(r.id, InternalError, e.what());
    }
}

void LanguageServer::request(const Request& r)
{
    // After shutdown every request is refused, initialize included.
    if (shutDown) {
        replyError(r.id, InvalidRequest, "the server is shut down");
        return;
    }
    if (r.method == "initialize") {
        // snippets is read by completion jobs under mutex, hence the lock here.
        std::lock_guard<std::mutex> lock(mutex);
        initialized = true;
        if (r.params.is_object()) {
            // value() with a JSON pointer gives false when any step of the path is missing; a
            // value that is not a boolean also counts as false.
            const json snippetSupport = r.params.value(
                json::json_pointer("/capabilities/textDocument/completion/completionItem/snippetSupport"), json(false));
            snippets = snippetSupport.is_boolean() && snippetSupport.get<bool>();
        }
        json legend = json::array();
        // The legend follows kTokenClassNames in TokenClass order, so a token's class number is
        // its index in the legend.
        for (const char* name : kTokenClassNames)
            legend.push_back(name);
        // change 2 asks for incremental didChange ranges, which change() applies one by one.
        reply(r.id, {{"capabilities",
                      {{"textDocumentSync", {{"openClose", true}, {"change", 2}}},
                       {"completionProvider", {{"triggerCharacters", {" ", "("}}}},
                       {"documentSymbolProvider", true},
                       {"foldingRangeProvider", true},
                       {"hoverProvider", true},
                       {"semanticTokensProvider",
                        {{"legend", {{"tokenTypes", legend}, {"tokenModifiers", json::array()}}},
                         {"full", {{"delta", true}}},
                         {"range", true}}}}},
                     {"serverInfo", {{"name", "db2-language-server"}, {"version", DB2PARSERS_VERSION}}}});
        // Messages about the settings follow the reply.  They may stand under "db2",
        // as in workspace/didChangeConfiguration.
        if (r.params.is_object() && r.params.contains("initializationOptions")) {
            const json& options = r.params["initializationOptions"];
            // configure() runs under the lock taken above and after the reply, so its error
            // messages reach the client after the initialize result.
            configure(options.is_object() && options.contains("db2") ? options["db2"] : options);
        }
        return;
    }
    // Any other method before initialize is refused.
    if (!initialized) {
        replyError(r.id, ServerNotInitialized, "initialize first");
        return;
    }
    if (r.method == "shutdown") {
        // shutDown is only set: from now on document notifications are dropped and requests
        // refused, while exit is still taken.
        shutDown = true;
        reply(r.id, nullptr);
        return;
    }
    if (r.method == "textDocument/completion") {
        startCompletion(r);
        return;
    }
    if (r.method == "textDocument/documentSymbol" || r.method == "textDocument/foldingRange" ||
        r.method == "textDocument/semanticTokens/full" || r.method == "textDocument/semanticTokens/full/delta" ||
        r.method == "textDocument/semanticTokens/range" || r.method == "textDocument/hover") {
        std::lock_guard<std::mutex> lock(mutex);
        // A document that is not open has already been answered with InvalidParams.
        Document* open = openDocument(r);
        if (!open)
            return;
        Document& document = *open;
        if (r.method == "textDocument/hover")
            offsetOf(TextIndex(*document.text), r.params.at("position"));  // fails now if malformed
        // Checked now for the same reason: a bad range fails in dispatch() with InvalidParams
        // instead of in the worker.
        if (r.method == "textDocument/semanticTokens/range") {
            const TextIndex index(*document.text);
            offsetOf(index, r.params.at("range").at("start"));
            offsetOf(index, r.params.at("range").at("end"));
        }
        // The request waits on the document and is answered by the job update() posts, after every
        // edit queued before it has been applied.
        document.waiting.push_back(r);
        update(document.uri, document.incremental);
        return;
    }
    replyError(r.id, MethodNotFound, "unknown method: " + r.method);
}

void LanguageServer::notification(const std::string& method, const json& params)
{
    // exit only sets exiting, even before initialize or after shutdown.
    if (method == "exit") {
        exiting = true;
        return;
    }
    // Cancellation is also handled ahead of the initialized check.
    if (method == "$/cancelRequest") {
        cancelRequest(params.at("id"));
        return;
    }
    // Document notifications before initialize or after shutdown are dropped.
    if (!initialized || shutDown)
        return;
    if (method == "textDocument/didOpen")
        open(params);
    else if (method == "textDocument/didChange")
        change(params);
    else if (method == "textDocument/didClose")
        close(params);
    else if (method == "workspace/didChangeConfiguration") {
        std::lock_guard<std::mutex> lock(mutex);
        const json& all = params.at("settings");
        configure(all.is_object() && all.contains("db2") ? all["db2"] : all);
        // A configuration change may change every document's settings, so each one is reparsed
        // whole.
        for (auto& [uri, document] : documents) {
            document.settings = settingsFor(uri, *document.text);
            textChanged(document, {}, true);
        }
    }
}

// ---- Settings ----

void LanguageServer::configure(const json& options)
{
    // A null value means no settings and changes nothing.
    if (options.is_null())
        return;
    if (!options.is_object()) {
        showMessage(MessageError, "db2: the settings must be an object, not " + options.dump());
        return;
    }
    // Each valid option takes effect even when others are invalid; an invalid one keeps the
    // server's current value and is reported with the rest at the end.
    std::vector<std::string> problems;
    if (options.contains("dialect")) {
        const std::string dialect = dialectOf(options["dialect"]);
        if (dialect.empty())
            problems.push_back("dialect " + options["dialect"].dump() + R"( is none of "6", "7.1", "7.2", "8", "11.5"; dialect )" +
                               settings.dialect + " stays");
        else
            settings.dialect = dialect;
    }
    if (options.contains("batchSeparator")) {
        const json& value = options["batchSeparator"];
        // A non-string is reported as not "a text", the empty string is accepted as no separator,
        // and anything else goes through checkBatchSeparator(), whose empty answer means it is
        // accepted.
        const std::string problem = !value.is_string() ? "a text" : value.get<std::string>().empty()
                                                                         ? std::string()
                                                                         : db2tool::checkBatchSeparator(value.get<std::string>());
        if (problem.empty())
            settings.batchSeparator = value.get<std::string>();
        else
            problems.push_back("batchSeparator " + value.dump() + " is not " + problem + " (or empty for none)");
    }
    if (options.contains("processorScript")) {
        if (options["processorScript"].is_boolean()) {
            settings.processorScript = options["processorScript"].get<bool>();
            // Once the client has chosen, settingsFor() stops guessing processorScript from the
            // file name and text.
            processorScriptSet = true;
        } else {
            problems.push_back("processorScript " + options["processorScript"].dump() + " is not true or false");
        }
    }
    if (options.contains("terminator")) {
        const json& value = options["terminator"];
        if (value.is_string() && (value == "auto" || db2::isValidTerminator(value.get<std::string>())))
            settings.terminator = value.get<std::string>();
        else
            problems.push_back("terminator " + value.dump() +
                               " is not auto or one or two characters without a letter, digit, blank or quote");
    }
    for (const std::string& problem : problems)
        showMessage(MessageError, "db2: the setting " + problem);
}

// Files named *.db2, *.clp or *.ddl are processor scripts unless the client says
// otherwise, and so are those whose statements end their lines with another terminator
// than ";" (as "@" does after SQL PL bodies) or that set their terminator themselves.
Settings LanguageServer::settingsFor(const std::string& uri, const std::string& text) const
{
    // Starts from the server-wide settings; only processorScript may differ per document.
    Settings result = settings;
    // Evaluated left to right, so the whole text is scanned for its terminator only when no suffix
    // matches and terminator is "auto".
    if (!processorScriptSet)
        result.processorScript = endsWith(uri, ".db2") || endsWith(uri, ".clp") || endsWith(uri, ".ddl") ||
                                 (settings.terminator == "auto" && (db2::detectTerminator(text) != ";" || db2::setsTerminator(text)));
    return result;
}

namespace {

// The terminator that ends the statement at `at` of a processor script: the one the
// script starts with, as changed by the terminator lines before it.
std::string terminatorAt(const std::string& text, const Settings& settings, std::size_t at)
{
    // Without a known dialect the script cannot be split, so the starting terminator is returned.
    const db2::Dialect* dialect = db2::findDialect(settings.dialect);
    std::string terminator = db2::startingTerminator(text, settings.terminator);
    if (!dialect)
        return terminator;
    // Pieces come in text order. A piece whose terminator text is not empty makes that text
    // current, and the walk stops at the first piece whose terminator ends at or after `at`, so
    // the answer is the last terminator seen up to that piece, or the starting one.
    for (const db2::ScriptPiece& piece : db2::splitProcessorScript(text, *dialect, terminator)) {
        if (piece.terminatorEnd > piece.end)
            terminator = text.substr(piece.end, piece.terminatorEnd - piece.end);
        if (at <= piece.terminatorEnd)
            break;
    }
    return terminator;
}

}  // namespace

// ---- Documents ----

void LanguageServer::open(const json& params)
{
    const json& item = params.at("textDocument");
    const std::string uri = item.at("uri").get<std::string>();
    // The text is held by a shared pointer to a const string, so completion jobs keep the snapshot
    // they started from while edits replace it.
    auto text = std::make_shared<const std::string>(item.at("text").get<std::string>());
    std::lock_guard<std::mutex> lock(mutex);
    // Opening a uri again replaces its text and drops the old Incremental; jobs still holding the
    // old one find that it no longer matches, so they neither publish nor answer for it.
    Document& document = documents[uri];
    document.uri = uri;
    document.text = std::move(text);
    document.settings = settingsFor(uri, *document.text);
    document.incremental.reset();
    textChanged(document, {}, true);
}

void LanguageServer::change(const json& params)
{
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    const json& changes = params.at("contentChanges");
    // An empty or malformed list of changes is ignored, as is a change to a document that is not
    // open.
    if (!changes.is_array() || changes.empty())
        return;
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = documents.find(uri);
    if (found == documents.end())
        return;
    Document& document = found->second;
    // Each change applies to the text the one before it left: a range replaced, or the
    // whole text.
    std::string text = *document.text;
    std::vector<Incremental::Edit> edits;
    bool whole = false;
    // Whether the settings that follow from the text may have changed.
    bool voteChanged = false;
    for (const json& change : changes) {
        Incremental::Edit edit;
        edit.inserted = change.at("text").get<std::string>();
        // A change without a range replaces the whole text. The edits before it no longer matter,
        // since the whole text is reparsed.
        if (!change.contains("range")) {
            text = edit.inserted;
            edits.clear();
            whole = true;
            continue;
        }
        // The range is resolved against the text as the previous changes left it.
        const auto [start, end] = rangeAt(text, change.at("range"));
        edit.offset = start;
        edit.removed = end - start;
        // Only the lines around the edit, before and after it, are compared for the terminator
        // vote, so most keystrokes avoid a scan of the whole text.
        const std::string before(db2::lineAround(text, start, end));
        text.replace(start, end - start, edit.inserted);
        if (!voteChanged && !db2::sameTerminatorVote(before, db2::lineAround(text, start, start + edit.inserted.size())))
            voteChanged = true;
        edits.push_back(std::move(edit));
    }
    // Looking for the terminator reads the whole text: not after an edit that cannot
    // change what it finds.
    Settings settings = whole || voteChanged ? settingsFor(uri, text) : document.settings;
    // A whole replacement always counts as a change of settings, which makes textChanged() reparse
    // from the full text.
    const bool settingsChanged = whole || !sameSettings(settings, document.settings);
    document.settings = std::move(settings);
    document.text = std::make_shared<const std::string>(std::move(text));
    textChanged(document, std::move(edits), settingsChanged);
}

void LanguageServer::textChanged(Document& document, std::vector<Incremental::Edit> edits, bool settingsChanged)
{
    // The first change after open() has reset the document creates its worker state.
    if (!document.incremental)
        document.incremental = std::make_shared<Incremental>();
    Incremental& incremental = *document.incremental;
    if (settingsChanged) {
        // Pending edits were made against older text and are dropped: one whole edit with the
        // current text stands for them and carries the new settings.
        incremental.pending.clear();
        Incremental::Edit edit;
        edit.whole = true;
        edit.inserted = *document.text;
        incremental.pending.push_back(std::move(edit));
        incremental.settings = document.settings;
    } else {
        // Otherwise the edits are queued in order, each against the text the one before it left.
        for (Incremental::Edit& edit : edits)
            incremental.pending.push_back(std::move(edit));
    }
    update(document.uri, document.incremental);
}

void LanguageServer::update(const std::string& uri, const std::shared_ptr<Incremental>& incremental)
{
    post([this, uri, incremental] {
        // parsing serialises the jobs of one document. Whichever job gets it first takes every
        // edit queued so far, so a later job may find none and only answer its requests.
        std::lock_guard<std::mutex> parsing(incremental->parsing);
        std::vector<Incremental::Edit> edits;
        std::vector<Request> requests;
        Settings settings;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Edits, settings and waiting requests are taken together under mutex, so the requests
            // see every edit made before they were queued.
            edits.swap(incremental->pending);
            settings = incremental->settings;
            const auto found = documents.find(uri);
            // A closed or reopened document keeps its waiting requests out of this job.
            if (found != documents.end() && found->second.incremental == incremental)
                requests.swap(found->second.waiting);
        }
        if (!edits.empty()) {
            // A whole edit builds a fresh analysis from its text; range edits are applied in
            // order, and only once an analysis exists.
            for (Incremental::Edit& edit : edits) {
                if (edit.whole)
                    incremental->analysis = std::make_unique<IncrementalAnalysis>(std::move(edit.inserted), settings);
                else if (incremental->analysis)
                    incremental->analysis->edit(edit.offset, edit.removed, edit.inserted);
            }
            // version counts the batches applied; the index, outline and token caches are rebuilt
            // when their own version differs from it.
            ++incremental->version;
        }
        // No whole edit has been applied yet, so there is no text to answer from.
        if (!incremental->analysis) {
            for (const Request& r : requests)
                replyError(r.id, InternalError, "the document has no text yet");
            return;
        }
        if (incremental->indexVersion != incremental->version || !incremental->index) {
            incremental->index = std::make_unique<TextIndex>(incremental->analysis->text());
            incremental->indexVersion = incremental->version;
        }
        // Diagnostics are published only when this job applied edits; a job that only answers
        // requests sends none.
        if (!edits.empty()) {
            const TextIndex& index = *incremental->index;
            json diagnostics = json::array();
            for (const Diagnostic& d : incremental->analysis->diagnostics(index))
                diagnostics.push_back({{"range", range(index, d.start, d.end)},
                                       {"severity", 1},
                                       {"source", "db2"},
                                       {"message", d.message}});
            bool open = false;
            {
                // Not for a document closed (or opened again) since.
                std::lock_guard<std::mutex> lock(mutex);
                const auto found = documents.find(uri);
                open = found != documents.end() && found->second.incremental == incremental;
            }
            if (open)
                send({{"jsonrpc", "2.0"},
                      {"method", "textDocument/publishDiagnostics"},
                      {"params", {{"uri", uri}, {"diagnostics", diagnostics}}}});
        }
        // Requests are answered after the diagnostics, and each failure gets its own reply, so one
        // bad request does not stop the rest.
        for (const Request& r : requests) {
            try {
                answer(*incremental, r);
            } catch (const json::exception& e) {
                replyError(r.id, InvalidParams, std::string("invalid parameters: ") + e.what());
            } catch (const std::exception& e) {
                replyError(r.id, InternalError, e.what());
            }
        }
    });
}

void LanguageServer::close(const json& params)
{
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = documents.find(uri);
    if (found == documents.end())
        return;
    // Requests waiting on the document are answered now; the job already posted finds no document
    // and takes none of them.
    for (const Request& waiting : found->second.waiting)
        replyError(waiting.id, InvalidParams, "the document was closed");
    documents.erase(found);
    // An empty list clears the client's diagnostics for the closed uri.
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
}

namespace {

json documentSymbol(const TextIndex& index, const Symbol& symbol)
{
    // The error count is appended to the detail: detail "x" with 2 errors gives "x (2 errors)",
    // and with no errors the detail is left as it is.
    std::string detail = symbol.detail;
    if (symbol.errors)
        detail += (detail.empty() ? "" : " ") + std::string("(") + std::to_string(symbol.errors) +
                  (symbol.errors == 1 ? " error)" : " errors)");
    json result{{"name", symbol.name},
                {"detail", detail},
                {"kind", symbol.kind},
                {"range", range(index, symbol.start, symbol.end)},
                {"selectionRange", range(index, symbol.nameStart, symbol.nameEnd)}};
    // Children are converted recursively by the same rules.
    if (!symbol.children.empty()) {
        json children = json::array();
        for (const Symbol& child : symbol.children)
            children.push_back(documentSymbol(index, child));
        result["children"] = std::move(children);
    }
    return result;
}

}  // namespace

void LanguageServer::answerSemanticTokens(Incremental& incremental, const Request& r)
{
    const IncrementalAnalysis& analysis = *incremental.analysis;
    const TextIndex& index = *incremental.index;
    // A range request is answered straight from the token data and leaves the full-result state
    // untouched, so a later delta still compares against the last full set.
    if (r.method == "textDocument/semanticTokens/range") {
        const json& where = r.params.at("range");
        const auto data = analysis.semanticTokens(index, offsetOf(index, where.at("start")), offsetOf(index, where.at("end")));
        std::string result = R"({"data":)";
        appendArray(result, data.data(), data.data() + data.size());
        replyRaw(r.id, result + '}');
        return;
    }
    // Every full or delta reply gets a new result id, which the next delta request must quote.
    const std::string resultId = std::to_string(++nextResultId);
    std::string result = R"({"resultId":")" + resultId + '"';
    const json previous = r.params.value("previousResultId", json());
    // A delta is possible only when a set has been sent and the client quotes the last id sent.
    const bool delta = r.method == "textDocument/semanticTokens/full/delta" && incremental.tokensSentFrom &&
                       previous.is_string() && previous.get<std::string>() == incremental.tokensResultId;
    std::vector<std::uint32_t>& sent = incremental.tokensSent;
    // When the analysis is the one the last set came from, its counts of unchanged entries apply.
    if (delta && incremental.tokensSentFrom == &analysis) {
        // The edits since the set sent changed only what lies between the entries they
        // left at its start and at its end: that part alone is encoded and compared.
        const std::size_t sentEntries = sent.size() / 5;
        const std::size_t entries = analysis.semanticTokenCount();
        // head and tail are clamped to both sizes so they cannot overlap. With 100 entries sent,
        // 102 now, 40 unchanged at the start and 50 at the end, entries 40 to 52 are encoded and
        // compared against numbers 200 to 250 of `sent`.
        const std::size_t head = std::min({analysis.unchangedTokensAtStart(), sentEntries, entries});
        const std::size_t tail = std::min({analysis.unchangedTokensAtEnd(), sentEntries - head, entries - head});
        const std::vector<std::uint32_t> now = analysis.semanticTokens(head, entries - tail);
        result += R"(,"edits":[)";
        appendDelta(result, sent, head * 5, sent.size() - tail * 5, now.data(), now.data() + now.size());
        result += "]}";
    } else {
        // Otherwise, after a whole reparse or with no usable delta, the full set is built once per
        // version and cached.
        if (!incremental.tokens || incremental.tokensVersion != incremental.version) {
            incremental.tokens = std::make_shared<const std::vector<std::uint32_t>>(analysis.semanticTokens());
            incremental.tokensVersion = incremental.version;
        }
        const std::vector<std::uint32_t>& now = *incremental.tokens;
        if (delta) {
            result += R"(,"edits":[)";
            // The full set is compared with everything that was sent, so the edit still covers
            // only what differs.
            appendDelta(result, sent, 0, sent.size(), now.data(), now.data() + now.size());
            result += "]}";
        } else {
            result += R"(,"data":)";
            appendArray(result, now.data(), now.data() + now.size());
            result += '}';
            // A full reply replaces what the client holds.
            sent = now;
        }
    }
    incremental.tokensResultId = resultId;
    // Records which analysis the client's set came from; markTokensSent() restarts its unchanged
    // counts from this point.
    incremental.tokensSentFrom = &analysis;
    incremental.analysis->markTokensSent();
    replyRaw(r.id, result);
}

void LanguageServer::answer(Incremental& incremental, const Request& r)
{
    // Every semantic tokens method is handled on its own; the rest share the outline.
    if (r.method.rfind("textDocument/semanticTokens/", 0) == 0) {
        answerSemanticTokens(incremental, r);
        return;
    }
    const std::string& text = incremental.analysis->text();
    const Settings& settings = incremental.analysis->settings();
    // The outline is rebuilt only when edits have been applied since it was made.
    if (!incremental.outline || incremental.outlineVersion != incremental.version) {
        auto outline = std::make_shared<Analysis>();
        incremental.analysis->outline(*outline);
        incremental.outline = std::move(outline);
        incremental.outlineVersion = incremental.version;
    }
    const Analysis& analysis = *incremental.outline;
    const TextIndex& index = *incremental.index;
    if (r.method == "textDocument/documentSymbol") {
        json symbols = json::array();
        for (const Symbol& symbol : analysis.symbols) {
            // After kMaxSymbols entries, one more stands for the rest: with 5003 symbols it reads
            // "3 more statements" and spans from the 5001st symbol's start to the last one's end.
            if (symbols.size() == kMaxSymbols) {
                const std::size_t more = analysis.symbols.size() - kMaxSymbols;
                const json where = range(index, symbol.start, analysis.symbols.back().end);
                symbols.push_back({{"name", std::to_string(more) + (more == 1 ? " more statement" : " more statements")},
                                   {"detail", "not listed"},
                                   {"kind", SymbolNull},
                                   {"range", where},
                                   {"selectionRange", range(index, symbol.start, symbol.start)}});
                break;
            }
            symbols.push_back(documentSymbol(index, symbol));
        }
        reply(r.id, symbols);
    } else if (r.method == "textDocument/foldingRange") {
        json folds = json::array();
        // Regions become line ranges. A region within one line cannot fold, and one with the same
        // lines as the fold just emitted is dropped, so the same lines never fold twice in a row.
        int lastStart = -1, lastEnd = -1;
        for (const Region& region : analysis.folds) {
            const int start = index.position(region.start).line;
            const int end = index.position(region.end).line;
            if (end <= start || (start == lastStart && end == lastEnd))
                continue;
            folds.push_back({{"startLine", start}, {"endLine", end}});
            lastStart = start;
            lastEnd = end;
        }
        reply(r.id, folds);
    } else if (r.method == "textDocument/hover") {
        // The first statement whose span holds the position wins; its end is included, so a cursor
        // just past a statement still shows it.
        const std::size_t at = offsetOf(index, r.params.at("position"));
        for (const StatementInfo& s : analysis.statements) {
            if (s.start <= at && at <= s.end) {
                std::string value = "**" + s.kind + "**";
                if (s.errors)
                    value += "\n\n" + std::to_string(s.errors) + (s.errors == 1 ? " syntax error" : " syntax errors");
                // Processor scripts also show the terminator in force at the cursor, which costs a
                // split of the whole script.
                if (settings.processorScript)
                    value += "\n\nterminator `" + terminatorAt(text, settings, at) + "`";
                reply(r.id, {{"contents", {{"kind", "markdown"}, {"value", value}}}, {"range", range(index, s.start, s.end)}});
                return;
            }
        }
        // A position outside every statement is answered with null.
        reply(r.id, nullptr);
    }
}

// ---- Completion ----

// The open document a request names, or null after replying that it is not open.  The
// caller holds the lock.
LanguageServer::Document* LanguageServer::openDocument(const Request& r)
{
    // Replies on its own when the document is not open, so callers just return on null.
    const std::string uri = r.params.at("textDocument").at("uri").get<std::string>();
    const auto found = documents.find(uri);
    if (found == documents.end()) {
        replyError(r.id, InvalidParams, "the document is not open: " + uri);
        return nullptr;
    }
    return &found->second;
}

void LanguageServer::startCompletion(const Request& r)
{
    std::lock_guard<std::mutex> lock(mutex);
    Document* open = openDocument(r);
    if (!open)
        return;
    // Keyed by the id's JSON text, so the number 1 and the string "1" count as different requests.
    const std::string key = r.id.dump();
    if (running.count(key)) {
        replyError(r.id, InvalidRequest, "a request with this id is running");
        return;
    }
    // The job works on this snapshot and these settings, so later edits do not change what it
    // parses, and the reply's ranges refer to this text.
    auto text = open->text;
    const std::size_t offset = offsetOf(TextIndex(*text), r.params.at("position"));
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // Registered before the job is posted, so a cancel that arrives at once finds the flag.
    running[key] = cancel;
    post([this, id = r.id, key, text, offset, settings = open->settings, cancel] {
        Completion completion;
        const bool done = complete(*text, offset, settings, *cancel, completion);
        // The entry is removed and the reply made under mutex, so cancelRequest() either sets the
        // flag in time or finds no entry.
        std::lock_guard<std::mutex> lock(mutex);
        running.erase(key);
        // A stopped completion is answered with RequestCancelled instead of items.
        if (!done) {
            replyError(id, RequestCancelled, "cancelled");
            return;
        }
        const TextIndex index(*text);
        const json edit = range(index, completion.replaceFrom, offset);
        json items = json::array();
        for (std::string label : completion.suggestions) {
            // Trailing blanks are cut, and a label made only of blanks is skipped.
            while (!label.empty() && label.back() == ' ')
                label.pop_back();
            if (label.empty())
                continue;
            json item;
            // A label "<name>" of more than two characters is a placeholder; "<>" is treated as
            // ordinary text.
            if (label.size() > 2 && label.front() == '<' && label.back() == '>') {
                // A placeholder: a snippet whose one field is named by it, where the
                // client takes snippets; otherwise there is nothing to insert.
                if (!snippets)
                    continue;
                const std::string name = label.substr(1, label.size() - 2);
                // insertTextFormat 2 marks a snippet: the client selects the field named by the
                // placeholder for the user to type over.
                item = {{"label", label},
                        {"kind", placeholderKind(name)},
                        {"filterText", name},
                        {"insertTextFormat", 2},
                        {"textEdit", {{"range", edit}, {"newText", "${1:" + name + "}"}}}};
            } else {
                // Labels that start with a letter are keywords and take the user's case; the
                // others, such as operators, are inserted as they are.
                const bool word = std::isalpha(static_cast<unsigned char>(label.front()));
                label = inCase(label, completion.upperCase && word);
                // The textEdit replaces the word being typed, from replaceFrom up to the cursor.
                item = {{"label", label},
                        {"kind", word ? CompletionKeyword : CompletionOperator},
                        {"insertTextFormat", 1},
                        {"textEdit", {{"range", edit}, {"newText", label}}}};
            }
            items.push_back(std::move(item));
        }
        reply(id, {{"isIncomplete", false}, {"items", items}});
    });
}

void LanguageServer::cancelRequest(const json& id)
{
    std::lock_guard<std::mutex> lock(mutex);
    // A running completion is only flagged: its worker sends the cancelled reply once complete()
    // returns, or the normal reply if it had already finished.
    const auto running = this->running.find(id.dump());
    if (running != this->running.end()) {
        *running->second = true;  // its worker replies
        return;
    }
    // Otherwise the request may be waiting on a document: it is answered here and removed, so the
    // job never sees it. Ids that match nothing are ignored.
    for (auto& [uri, document] : documents) {
        auto& waiting = document.waiting;
        const auto found = std::find_if(waiting.begin(), waiting.end(), [&](const Request& r) { return r.id == id; });
        if (found != waiting.end()) {
            replyError(found->id, RequestCancelled, "cancelled");
            waiting.erase(found);
            return;
        }
    }
}

}  // namespace db2lsp
