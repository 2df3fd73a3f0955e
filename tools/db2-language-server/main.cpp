// db2-language-server: diagnostics, completion, symbols, folding, semantic tokens and
// hover for DB2 scripts, over the language server protocol on standard input and
// output.

#include "LanguageServer.hpp"
#include "MessageReader.hpp"

#include <iostream>
#include <string>

namespace {

void write(const nlohmann::json& message)
{
    const std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::cout << "Content-Length: " << body.size() << "\r\n\r\n" << body;
    std::cout.flush();
}

}  // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    // Reading must not flush the output: workers write replies while the main thread
    // waits for input, and only the writer's lock orders them.
    std::cin.tie(nullptr);
    db2lsp::LanguageServer server(write);
    db2lsp::serve(std::cin, server);
    return server.exitCode();
}
