/*
 * Holds the registry as a tree of nodes under one unnamed holder node whose children are the five
 * root keys. Every lookup walks a KeyPath from that holder through one case-insensitive child map
 * per name, so a path reaches nothing unless it starts with a root name. Only createKey adds
 * nodes; the other writers act on whatever find reaches.
 */
#include "MemoryRegistry.hpp"

#include <cctype>

namespace vxcom {

namespace {

// Compares the lowercased bytes and then the lengths, so "Clsid" and "CLSID" are one map key; "ab"
// sorts before "ABC" because the shared prefix ties and 2 < 3.
struct IgnoreCaseLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int ca = std::tolower(static_cast<unsigned char>(a[i]));
            const int cb = std::tolower(static_cast<unsigned char>(b[i]));
            if (ca != cb)
                return ca < cb;
        }
        return a.size() < b.size();
    }
};

const char* const kRootKeys[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                 "HKEY_USERS", "HKEY_CURRENT_CONFIG"};

}  // namespace

struct MemoryRegistry::Node {
    std::string name;  // as first written
    std::map<std::string, std::string, IgnoreCaseLess> values;
    std::map<std::string, std::unique_ptr<Node>, IgnoreCaseLess> children;

    Node* child(const std::string& childName) const
    {
        auto it = children.find(childName);
        return it == children.end() ? nullptr : it->second.get();
    }
};

// The holder node itself is never named in a path; only its children, the root keys, are.
MemoryRegistry::MemoryRegistry() : m_roots(std::make_unique<Node>())
{
    for (const char* root : kRootKeys) {
        auto node = std::make_unique<Node>();
        node->name = root;
        m_roots->children.emplace(root, std::move(node));
    }
}

MemoryRegistry::~MemoryRegistry() = default;

// Follows the path one child at a time: an empty path returns the holder node, and a missing name
// returns nullptr.
MemoryRegistry::Node* MemoryRegistry::find(const KeyPath& key) const
{
    Node* node = m_roots.get();
    for (const std::string& name : key) {
        node = node->child(name);
        if (!node)
            return nullptr;
    }
    return node;
}

HRESULT MemoryRegistry::createKey(const KeyPath& key)
{
    // The first name must be an existing root, so createKey never adds a root. Below the root,
    // missing keys are created on the way down with the spelling given in this path.
    if (key.empty() || !m_roots->child(key.front()))
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    Node* node = m_roots.get();
    for (const std::string& name : key) {
        Node* next = node->child(name);
        if (!next) {
            auto created = std::make_unique<Node>();
            created->name = name;
            next = created.get();
            node->children.emplace(name, std::move(created));
        }
        node = next;
    }
    return S_OK;
}

HRESULT MemoryRegistry::setValue(const KeyPath& key, const std::string& name, const std::string& data)
{
    Node* node = find(key);
    if (!node)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    // A value whose name differs only in case is overwritten, and the name keeps the spelling it
    // was first written with.
    node->values[name] = data;
    return S_OK;
}

HRESULT MemoryRegistry::deleteValue(const KeyPath& key, const std::string& name)
{
    if (Node* node = find(key))
        node->values.erase(name);
    return S_OK;
}

HRESULT MemoryRegistry::deleteTree(const KeyPath& key)
{
    // A single name is a root key and is refused as access denied. A missing key, or one under a
    // missing parent, still counts as deleted.
    if (key.size() < 2)  // root keys stay
        return key.empty() ? HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) : HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    KeyPath parentPath(key.begin(), key.end() - 1);
    if (Node* parent = find(parentPath))
        parent->children.erase(key.back());
    return S_OK;
}

HRESULT MemoryRegistry::hasSubkeys(const KeyPath& key, bool& result)
{
    const Node* node = find(key);
    result = node && !node->children.empty();
    return S_OK;
}

bool MemoryRegistry::keyExists(const KeyPath& key) const { return find(key) != nullptr; }

const std::string* MemoryRegistry::value(const KeyPath& key, const std::string& name) const
{
    const Node* node = find(key);
    if (!node)
        return nullptr;
    auto it = node->values.find(name);
    return it == node->values.end() ? nullptr : &it->second;
}

std::vector<std::string> MemoryRegistry::dump() const
{
    std::vector<std::string> lines;
    struct Walker {
        std::vector<std::string>& lines;
        void walk(const Node& node, const std::string& path)
        {
            for (const auto& [name, data] : node.values)
                lines.push_back(path + "[" + (name.empty() ? "@" : name) + "] = '" + data + "'");
            for (const auto& [name, child] : node.children) {
                const std::string childPath = path.empty() ? child->name : path + "\\" + child->name;
                lines.push_back(childPath);
                walk(*child, childPath);
            }
        }
    };
    // No line is printed for a root key itself; its name only starts the paths of the keys below
    // it.
    for (const auto& [name, root] : m_roots->children)
        Walker{lines}.walk(*root, root->name);
    return lines;
}

}  // namespace vxcom
