#include "Outline.hpp"

#include "PseudoTokens.hpp"
#include "StatementKinds.hpp"

#include <algorithm>
#include <cctype>

namespace db2lsp {
namespace {

constexpr std::size_t kHeadTokens = 10;

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

// The symbol kind that fits the object a statement of this kind is about.
int symbolKindOf(const std::string& kind)
{
    if (kind == "command" || contains(kind, "TRIGGER"))
        return SymbolEvent;
    if (contains(kind, "PROCEDURE"))
        return SymbolMethod;
    if (contains(kind, "FUNCTION") || contains(kind, "METHOD"))
        return SymbolFunction;
    if (contains(kind, "INDEX"))
        return SymbolKey;
    if (contains(kind, "VIEW"))
        return SymbolInterface;
    if (contains(kind, "TABLESPACE") || contains(kind, "BUFFERPOOL") || contains(kind, "NODEGROUP") ||
        contains(kind, "PARTITION GROUP") || contains(kind, "SERVER") || contains(kind, "WRAPPER"))
        return SymbolPackage;
    if (contains(kind, "TABLE") || contains(kind, "NICKNAME"))
        return SymbolStruct;
    if (contains(kind, "SEQUENCE"))
        return SymbolNumber;
    if (contains(kind, "TYPE") || contains(kind, "TRANSFORM"))
        return SymbolClass;
    if (contains(kind, "SCHEMA"))
        return SymbolNamespace;
    if (contains(kind, "ALIAS") || kind == "DECLARE")
        return SymbolVariable;
    return SymbolObject;
}

// The word after which a statement of this kind names its object, or null when it
// names none.
std::string anchorOf(const std::string& kind)
{
    if (contains(kind, "USER MAPPING"))
        return std::string();
    for (const char* start : {"CREATE ", "ALTER ", "DROP ", "DECLARE GLOBAL ", "LOCK TABLE"})
        if (kind.rfind(start, 0) == 0)
            return kind.substr(kind.rfind(' ') + 1);
    if (kind == "INSERT")
        return "INTO";
    if (kind == "DELETE")
        return "FROM";
    if (kind == "UPDATE" || kind == "CALL")
        return kind;
    return std::string();
}

bool isNameStart(const std::string& text)
{
    if (text.empty())
        return false;
    const auto c = static_cast<unsigned char>(text[0]);
    return std::isalpha(c) || c == '"' || c == '_' || c >= 0x80;
}

}  // namespace

struct OutlineBuilder::Node {
    struct Token {
        int type;
        std::size_t offset;
        std::string text;
    };
    std::size_t start = 0;
    std::size_t end = 0;
    bool hasToken = false;
    bool control = false;  // IF, CASE, FOR, LOOP, REPEAT or WHILE: its statements are children
    std::vector<long> kinds;  // fired while this node was the innermost open one
    std::vector<Token> head;
    std::vector<std::unique_ptr<Node>> children;
};

OutlineBuilder::OutlineBuilder(const db2::Dialect& dialect) : dialect(dialect) {}

OutlineBuilder::~OutlineBuilder() = default;

void OutlineBuilder::close()
{
    if (current && current->hasToken)
        statements.push_back(std::move(current));
    current.reset();
    open.clear();
    containers.clear();
}

void OutlineBuilder::token(int type, std::size_t offset, std::string_view text)
{
    switch (type) {
    case db2::STATEMENT_START_TOKEN_TYPE:
        close();
        current = std::make_unique<Node>();
        open.push_back(current.get());
        return;
    case db2::STATEMENT_PARSE_END_TOKEN_TYPE:
    case db2::BATCH_END_TOKEN_TYPE:
    case db2::PARSER_COMPLETED_TOKEN_TYPE:
        close();
        return;
    case db2::BLOCK_BEGIN_TOKEN_TYPE:
        if (!open.empty())
            containers.push_back(open.back());
        return;
    case db2::BLOCK_END_TOKEN_TYPE:
        if (!containers.empty()) {
            while (open.size() > 1 && open.back() != containers.back())
                open.pop_back();
            containers.pop_back();
        }
        return;
    default:
        break;
    }
    if (open.empty() || type <= antlr::Token::EOF_TYPE || type == dialect.wsType || type == dialect.slCommentType ||
        type == dialect.mlCommentType || text.empty())
        return;
    const bool inBody = !containers.empty();
    if (type == db2::tok::SEMICOLON || type == db2::tok::BATCH_SEPERATOR || type == db2::tok::BATCH_SEPERATOR_EOF) {
        // A body's statement ends at its semicolon.
        if (inBody && open.back() != containers.back())
            open.pop_back();
        return;
    }
    const std::string word = text.size() <= 6 ? upper(std::string(text)) : std::string();
    bool opens = false;  // the token ends a control statement's head: its statements follow
    if (inBody && open.back() == containers.back()) {
        Node* container = containers.back();
        if (container->control && (word == "END" || word == "ELSE" || word == "ELSEIF" || word == "WHEN" ||
                                   word == "UNTIL")) {
            // The control statement goes on: its next branch, or its end.
            containers.pop_back();
            opens = word == "ELSE";
        } else {
            container->children.push_back(std::make_unique<Node>());
            open.push_back(container->children.back().get());
        }
    }
    Node& node = *open.back();
    if (!node.hasToken) {
        node.hasToken = true;
        node.start = offset;
    }
    if (node.head.size() < kHeadTokens) {
        node.head.push_back(Node::Token{type, offset, std::string(text)});
        // A control statement, maybe after a label (L1: LOOP).
        const std::size_t at = node.head.size() - 1;
        const bool first = inBody && (at == 0 || (at == 2 && node.head[1].text == ":"));
        if (first && (word == "IF" || word == "CASE" || word == "FOR" || word == "WHILE" || word == "LOOP" ||
                      word == "REPEAT")) {
            node.control = true;
            opens = word == "LOOP" || word == "REPEAT";
        }
    }
    if (node.control && (word == "THEN" || word == "DO"))
        opens = true;
    for (Node* outer : open)
        outer->end = offset + text.size();
    if (opens)
        containers.push_back(&node);
}

void OutlineBuilder::breakdown(long id)
{
    if (!open.empty())
        open.back()->kinds.push_back(id);
}

// Names the object a statement is about, from the words after its kind's last word:
// a name, or a qualified one (S.P).
void OutlineBuilder::name(Node& node, const std::string& kind, Symbol& symbol) const
{
    const std::string anchor = anchorOf(kind);
    if (anchor.empty())
        return;
    const auto& head = node.head;
    for (std::size_t i = 0; i + 1 < head.size(); ++i) {
        if (upper(head[i].text) != anchor)
            continue;
        std::size_t j = i + 1;
        if (!isNameStart(head[j].text))
            return;
        std::string name = head[j].text;
        while (j + 2 < head.size() && head[j + 1].text == "." && isNameStart(head[j + 2].text)) {
            name += "." + head[j + 2].text;
            j += 2;
        }
        symbol.name += " " + name;
        symbol.nameStart = head[i + 1].offset;
        symbol.nameEnd = head[j].offset + head[j].text.size();
        return;
    }
}

Symbol OutlineBuilder::symbolOf(Node& node, const std::string& text) const
{
    Symbol symbol;
    symbol.start = node.start;
    symbol.end = node.end;
    symbol.nameStart = node.start;
    symbol.nameEnd = node.head.empty() ? node.start : node.start + node.head.front().text.size();
    std::size_t lineEnd = node.start;
    while (lineEnd < node.end && text[lineEnd] != '\r' && text[lineEnd] != '\n')
        ++lineEnd;
    const std::string firstLine = text.substr(node.start, std::min<std::size_t>(lineEnd - node.start, 80));

    std::string kind;
    for (long id : node.kinds) {
        const db2tool::StatementKind* found = db2tool::findStatementKind(id);
        if (found && found->isStatement) {
            kind = found->name;
            break;
        }
    }
    if (kind == "command") {
        symbol.name = firstLine;
    } else if (!kind.empty()) {
        symbol.name = kind;
        name(node, kind, symbol);
        if (symbol.name == kind)
            symbol.detail = firstLine;
    } else {
        // No kind fired: its first words (a body's DECLARE, IF, a statement in error).
        // A nested body's own tokens are its BEGIN (ATOMIC) and END.
        const bool block = !node.head.empty() && upper(node.head.front().text) == "BEGIN";
        for (std::size_t i = 0; i < node.head.size() && i < 3; ++i) {
            const std::string& word = node.head[i].text;
            if (block && upper(word) == "END")
                break;
            symbol.name += (i ? " " : "") + (word.size() > 30 ? word.substr(0, 30) + "..." : word);
        }
        if (!node.head.empty() && upper(node.head.front().text) == "DECLARE")
            kind = "DECLARE";
    }
    symbol.kind = symbolKindOf(kind);
    for (auto& child : node.children)
        if (child->hasToken)
            symbol.children.push_back(symbolOf(*child, text));
    return symbol;
}

std::vector<Symbol> OutlineBuilder::finish(const std::string& text)
{
    close();
    std::vector<Symbol> symbols;
    symbols.reserve(statements.size());
    for (auto& statement : statements)
        symbols.push_back(symbolOf(*statement, text));
    statements.clear();
    return symbols;
}

}  // namespace db2lsp
