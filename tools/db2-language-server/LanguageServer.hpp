#pragma once
// The protocol side of the language server: one message body in, replies and
// notifications out through the writer.  Parsing runs on worker threads, so that a
// big document or a slow request never holds up the messages behind it; a change
// stops the parse of the text it replaces, and a cancelled request stops its own.

#include "DocumentAnalysis.hpp"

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
    // The diagnostics of a document, kept edit by edit on the workers: one edit's parse
    // at a time, in the order the edits came.
    struct Incremental {
        struct Edit {
            std::size_t offset = 0;
            std::size_t removed = 0;
            std::string inserted;
            bool whole = false;  // the whole text, parsed anew (with `settings`)
        };
        std::mutex parsing;  // held while edits are parsed
        std::unique_ptr<IncrementalDiagnostics> diagnostics;  // guarded by `parsing`
        std::vector<Edit> pending;  // guarded by the server's mutex
        Settings settings;          // for a whole text; guarded by the server's mutex
    };
    struct Document {
        std::string uri;
        std::shared_ptr<const std::string> text;
        Settings settings;
        // A generation per text; the analysis (outline, tokens, folds) is made when a
        // request needs it.
        std::uint64_t generation = 0;
        std::uint64_t analysedGeneration = 0;
        std::uint64_t analysingGeneration = 0;
        std::shared_ptr<Incremental> incremental;
        std::shared_ptr<const Analysis> analysis;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::vector<Request> waiting;  // for the analysis of the current text
        // The semantic tokens last sent in full or by delta, for the next delta.
        std::string tokensResultId;
        std::shared_ptr<const std::vector<std::uint32_t>> tokensSent;
    };

    void dispatch(const json& message);
    void request(const Request& request);
    void notification(const std::string& method, const json& params);

    void open(const json& params);
    void change(const json& params);
    void close(const json& params);
    // Takes the settings that are good; says in a message what was wrong with the others.
    void configure(const json& settings);
    void analyse(Document& document);
    // A new text: its diagnostics follow from `edits` (or the whole text when the
    // settings changed), and waiting requests from a new analysis.
    void textChanged(Document& document, std::vector<Incremental::Edit> edits, bool settingsChanged);
    void diagnose(const std::string& uri, const std::shared_ptr<Incremental>& incremental);
    void answerFromAnalysis(Document& document, const Request& request);
    void answerSemanticTokens(Document& document, const Request& request);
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
    std::uint64_t nextResultId = 0;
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
