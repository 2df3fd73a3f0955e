#include "WindowsRegistry.hpp"

#include <string>

namespace vxcom {

std::wstring Utf8ToWide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], size);
    return wide;
}

std::string WideToUtf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &narrow[0], size, nullptr, nullptr);
    return narrow;
}

namespace {

HKEY rootKey(const std::string& name)
{
    if (name == "HKEY_CLASSES_ROOT")
        return HKEY_CLASSES_ROOT;
    if (name == "HKEY_CURRENT_USER")
        return HKEY_CURRENT_USER;
    if (name == "HKEY_LOCAL_MACHINE")
        return HKEY_LOCAL_MACHINE;
    if (name == "HKEY_USERS")
        return HKEY_USERS;
    if (name == "HKEY_CURRENT_CONFIG")
        return HKEY_CURRENT_CONFIG;
    return nullptr;
}

// The path below the root key, joined with '\'.
std::wstring subPath(const KeyPath& key)
{
    std::string path;
    for (std::size_t i = 1; i < key.size(); ++i) {
        if (i > 1)
            path += '\\';
        path += key[i];
    }
    return Utf8ToWide(path);
}

HRESULT fromWin32(LONG error) { return error == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error); }

bool missing(LONG error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// An open key, closed when it goes.
class OpenKey {
public:
    ~OpenKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    LONG open(const KeyPath& key, REGSAM access)
    {
        HKEY root = key.empty() ? nullptr : rootKey(key.front());
        if (!root)
            return ERROR_FILE_NOT_FOUND;
        return RegOpenKeyExW(root, subPath(key).c_str(), 0, access, &m_key);
    }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

}  // namespace

HRESULT WindowsRegistry::createKey(const KeyPath& key)
{
    HKEY root = key.empty() ? nullptr : rootKey(key.front());
    if (!root)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    HKEY created = nullptr;
    const LONG error = RegCreateKeyExW(root, subPath(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                       KEY_WRITE, nullptr, &created, nullptr);
    if (created)
        RegCloseKey(created);
    return fromWin32(error);
}

HRESULT WindowsRegistry::setValue(const KeyPath& key, const std::string& name, const std::string& data)
{
    OpenKey open;
    LONG error = open.open(key, KEY_SET_VALUE);
    if (error != ERROR_SUCCESS)
        return fromWin32(error);
    const std::wstring wideName = Utf8ToWide(name);
    const std::wstring wideData = Utf8ToWide(data);
    error = RegSetValueExW(open.get(), name.empty() ? nullptr : wideName.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(wideData.c_str()),
                           static_cast<DWORD>((wideData.size() + 1) * sizeof(wchar_t)));
    return fromWin32(error);
}

HRESULT WindowsRegistry::deleteValue(const KeyPath& key, const std::string& name)
{
    OpenKey open;
    LONG error = open.open(key, KEY_SET_VALUE);
    if (missing(error))
        return S_OK;
    if (error == ERROR_SUCCESS)
        error = RegDeleteValueW(open.get(), name.empty() ? nullptr : Utf8ToWide(name).c_str());
    return missing(error) ? S_OK : fromWin32(error);
}

HRESULT WindowsRegistry::deleteTree(const KeyPath& key)
{
    if (key.size() < 2)
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    KeyPath parentPath(key.begin(), key.end() - 1);
    OpenKey parent;
    LONG error = parent.open(parentPath, KEY_ALL_ACCESS);
    if (missing(error))
        return S_OK;
    if (error != ERROR_SUCCESS)
        return fromWin32(error);
    const std::wstring name = Utf8ToWide(key.back());
    // Deletes the values and keys below the key, then (given a name) the key itself.
    error = RegDeleteTreeW(parent.get(), name.c_str());
    return missing(error) ? S_OK : fromWin32(error);
}

HRESULT WindowsRegistry::hasSubkeys(const KeyPath& key, bool& result)
{
    result = false;
    OpenKey open;
    LONG error = open.open(key, KEY_READ);
    if (missing(error))
        return S_OK;
    DWORD subkeys = 0;
    if (error == ERROR_SUCCESS)
        error = RegQueryInfoKeyW(open.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr);
    result = subkeys > 0;
    return fromWin32(error);
}

}  // namespace vxcom
