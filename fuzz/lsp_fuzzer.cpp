// libFuzzer target: the language server's message layer over an arbitrary byte stream,
// from the framing (Content-Length headers, bodies of any size) through JSON-RPC
// dispatch to the documents' parses.  Every message the server sends must be an
// object that serialises; a sanitizer report, a hang or a leak is a finding.  Bodies
// above 64 KB are refused here, so that the refusal is reached too.  The input's
// documents are parsed and answered for before the next input.

#include "LanguageServer.hpp"
#include "MessageReader.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    db2lsp::LanguageServer server(
        [](const std::string& body) {
            // Every message is whole JSON: an object of JSON-RPC 2.0.
            const db2lsp::json message = db2lsp::json::parse(body, nullptr, false);
            if (message.is_discarded()) {
                std::fprintf(stderr, "the server sent what is not JSON: %s\n", body.c_str());
                std::abort();
            }
            if (!message.is_object() || message.value("jsonrpc", "") != "2.0") {
                std::fprintf(stderr, "the server sent %s\n", body.c_str());
                std::abort();
            }
        },
        1);
    db2lsp::serve(in, server, 64 * 1024);
    // The documents' parses and the answers that wait for them run too.
    server.waitUntilIdle();
    return 0;
}
