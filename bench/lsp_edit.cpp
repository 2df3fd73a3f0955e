// db2lsp-edit-bench: how long the language server takes to publish a big document's
// diagnostics after a keystroke.
//
//   db2lsp-edit-bench [--edits N] [--seed S] [--tokens full|delta|range] FILE
//
// Drives the server in-process: opens FILE and waits for its diagnostics, then sends N
// single-character edits (incremental sync, a range of the document) at random lines of
// the middle tenth of the document, alternately typing a character and taking it away
// again, and times each from the didChange notification to the last byte of its
// publishDiagnostics handed to the writer.  Prints the median, the 90th percentile and
// the largest, in wall time.
//
// With --tokens, each edit is followed at once by a request for the semantic tokens
// (of the whole document, by delta from the last answer, or of the 100 lines around the
// edit, as an editor asks for what it shows), timed from the didChange to the last byte
// of the reply; the server is left to finish the edit's diagnostics before the next.

#include "LanguageServer.hpp"
#include "LspInbox.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using db2lsp::json;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    int edits = 41;
    unsigned seed = 1;
    std::string tokens;  // empty: diagnostics
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--edits" && i + 1 < argc)
            edits = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (arg == "--tokens" && i + 1 < argc)
            tokens = argv[++i];
        else
            file = arg;
    }
    if (file.empty() || !(tokens.empty() || tokens == "full" || tokens == "delta" || tokens == "range")) {
        std::cerr << "usage: db2lsp-edit-bench [--edits N] [--seed S] [--tokens full|delta|range] FILE\n";
        return 2;
    }
    std::string script;
    if (!bench::readWhole(file, script)) {
        std::cerr << "db2lsp-edit-bench: cannot read " << file << '\n';
        return 2;
    }
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t i = 0; i < script.size(); ++i)
        if (script[i] == '\n')
            lineStarts.push_back(i + 1);

    bench::Inbox inbox;
    db2lsp::LanguageServer server([&inbox](const std::string& body) { inbox.put(body); });
    const std::string uri = "file:///bench.sql";
    server.handle(json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}}
                      .dump());
    inbox.take(R"("id":1)");
    const auto opened = Clock::now();
    server.handle(json{{"jsonrpc", "2.0"},
                       {"method", "textDocument/didOpen"},
                       {"params", {{"textDocument", {{"uri", uri}, {"languageId", "sql"}, {"version", 1}, {"text", script}}}}}}
                      .dump());
    inbox.take("publishDiagnostics");
    std::printf("%-32s %9.1f ms  (%.1f MB, %zu lines)\n", "open: parse and diagnostics",
                milliseconds(Clock::now() - opened), static_cast<double>(script.size()) / 1e6, lineStarts.size());

    const json document{{"uri", uri}};
    int id = 1;
    std::string resultId;
    // The semantic tokens after the edit of `line`: the request's reply.
    const auto requestTokens = [&](int line) {
        json params{{"textDocument", document}};
        std::string method = "textDocument/semanticTokens/full";
        if (tokens == "delta" && !resultId.empty()) {
            method += "/delta";
            params["previousResultId"] = resultId;
        } else if (tokens == "range") {
            method = "textDocument/semanticTokens/range";
            const int from = std::max(0, line - 50);
            params["range"] = {{"start", {{"line", from}, {"character", 0}}}, {"end", {{"line", from + 100}, {"character", 0}}}};
        }
        server.handle(json{{"jsonrpc", "2.0"}, {"id", ++id}, {"method", method}, {"params", params}}.dump());
        bench::Message reply = inbox.take(R"("id":)" + std::to_string(id) + ",");
        const auto at = reply.body.find(R"("resultId":")");
        if (at != std::string::npos)
            resultId = reply.body.substr(at + 12, reply.body.find('"', at + 12) - at - 12);
        return reply;
    };
    if (tokens == "delta") {
        const auto start = Clock::now();
        requestTokens(0);
        std::printf("%-32s %9.1f ms\n", "first semantic tokens, full", milliseconds(Clock::now() - start));
    }
    std::size_t replyBytes = 0;

    std::mt19937 random(seed);
    const std::size_t lines = lineStarts.size();
    std::vector<double> times;
    int line = 0;
    int character = 0;
    for (int i = 0; i < edits; ++i) {
        json range;
        std::string text;
        if (i % 2 == 0) {
            // Type a character at the start of a word of a line in the middle tenth.
            line = static_cast<int>(lines * 45 / 100 + random() % std::max<std::size_t>(1, lines / 10));
            const std::size_t start = lineStarts[static_cast<std::size_t>(line)];
            const std::size_t end = static_cast<std::size_t>(line) + 1 < lines ? lineStarts[line + 1] : script.size();
            character = static_cast<int>(end > start ? random() % (end - start) : 0);
            range = {{"start", {{"line", line}, {"character", character}}}, {"end", {{"line", line}, {"character", character}}}};
            text = "x";
        } else {
            range = {{"start", {{"line", line}, {"character", character}}},
                     {"end", {{"line", line}, {"character", character + 1}}}};
        }
        const std::string message =
            json{{"jsonrpc", "2.0"},
                 {"method", "textDocument/didChange"},
                 {"params",
                  {{"textDocument", {{"uri", uri}, {"version", i + 2}}}, {"contentChanges", {{{"range", range}, {"text", text}}}}}}}
                .dump();
        const auto start = Clock::now();
        server.handle(message);
        if (tokens.empty()) {
            const auto published = inbox.take("publishDiagnostics").at;
            times.push_back(milliseconds(published - start));
            continue;
        }
        const bench::Message reply = requestTokens(line);
        times.push_back(milliseconds(reply.at - start));
        replyBytes += reply.body.size();
        server.waitUntilIdle();
    }
    server.waitUntilIdle();
    std::sort(times.begin(), times.end());
    const std::string what = tokens.empty() ? "edit: didChange to diagnostics" : "edit: didChange to tokens, " + tokens;
    std::printf("%-32s %9.2f ms median, %.2f ms 90th percentile, %.2f ms largest (%d edits)\n", what.c_str(),
                times[times.size() / 2], times[times.size() * 9 / 10], times.back(), edits);
    if (!tokens.empty())
        std::printf("%-32s %9.1f kB per reply\n", "", static_cast<double>(replyBytes) / edits / 1e3);
    return 0;
}
