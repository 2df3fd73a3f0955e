// db2lsp-bench: how long the language server takes to answer for a big document.
//
//   db2lsp-bench [--runs N] FILE
//
// Drives the server in-process: opens FILE, waits for its diagnostics (a parse), then
// for its outline (put together from the parse's statements on the first request that
// needs it), then times the semantic tokens of the whole document (full, an unchanged delta, a
// range of 100 lines in the middle) and the outline, from the request to the last
// byte of the reply handed to the writer.  Prints the median of N runs of each, in
// wall time and in the processor time of the whole process (the server's threads and
// the waiting here), which a busy machine does not inflate.

#include "LanguageServer.hpp"
#include "LspInbox.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using db2lsp::json;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            file = arg;
    }
    if (file.empty()) {
        std::cerr << "usage: db2lsp-bench [--runs N] FILE\n";
        return 2;
    }
    std::string script;
    if (!bench::readWhole(file, script)) {
        std::cerr << "db2lsp-bench: cannot read " << file << '\n';
        return 2;
    }

    bench::Inbox inbox;
    db2lsp::LanguageServer server([&inbox](const std::string& body) { inbox.put(body); });
    const std::string uri = "file:///bench.sql";
    int id = 0;
    const auto request = [&](const std::string& method, json params) {
        server.handle(json{{"jsonrpc", "2.0"}, {"id", ++id}, {"method", method}, {"params", std::move(params)}}.dump());
        return R"("id":)" + std::to_string(id) + ",";
    };
    inbox.take(request("initialize", {{"capabilities", json::object()}}));
    const auto opened = Clock::now();
    const std::clock_t openedCpu = std::clock();
    server.handle(json{{"jsonrpc", "2.0"},
                       {"method", "textDocument/didOpen"},
                       {"params", {{"textDocument", {{"uri", uri}, {"languageId", "sql"}, {"version", 1}, {"text", script}}}}}}
                      .dump());
    inbox.take("publishDiagnostics");
    std::printf("%-28s %8.3f s, %.3f s CPU  (%.1f MB of script)\n", "parse and diagnostics",
                seconds(Clock::now() - opened), static_cast<double>(std::clock() - openedCpu) / CLOCKS_PER_SEC,
                static_cast<double>(script.size()) / 1e6);

    const json document{{"uri", uri}};
    const auto analysed = Clock::now();
    const std::clock_t analysedCpu = std::clock();
    inbox.take(request("textDocument/documentSymbol", {{"textDocument", document}}));
    std::printf("%-28s %8.3f s, %.3f s CPU\n", "first outline", seconds(Clock::now() - analysed),
                static_cast<double>(std::clock() - analysedCpu) / CLOCKS_PER_SEC);
    std::string resultId;
    const auto time = [&](const char* what, const std::string& method, const std::function<json()>& params) {
        std::vector<double> times;
        std::vector<double> cpu;
        std::size_t bytes = 0;
        for (int run = 0; run < runs; ++run) {
            const auto start = Clock::now();
            const std::clock_t startCpu = std::clock();
            const std::string reply = inbox.take(request(method, params())).body;
            times.push_back(seconds(Clock::now() - start));
            cpu.push_back(static_cast<double>(std::clock() - startCpu) / CLOCKS_PER_SEC);
            bytes = reply.size();
            const auto at = reply.find(R"("resultId":")");
            if (at != std::string::npos)
                resultId = reply.substr(at + 12, reply.find('"', at + 12) - at - 12);
        }
        std::sort(times.begin(), times.end());
        std::sort(cpu.begin(), cpu.end());
        std::printf("%-28s %8.3f s, %.3f s CPU  (%.1f MB of JSON)\n", what, times[times.size() / 2], cpu[cpu.size() / 2],
                    static_cast<double>(bytes) / 1e6);
    };
    time("semantic tokens, full", "textDocument/semanticTokens/full", [&] { return json{{"textDocument", document}}; });
    time("semantic tokens, delta", "textDocument/semanticTokens/full/delta",
         [&] { return json{{"textDocument", document}, {"previousResultId", resultId}}; });
    const int middle = static_cast<int>(std::count(script.begin(), script.end(), '\n') / 2);
    time("semantic tokens, 100 lines", "textDocument/semanticTokens/range", [&] {
        return json{{"textDocument", document},
                    {"range", {{"start", {{"line", middle}, {"character", 0}}}, {"end", {{"line", middle + 100}, {"character", 0}}}}}};
    });
    time("document symbols", "textDocument/documentSymbol", [&] { return json{{"textDocument", document}}; });
    return 0;
}
