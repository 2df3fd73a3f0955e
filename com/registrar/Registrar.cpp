/*
 * Turns a script into tokens, then parses the tokens into a tree of Key nodes with the variables
 * already replaced. Only after that does it walk the tree against the store, so a script that
 * fails to tokenize or parse writes nothing. registerKey works top down, while unregisterKey
 * handles the children before deciding about their parent. Both carry one KeyPath, which each
 * level pushes its name onto and pops afterwards.
 */
#include "Registrar.hpp"

#include <cctype>
#include <memory>
#include <vector>

namespace vxcom {

namespace {

const HRESULT kBadScript = HRESULT_FROM_WIN32(ERROR_BAD_FORMAT);

struct Token {
    enum Kind { Word, Quoted, OpenBrace, CloseBrace, Equals } kind;
    std::string text;
};

// Splits the script into words, quoted names and punctuation; false when a quote is
// not closed.
bool tokenize(const std::string& script, std::vector<Token>& tokens)
{
    std::size_t i = 0;
    while (i < script.size()) {
        const unsigned char c = script[i];
        if (std::isspace(c)) {
            ++i;
        } else if (c == '\'') {
            std::string text;
            for (++i;; ++i) {
                if (i >= script.size())
                    return false;
                if (script[i] == '\'') {
                    // Two quotes in a row stand for one literal quote, so 'it''s' gives it's; ''
                    // alone gives an empty name.
                    if (i + 1 < script.size() && script[i + 1] == '\'') {
                        text += '\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += script[i];
            }
            tokens.push_back({Token::Quoted, text});
        } else {
            // A quote ends a bare word even without white space, so abc'def' gives the word abc
            // and then the quoted def. Braces and '=' count as punctuation only when they stand
            // alone as a whole word.
            std::size_t end = i;
            while (end < script.size() && !std::isspace(static_cast<unsigned char>(script[end])) &&
                   script[end] != '\'')
                ++end;
            const std::string word = script.substr(i, end - i);
            if (word == "{")
                tokens.push_back({Token::OpenBrace, word});
            else if (word == "}")
                tokens.push_back({Token::CloseBrace, word});
            else if (word == "=")
                tokens.push_back({Token::Equals, word});
            else
                tokens.push_back({Token::Word, word});
            i = end;
        }
    }
    return true;
}

// Compares with a C string ignoring case; both must end at the same index, so "val" does not match
// "value".
bool sameWord(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

struct Value {
    std::string name;  // empty: the default value
    std::string data;
};

struct Key {
    enum Flag { Plain, NoRemove, ForceRemove, Delete } flag = Plain;
    std::string name;
    std::vector<Value> values;  // the default value first, when there is one
    std::vector<std::unique_ptr<Key>> children;
};

// The script as a tree: one Key per root key, its name the root's full name.
class ScriptParser {
public:
    ScriptParser(const std::vector<Token>& tokens, const std::map<std::string, std::string>& variables)
        : m_tokens(tokens), m_variables(variables)
    {
    }

    // An empty script yields no roots and succeeds. Every top-level entry must be a bare root word
    // followed by a braced body.
    bool parse(std::vector<std::unique_ptr<Key>>& roots)
    {
        while (m_pos < m_tokens.size()) {
            auto root = std::make_unique<Key>();
            root->flag = Key::NoRemove;
            // rootName also rewrites a short form such as HKCR to HKEY_CLASSES_ROOT, the spelling
            // the store's root keys use.
            if (!word(root->name) || !rootName(root->name) || !at(Token::OpenBrace) || !body(*root))
                return false;
            roots.push_back(std::move(root));
        }
        return true;
    }

private:
    bool at(Token::Kind kind)
    {
        if (m_pos < m_tokens.size() && m_tokens[m_pos].kind == kind) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool peek(Token::Kind kind) const { return m_pos < m_tokens.size() && m_tokens[m_pos].kind == kind; }

    // A bare or quoted name, with the variables replaced.
    bool name(std::string& out)
    {
        if (!peek(Token::Word) && !peek(Token::Quoted))
            return false;
        return substitute(m_tokens[m_pos++].text, out);
    }
    bool word(std::string& out)
    {
        if (!peek(Token::Word))
            return false;
        out = m_tokens[m_pos++].text;
        return true;
    }

    // Each %NAME% is looked up, with case mattering, in the registrar's variables; an unclosed
    // percent or an unknown name fails the whole parse. With MODULE set to x.so, '%MODULE%'
    // becomes x.so and '100%%' becomes 100%.
    bool substitute(const std::string& text, std::string& out) const
    {
        out.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                out += text[i];
                continue;
            }
            const std::size_t end = text.find('%', i + 1);
            if (end == std::string::npos)
                return false;
            if (end == i + 1) {
                out += '%';
            } else {
                auto it = m_variables.find(text.substr(i + 1, end - i - 1));
                if (it == m_variables.end())
                    return false;
                out += it->second;
            }
            i = end;
        }
        return true;
    }

    static bool rootName(std::string& name)
    {
        static const char* const roots[][2] = {
            {"HKCR", "HKEY_CLASSES_ROOT"},  {"HKCU", "HKEY_CURRENT_USER"}, {"HKLM", "HKEY_LOCAL_MACHINE"},
            {"HKU", "HKEY_USERS"},          {"HKCC", "HKEY_CURRENT_CONFIG"},
        };
        for (const auto& root : roots) {
            if (sameWord(name, root[0]) || sameWord(name, root[1])) {
                name = root[1];
                return true;
            }
        }
        return false;
    }

    // "= s 'data'"
    bool stringData(std::string& out)
    {
        std::string type;
        // Only the s type is accepted, and its data must be quoted; variables in the data are
        // replaced as they are in names.
        if (!at(Token::Equals) || !word(type) || !sameWord(type, "s") || !peek(Token::Quoted))
            return false;
        return substitute(m_tokens[m_pos++].text, out);
    }

    // The entries of a key up to its closing brace.
    bool body(Key& key)
    {
        // Each pass reads one entry. A val line adds a named value; anything else is a subkey with
        // an optional marker, an optional default value and an optional braced body. Running out
        // of tokens before the closing brace fails.
        while (!at(Token::CloseBrace)) {
            if (m_pos >= m_tokens.size())
                return false;
            if (peek(Token::Word) && sameWord(m_tokens[m_pos].text, "val")) {
                ++m_pos;
                Value value;
                if (!name(value.name) || !stringData(value.data))
                    return false;
                key.values.push_back(value);
                continue;
            }
            auto child = std::make_unique<Key>();
            // A marker word is consumed only when it is recognized. A key named like a marker must
            // be quoted, because a bare marker word is always taken as the marker.
            if (peek(Token::Word)) {
                const std::string& text = m_tokens[m_pos].text;
                if (sameWord(text, "NoRemove"))
                    child->flag = Key::NoRemove;
                else if (sameWord(text, "ForceRemove"))
                    child->flag = Key::ForceRemove;
                else if (sameWord(text, "Delete"))
                    child->flag = Key::Delete;
                if (child->flag != Key::Plain)
                    ++m_pos;
            }
            // An empty name can come only from '' or from a variable that expands to nothing, and
            // it is refused.
            if (!name(child->name) || child->name.empty())
                return false;
            if (peek(Token::Equals)) {
                Value value;
                if (!stringData(value.data))
                    return false;
                // This is pushed before the child's body is parsed, so the default value comes
                // ahead of any val entries.
                child->values.push_back(value);
            }
            if (at(Token::OpenBrace) && !body(*child))
                return false;
            key.children.push_back(std::move(child));
        }
        return true;
    }

    const std::vector<Token>& m_tokens;
    const std::map<std::string, std::string>& m_variables;
    std::size_t m_pos = 0;
};

// Root keys are never created or deleted, only given values. A ForceRemove key is wiped and then
// recreated, so values from an earlier registration do not survive.
HRESULT registerKey(const Key& key, KeyPath& path, RegistryStore& store, bool isRoot)
{
    HRESULT hr = S_OK;
    if (!isRoot) {
        if (key.flag == Key::Delete)
            return store.deleteTree(path);
        if (key.flag == Key::ForceRemove && FAILED(hr = store.deleteTree(path)))
            return hr;
        if (FAILED(hr = store.createKey(path)))
            return hr;
    }
    for (const Value& value : key.values)
        if (FAILED(hr = store.setValue(path, value.name, value.data)))
            return hr;
    // The child's name is popped right after the recursive call, even when that call fails.
    for (const auto& child : key.children) {
        path.push_back(child->name);
        hr = registerKey(*child, path, store, false);
        path.pop_back();
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT unregisterKey(const Key& key, KeyPath& path, RegistryStore& store, bool isRoot)
{
    HRESULT hr = S_OK;
    if (!isRoot && (key.flag == Key::ForceRemove || key.flag == Key::Delete))
        return store.deleteTree(path);
    // Children go first, so the hasSubkeys check below sees only keys the script did not name.
    for (const auto& child : key.children) {
        path.push_back(child->name);
        hr = unregisterKey(*child, path, store, false);
        path.pop_back();
        if (FAILED(hr))
            return hr;
    }
    // A root or NoRemove key keeps its default value and loses only its named values.
    if (isRoot || key.flag == Key::NoRemove) {
        for (const Value& value : key.values)
            if (!value.name.empty() && FAILED(hr = store.deleteValue(path, value.name)))
                return hr;
        return S_OK;
    }
    bool hasSubkeys = false;
    if (FAILED(hr = store.hasSubkeys(path, hasSubkeys)))
        return hr;
    // Keys left below this one mean it stays and loses every value the script gives it, including
    // the default one. Without such keys, it is removed outright.
    if (hasSubkeys) {
        for (const Value& value : key.values)
            if (FAILED(hr = store.deleteValue(path, value.name)))
                return hr;
        return S_OK;
    }
    return store.deleteTree(path);
}

}  // namespace

HRESULT Registrar::run(const std::string& script, RegistrarMode mode, RegistryStore& store) const
{
    std::vector<Token> tokens;
    std::vector<std::unique_ptr<Key>> roots;
    // The whole script is parsed before the first store call, which is what keeps a bad script
    // from writing anything.
    if (!tokenize(script, tokens) || !ScriptParser(tokens, m_variables).parse(roots))
        return kBadScript;
    for (const auto& root : roots) {
        KeyPath path{root->name};
        const HRESULT hr = mode == RegistrarMode::Register ? registerKey(*root, path, store, true)
                                                           : unregisterKey(*root, path, store, true);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

}  // namespace vxcom
