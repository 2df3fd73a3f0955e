#include "LanguageServer.hpp"

#include "Dialects.hpp"
#include "ProcessorScript.hpp"
#include "TextIndex.hpp"

#include <algorithm>

namespace db2lsp {

using db2tool::LspPosition;
using db2tool::TextIndex;
namespace {

enum ErrorCode {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    InternalError = -32603,
    ServerNotInitialized = -32002,
    RequestCancelled = -32800,
};

enum SymbolKind { SymbolFunction = 12, SymbolEvent = 24, SymbolNull = 21 };

// Statements listed in a document's outline; a last entry says how many more there are.
constexpr std::size_t kMaxSymbols = 5000;
enum CompletionKind { CompletionText = 1, CompletionKeyword = 14 };

json position(const TextIndex& index, std::size_t offset)
{
    const LspPosition p = index.position(offset);
    return {{"line", p.line}, {"character", p.character}};
}

json range(const TextIndex& index, std::size_t start, std::size_t end)
{
    return {{"start", position(index, start)}, {"end", position(index, end)}};
}

std::size_t offsetOf(const TextIndex& index, const json& position)
{
    return index.offset(LspPosition{position.at("line").get<int>(), position.at("character").get<int>()});
}

bool endsWith(const std::string& text, const std::string& end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
            return false;
    return true;
}

json semanticTokens(const std::string& text, const Analysis& analysis)
{
    const TextIndex index(text);
    json data = json::array();
    LspPosition previous;
    for (const ClassifiedToken& token : analysis.tokens) {
        // A token over several lines is one entry per line.
        std::size_t start = token.offset;
        const std::size_t end = std::min(token.offset + token.length, text.size());
        while (start < end) {
            std::size_t lineEnd = start;
            while (lineEnd < end && text[lineEnd] != '\r' && text[lineEnd] != '\n')
                ++lineEnd;
            if (lineEnd > start) {
                const LspPosition from = index.position(start);
                const LspPosition to = index.position(lineEnd);
                const int deltaLine = from.line - previous.line;
                data.push_back(deltaLine);
                data.push_back(deltaLine == 0 ? from.character - previous.character : from.character);
                data.push_back(to.character - from.character);
                data.push_back(static_cast<int>(token.kind));
                data.push_back(0);
                previous = from;
            }
            start = lineEnd;
            while (start < end && (text[start] == '\r' || text[start] == '\n'))
                ++start;
        }
    }
    return {{"data", data}};
}

}  // namespace

LanguageServer::LanguageServer(Writer writer, int workers) : writer(std::move(writer))
{
    for (int i = 0; i < workers; ++i)
        threads.emplace_back([this] { work(); });
}

LanguageServer::~LanguageServer()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        for (auto& [uri, document] : documents)
            if (document.cancel)
                *document.cancel = true;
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
    jobs.push_back(std::move(job));
    jobReady.notify_one();
}

void LanguageServer::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            jobReady.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping)
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

// ---- Output ----

void LanguageServer::send(const json& message)
{
    std::lock_guard<std::mutex> lock(writeMutex);
    writer(message);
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
        replyError(id != message.end() && (id->is_number_integer() || id->is_string()) ? *id : json(nullptr),
                   InvalidRequest, "a message without a method");
        return;
    }
    if (!method->is_string()) {
        replyError(id != message.end() ? *id : json(nullptr), InvalidRequest, "the method must be a string");
        return;
    }
    const json params = message.contains("params") ? message["params"] : json::object();
    if (id == message.end()) {
        try {
            notification(method->get<std::string>(), params);
        } catch (const std::exception&) {
            // A notification has no reply: one the server cannot read is dropped.
        }
        return;
    }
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
    if (shutDown) {
        replyError(r.id, InvalidRequest, "the server is shut down");
        return;
    }
    if (r.method == "initialize") {
        std::lock_guard<std::mutex> lock(mutex);
        initialized = true;
        if (r.params.is_object() && r.params.contains("initializationOptions"))
            configure(r.params["initializationOptions"]);
        json legend = json::array();
        for (const char* name : kTokenClassNames)
            legend.push_back(name);
        reply(r.id, {{"capabilities",
                      {{"textDocumentSync", {{"openClose", true}, {"change", 1}}},
                       {"completionProvider", {{"triggerCharacters", {" ", "("}}}},
                       {"documentSymbolProvider", true},
                       {"foldingRangeProvider", true},
                       {"hoverProvider", true},
                       {"semanticTokensProvider",
                        {{"legend", {{"tokenTypes", legend}, {"tokenModifiers", json::array()}}}, {"full", true}}}}},
                     {"serverInfo", {{"name", "db2-language-server"}, {"version", "1.0"}}}});
        return;
    }
    if (!initialized) {
        replyError(r.id, ServerNotInitialized, "initialize first");
        return;
    }
    if (r.method == "shutdown") {
        shutDown = true;
        reply(r.id, nullptr);
        return;
    }
    if (r.method == "textDocument/completion") {
        startCompletion(r);
        return;
    }
    if (r.method == "textDocument/documentSymbol" || r.method == "textDocument/foldingRange" ||
        r.method == "textDocument/semanticTokens/full" || r.method == "textDocument/hover") {
        std::lock_guard<std::mutex> lock(mutex);
        Document* open = openDocument(r);
        if (!open)
            return;
        Document& document = *open;
        if (r.method == "textDocument/hover")
            offsetOf(TextIndex(*document.text), r.params.at("position"));  // fails now if malformed
        if (document.analysedGeneration == document.generation)
            answerFromAnalysis(document, r);
        else
            document.waiting.push_back(r);
        return;
    }
    replyError(r.id, MethodNotFound, "unknown method: " + r.method);
}

void LanguageServer::notification(const std::string& method, const json& params)
{
    if (method == "exit") {
        exiting = true;
        return;
    }
    if (method == "$/cancelRequest") {
        cancelRequest(params.at("id"));
        return;
    }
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
        for (auto& [uri, document] : documents) {
            document.settings = settingsFor(uri);
            analyse(document);
        }
    }
}

// ---- Settings ----

void LanguageServer::configure(const json& options)
{
    if (!options.is_object())
        return;
    if (options.contains("dialect") && options["dialect"].is_string() &&
        db2::findDialect(options["dialect"].get<std::string>()))
        settings.dialect = options["dialect"].get<std::string>();
    if (options.contains("batchSeparator") && options["batchSeparator"].is_string()) {
        const std::string separator = options["batchSeparator"].get<std::string>();
        if (separator.size() <= 2)
            settings.batchSeparator = separator;
    }
    if (options.contains("processorScript") && options["processorScript"].is_boolean()) {
        settings.processorScript = options["processorScript"].get<bool>();
        processorScriptSet = true;
    }
    if (options.contains("terminator") && options["terminator"].is_string() &&
        db2::isValidTerminator(options["terminator"].get<std::string>()))
        settings.terminator = options["terminator"].get<std::string>();
}

// Files named *.db2 or *.clp are processor scripts unless the client says otherwise.
Settings LanguageServer::settingsFor(const std::string& uri) const
{
    Settings result = settings;
    if (!processorScriptSet)
        result.processorScript = endsWith(uri, ".db2") || endsWith(uri, ".clp");
    return result;
}

// ---- Documents ----

void LanguageServer::open(const json& params)
{
    const json& item = params.at("textDocument");
    const std::string uri = item.at("uri").get<std::string>();
    auto text = std::make_shared<const std::string>(item.at("text").get<std::string>());
    std::lock_guard<std::mutex> lock(mutex);
    Document& document = documents[uri];
    document.uri = uri;
    document.text = std::move(text);
    document.settings = settingsFor(uri);
    analyse(document);
}

void LanguageServer::change(const json& params)
{
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    const json& changes = params.at("contentChanges");
    if (!changes.is_array() || changes.empty())
        return;
    // Full synchronisation: the last change holds the whole text.
    auto text = std::make_shared<const std::string>(changes.back().at("text").get<std::string>());
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = documents.find(uri);
    if (found == documents.end())
        return;
    found->second.text = std::move(text);
    analyse(found->second);
}

void LanguageServer::close(const json& params)
{
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = documents.find(uri);
    if (found == documents.end())
        return;
    if (found->second.cancel)
        *found->second.cancel = true;
    for (const Request& waiting : found->second.waiting)
        replyError(waiting.id, InvalidParams, "the document was closed");
    documents.erase(found);
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
}

// Parses the document's current text on a worker; the parse of the text it replaces
// stops.
void LanguageServer::analyse(Document& document)
{
    if (document.cancel)
        *document.cancel = true;
    document.cancel = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t generation = ++document.generation;
    post([this, uri = document.uri, generation, text = document.text, settings = document.settings,
          cancel = document.cancel] {
        if (*cancel)
            return;
        auto analysis = std::make_shared<Analysis>();
        if (!db2lsp::analyze(*text, settings, *cancel, *analysis))
            return;
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = documents.find(uri);
        if (found == documents.end() || found->second.generation != generation)
            return;
        Document& document = found->second;
        document.analysis = analysis;
        document.analysedGeneration = generation;
        const TextIndex index(*text);
        json diagnostics = json::array();
        for (const Diagnostic& d : analysis->diagnostics)
            diagnostics.push_back({{"range", range(index, d.start, d.end)},
                                   {"severity", 1},
                                   {"source", "db2"},
                                   {"message", d.message}});
        send({{"jsonrpc", "2.0"},
              {"method", "textDocument/publishDiagnostics"},
              {"params", {{"uri", uri}, {"diagnostics", diagnostics}}}});
        for (const Request& waiting : document.waiting)
            answerFromAnalysis(document, waiting);
        document.waiting.clear();
    });
}

void LanguageServer::answerFromAnalysis(const Document& document, const Request& r)
{
    const std::string& text = *document.text;
    const Analysis& analysis = *document.analysis;
    const TextIndex index(text);
    if (r.method == "textDocument/documentSymbol") {
        json symbols = json::array();
        for (const StatementInfo& s : analysis.statements) {
            if (symbols.size() == kMaxSymbols) {
                const std::size_t more = analysis.statements.size() - kMaxSymbols;
                const json where = range(index, s.start, analysis.statements.back().end);
                symbols.push_back({{"name", std::to_string(more) + (more == 1 ? " more statement" : " more statements")},
                                   {"detail", "not listed"},
                                   {"kind", SymbolNull},
                                   {"range", where},
                                   {"selectionRange", range(index, s.start, s.start)}});
                break;
            }
            const json where = range(index, s.start, s.end);
            // A statement named by its first words needs them only once.
            const bool named = s.firstLine.compare(0, s.kind.size(), s.kind) == 0;
            symbols.push_back({{"name", named ? s.firstLine : s.kind + ": " + s.firstLine},
                               {"detail", s.errors ? std::to_string(s.errors) + (s.errors == 1 ? " error" : " errors")
                                                   : std::string()},
                               {"kind", s.kind == "command" ? SymbolEvent : SymbolFunction},
                               {"range", where},
                               {"selectionRange", where}});
        }
        reply(r.id, symbols);
    } else if (r.method == "textDocument/foldingRange") {
        json folds = json::array();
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
    } else if (r.method == "textDocument/semanticTokens/full") {
        reply(r.id, semanticTokens(text, analysis));
    } else if (r.method == "textDocument/hover") {
        const std::size_t at = offsetOf(index, r.params.at("position"));
        for (const StatementInfo& s : analysis.statements) {
            if (s.start <= at && at <= s.end) {
                std::string value = "**" + s.kind + "**";
                if (s.errors)
                    value += "\n\n" + std::to_string(s.errors) + (s.errors == 1 ? " syntax error" : " syntax errors");
                reply(r.id, {{"contents", {{"kind", "markdown"}, {"value", value}}}, {"range", range(index, s.start, s.end)}});
                return;
            }
        }
        reply(r.id, nullptr);
    }
}

// ---- Completion ----

// The open document a request names, or null after replying that it is not open.  The
// caller holds the lock.
LanguageServer::Document* LanguageServer::openDocument(const Request& r)
{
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
    const std::string key = r.id.dump();
    if (running.count(key)) {
        replyError(r.id, InvalidRequest, "a request with this id is running");
        return;
    }
    auto text = open->text;
    const std::size_t offset = offsetOf(TextIndex(*text), r.params.at("position"));
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    running[key] = cancel;
    post([this, id = r.id, key, text, offset, settings = open->settings, cancel] {
        Completion completion;
        const bool done = complete(*text, offset, settings, *cancel, completion);
        std::lock_guard<std::mutex> lock(mutex);
        running.erase(key);
        if (!done) {
            replyError(id, RequestCancelled, "cancelled");
            return;
        }
        const TextIndex index(*text);
        const json edit = range(index, completion.replaceFrom, offset);
        json items = json::array();
        for (std::string label : completion.suggestions) {
            while (!label.empty() && label.back() == ' ')
                label.pop_back();
            const bool placeholder = !label.empty() && label.front() == '<';
            json item{{"label", label}, {"kind", placeholder ? CompletionText : CompletionKeyword}};
            if (!placeholder)
                item["textEdit"] = {{"range", edit}, {"newText", label}};
            items.push_back(item);
        }
        reply(id, {{"isIncomplete", false}, {"items", items}});
    });
}

void LanguageServer::cancelRequest(const json& id)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto running = this->running.find(id.dump());
    if (running != this->running.end()) {
        *running->second = true;  // its worker replies
        return;
    }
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
