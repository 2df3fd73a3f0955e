#pragma once
// The protocol side of the language server: one message body in, replies and
// notifications out through the writer.  Parsing runs on worker threads, so that a
// big document or a slow request never holds up the messages behind it; a change
// stops the parse of the text it replaces, and a cancelled request stops its own.

#include "DocumentAnalysis.hpp"
#include "TextIndex.hpp"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace db2lsp {

using json = nlohmann::json;

class LanguageServer {
public:
    // Writes one message body (JSON text) to the client.
    using Writer = std::function<void(const std::string&)>;

    explicit LanguageServer(Writer writer, int workers = 3);
    ~LanguageServer();
    LanguageServer(const LanguageServer&) = delete;
    LanguageServer& operator=(const LanguageServer&) = delete;

    // One message, as read from the client (any bytes).
    void handle(const std::string& body);
    // A message the transport could not read; answered as a parse error.
    void reportUnreadable(const std::string& why);

    // Returns once every parse and answer started so far has finished.
    void waitUntilIdle();

    bool exitRequested() const { return exiting; }
    int exitCode() const { return shutDown ? 0 : 1; }

private:
    struct Request {
        json id;
        std::string method;
        json params;
    };
    // What the server knows of a document, kept edit by edit on the workers: one edit's
    // parse at a time, in the order the edits came.  Its diagnostics are published after
    // each edit; the heavier answers (outline, folds, semantic tokens, hover) come from
    // the same parse when a request needs them, each kept until the text changes.
    struct Incremental {
        struct Edit {
            std::size_t offset = 0;
            std::size_t removed = 0;
            std::string inserted;
            bool whole = false;  // the whole text, parsed anew (with `settings`)
        };
        std::mutex parsing;  // held while edits are parsed and requests answered
        // Guarded by `parsing`:
        std::unique_ptr<IncrementalAnalysis> analysis;
        std::uint64_t version = 0;  // of the text `analysis` holds
        std::unique_ptr<db2tool::TextIndex> index;
        std::uint64_t indexVersion = 0;
        std::shared_ptr<const Analysis> outline;  // statements, folds, symbols
        std::uint64_t outlineVersion = 0;
        std::shared_ptr<const std::vector<std::uint32_t>> tokens;  // of the whole text, encoded
        std::uint64_t tokensVersion = 0;
        // The semantic tokens last sent in full or by delta, as the client holds them,
        // for the next delta; the analysis they came from.
        std::string tokensResultId;
        std::vector<std::uint32_t> tokensSent;
        const IncrementalAnalysis* tokensSentFrom = nullptr;
        // Guarded by the server's mutex:
        std::vector<Edit> pending;
        Settings settings;  // for a whole text
    };
    struct Document {
        std::string uri;
        std::shared_ptr<const std::string> text;
        Settings settings;
        std::shared_ptr<Incremental> incremental;
        // Requests for the outline, folds, semantic tokens or hover, in the order they
        // came, answered once the edits before them are parsed.
        std::vector<Request> waiting;
    };

    void dispatch(const json& message);
    void request(const Request& request);
    void notification(const std::string& method, const json& params);

    void open(const json& params);
    void change(const json& params);
    void close(const json& params);
    // Takes the settings that are good; says in a message what was wrong with the others.
    void configure(const json& settings);
    // A new text: its diagnostics follow from `edits` (or the whole text when the
    // settings changed).
    void textChanged(Document& document, std::vector<Incremental::Edit> edits, bool settingsChanged);
    // On a worker: parses the document's pending edits, publishes its diagnostics, and
    // answers the requests waiting.
    void update(const std::string& uri, const std::shared_ptr<Incremental>& incremental);
    void answer(Incremental& incremental, const Request& request);
    void answerSemanticTokens(Incremental& incremental, const Request& request);
    void startCompletion(const Request& request);
    Document* openDocument(const Request& request);
    void cancelRequest(const json& id);

    void reply(const json& id, json result);
    void replyRaw(const json& id, const std::string& result);
    void showMessage(int type, const std::string& message);
    void replyError(const json& id, int code, const std::string& message);
    void send(const json& message);

    Settings settingsFor(const std::string& uri, const std::string& text) const;
    void post(std::function<void()> job);
    void work();

    Writer writer;
    std::mutex writeMutex;

    // Everything below is guarded by `mutex`.
    std::mutex mutex;
    bool initialized = false;
    std::atomic<bool> shutDown{false};
    std::atomic<bool> exiting{false};
    Settings settings;
    bool processorScriptSet = false;
    bool snippets = false;  // the client takes completion items as snippets
    std::atomic<std::uint64_t> nextResultId{0};
    std::map<std::string, Document> documents;
    std::map<std::string, std::shared_ptr<std::atomic<bool>>> running;  // completion requests, by id

    std::deque<std::function<void()>> jobs;
    std::condition_variable jobReady;
    std::condition_variable jobsDone;
    int busy = 0;  // workers running a job
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace db2lsp
