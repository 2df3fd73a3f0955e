#pragma once
// The system registry, as the registrar's store.

#include "RegistryStore.hpp"

namespace vxcom {

class WindowsRegistry : public RegistryStore {
public:
    HRESULT createKey(const KeyPath& key) override;
    HRESULT setValue(const KeyPath& key, const std::string& name, const std::string& data) override;
    HRESULT deleteValue(const KeyPath& key, const std::string& name) override;
    HRESULT deleteTree(const KeyPath& key) override;
    HRESULT hasSubkeys(const KeyPath& key, bool& result) override;
};

// UTF-8 to UTF-16, for names and values and the module's path.
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

}  // namespace vxcom
