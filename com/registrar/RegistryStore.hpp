#pragma once
// The registry as the registrar sees it: keys named by their path from a root key, and
// string values.  On Windows it is the system registry; elsewhere, and in tests, a
// registry held in memory.

#if defined(_WIN32)
#include <windows.h>
#else
#include "ComPlatform.h"
#endif

#include <string>
#include <vector>

namespace vxcom {

// A key path: the root key's full name ("HKEY_CLASSES_ROOT") followed by the names of
// the keys below it.  Names are UTF-8 and, as in the registry, compared ignoring case.
using KeyPath = std::vector<std::string>;

class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    // Creates the key and any missing key above it; an existing key is kept as it is.
    virtual HRESULT createKey(const KeyPath& key) = 0;
    // Sets a string value; the empty name is the key's default value.
    virtual HRESULT setValue(const KeyPath& key, const std::string& name, const std::string& data) = 0;
    // Removes a value; a missing key or value is no failure.
    virtual HRESULT deleteValue(const KeyPath& key, const std::string& name) = 0;
    // Removes the key with everything below it; a missing key is no failure.
    virtual HRESULT deleteTree(const KeyPath& key) = 0;
    // Whether the key exists and has keys below it.
    virtual HRESULT hasSubkeys(const KeyPath& key, bool& result) = 0;
};

}  // namespace vxcom
