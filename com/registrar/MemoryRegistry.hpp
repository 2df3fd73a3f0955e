#pragma once
// A registry held in memory, with the behaviour of the system registry that the
// registrar relies on: names compared ignoring case, root keys always present and
// never removed.

#include "RegistryStore.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vxcom {

class MemoryRegistry : public RegistryStore {
public:
    MemoryRegistry();
    ~MemoryRegistry() override;

    HRESULT createKey(const KeyPath& key) override;
    HRESULT setValue(const KeyPath& key, const std::string& name, const std::string& data) override;
    HRESULT deleteValue(const KeyPath& key, const std::string& name) override;
    HRESULT deleteTree(const KeyPath& key) override;
    HRESULT hasSubkeys(const KeyPath& key, bool& result) override;

    bool keyExists(const KeyPath& key) const;
    // The value, or nullptr when the key or the value is missing.
    const std::string* value(const KeyPath& key, const std::string& name = "") const;

    // Every key and value, one line each, in name order: a key as its path joined with
    // '\', a value as "<key path>[<name>] = '<data>'" ("@" names the default value).
    std::vector<std::string> dump() const;

private:
    struct Node;
    Node* find(const KeyPath& key) const;

    std::unique_ptr<Node> m_roots;
};

}  // namespace vxcom
