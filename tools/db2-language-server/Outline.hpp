#pragma once
// The outline of a document: a symbol per statement, named by its kind and the object
// it is about (CREATE PROCEDURE S.P), with the statements of its bodies as children.
// Built from the tokens and breakdown events of the document's parse, in the order the
// parse delivers them.

#include "Dialects.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db2lsp {

// The protocol's symbol kinds that statements take.
enum SymbolKind {
    SymbolNamespace = 3,
    SymbolPackage = 4,
    SymbolClass = 5,
    SymbolMethod = 6,
    SymbolInterface = 11,
    SymbolFunction = 12,
    SymbolVariable = 13,
    SymbolNumber = 16,
    SymbolObject = 19,
    SymbolKey = 20,
    SymbolStruct = 23,
    SymbolEvent = 24,
};

struct Symbol {
    std::string name;
    std::string detail;
    int kind = SymbolObject;
    std::size_t start = 0;  // the statement, separators not included
    std::size_t end = 0;
    std::size_t nameStart = 0;  // the object's name, or the statement's first token
    std::size_t nameEnd = 0;
    int errors = 0;
    std::vector<Symbol> children;
};

class OutlineBuilder {
public:
    explicit OutlineBuilder(const db2::Dialect& dialect);
    ~OutlineBuilder();

    // Every token the parse delivers, pseudo tokens included.
    void token(int type, std::size_t offset, std::string_view text);
    void breakdown(long id);

    // The statements' symbols; `text` is the document's.
    std::vector<Symbol> finish(const std::string& text);

private:
    struct Node;
    void close();
    void name(Node& node, const std::string& kind, Symbol& symbol) const;
    Symbol symbolOf(Node& node, const std::string& text) const;

    const db2::Dialect& dialect;
    std::vector<std::unique_ptr<Node>> statements;
    std::unique_ptr<Node> current;
    std::vector<Node*> open;        // the statement, then each piece of a body opened in it
    std::vector<Node*> containers;  // the nodes whose body is open, innermost last
};

}  // namespace db2lsp
