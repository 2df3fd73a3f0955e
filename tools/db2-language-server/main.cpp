// db2-language-server: diagnostics, completion, symbols, folding, semantic tokens and
// hover for DB2 scripts, over the language server protocol on standard input and
// output.

#include "LanguageServer.hpp"
#include "MessageReader.hpp"

#include <iostream>
#include <string>

namespace {

void write(const std::string& body)
{
    std::cout << "Content-Length: " << body.size() << "\r\n\r\n" << body;
    std::cout.flush();
}

const char* const kUsage =
    "Usage: db2-language-server [--stdio]\n"
    "\n"
    "A language server for DB2 SQL scripts: diagnostics, completion, document symbols,\n"
    "folding, semantic tokens and hover over the language server protocol, on standard\n"
    "input and output.  An editor starts it; it is not run by hand.\n"
    "\n"
    "Settings, as initializationOptions or under \"db2\" in workspace/didChangeConfiguration:\n"
    "  dialect          \"6\", \"7.1\", \"7.2\" or \"8\" (default \"8\")\n"
    "  batchSeparator   a word of one or two characters on a line of its own that ends a batch\n"
    "  processorScript  true or false (default: true for *.db2 and *.clp files)\n"
    "  terminator       the statement terminator a processor script starts with (default \";\")\n"
    "\n"
    "Options:\n"
    "  --stdio          talk over standard input and output (the only way; accepted for clients that pass it)\n"
    "  --help           this text\n"
    "  --version        the server's version\n";

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return std::cout.flush() ? 0 : 2;
        }
        if (arg == "--version") {
            std::cout << "db2-language-server " << DB2PARSERS_VERSION << '\n';
            return std::cout.flush() ? 0 : 2;
        }
        if (arg != "--stdio") {
            std::cerr << "db2-language-server: unknown option " << arg << "\nRun with --help for more information.\n";
            return 2;
        }
    }
    std::ios::sync_with_stdio(false);
    // Reading must not flush the output: workers write replies while the main thread
    // waits for input, and only the writer's lock orders them.
    std::cin.tie(nullptr);
    db2lsp::LanguageServer server(write);
    db2lsp::serve(std::cin, server);
    return server.exitCode();
}
