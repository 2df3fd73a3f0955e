/*
 * Reads the packages and functions of a database from a configuration file and answers name
 * lookups against them. LoadConfigFile opens the file, maps open and read errors to HRESULTs
 * through errno, and parses into fresh sets with Read; those sets replace the loaded ones only
 * after full success. Read walks the lines, tracking the current section and its schemas. Lookups
 * fold the wide name to upper-case UTF-8, as the names were folded when read.
 */
#include "DatabaseConfig.hpp"

#include "vxutils/WideText.hpp"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Only ASCII a-z change; bytes of 0x80 and above stay, so non-ASCII letters match only as written.
std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Strips spaces, tabs and the CR that getline leaves on CRLF lines; a blank line becomes empty.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// One part of a name: letters, digits, _ $ # @, and any non-ASCII character (UTF-8).
bool isNamePart(const std::string& part)
{
    if (part.empty())
        return false;
    for (const char c : part) {
        const auto u = static_cast<unsigned char>(c);
        const bool ok = (u >= 0x80) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#' || c == '@';
        if (!ok)
            return false;
    }
    return true;
}

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

// Adds NAME or SCHEMA.NAME; false when it is no valid name.
bool addName(DatabaseConfig::Names& names, const std::string& entry, const std::vector<std::string>& schemas)
{
    // The entry is folded and then split at its first dot: "sys.abs" adds SYS.ABS to qualified and
    // ABS to unqualified, while "A.B.C" fails because its name part "B.C" holds a dot.
    const std::string folded = upper(entry);
    const auto dot = folded.find('.');
    if (dot == std::string::npos) {
        if (!isNamePart(folded))
            return false;
        names.unqualified.insert(folded);
        // A plain name under a header with schemas also matches with each of them: after
        // [functions SYSIBM], "abs" adds ABS and SYSIBM.ABS.
        for (const std::string& schema : schemas)
            names.qualified.insert(schema + "." + folded);
        return true;
    }
    const std::string schema = folded.substr(0, dot);
    const std::string name = folded.substr(dot + 1);
    if (!isNamePart(schema) || !isNamePart(name))
        return false;
    names.unqualified.insert(name);
    names.qualified.insert(folded);
    return true;
}

long errnoResult(int error)
{
    switch (error) {
    case ENOENT: return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ENOTDIR: return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    case EACCES:
    case EPERM:
    case EISDIR: return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    default: return HRESULT_FROM_WIN32(ERROR_READ_FAULT);
    }
}

bool lookup(const DatabaseConfig::Names& names, LPCWSTR name)
{
    return name && names.contains(upper(vxutils::WideText::ToUtf8(name)));
}

}  // namespace

bool DatabaseConfig::Names::contains(const std::string& foldedName) const
{
    // The dot picks the set: "SYS.ABS" is looked up only among qualified names, "ABS" only among
    // unqualified ones.
    return foldedName.find('.') == std::string::npos ? unqualified.count(foldedName) != 0
                                                     : qualified.count(foldedName) != 0;
}

bool DatabaseConfig::Read(std::istream& in, Names& packages, Names& functions, int& errorLine)
{
    Names* section = nullptr;
    std::vector<std::string> schemas;
    std::string line;
    // errorLine counts from 1 and stays at the offending line on a false return; it is reset to 0
    // only after the whole stream is read.
    for (errorLine = 1; std::getline(in, line); ++errorLine) {
        if (errorLine == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return false;
            // The kind must be exactly lowercase "packages" or "functions"; every further header
            // word is a schema name, upper-cased.
            std::vector<std::string> header = words(line.substr(1, line.size() - 2));
            if (header.empty())
                return false;
            const std::string kind = header.front();
            section = kind == "packages" ? &packages : kind == "functions" ? &functions : nullptr;
            if (!section)
                return false;
            schemas.clear();
            for (std::size_t i = 1; i < header.size(); ++i) {
                if (!isNamePart(header[i]))
                    return false;
                schemas.push_back(upper(header[i]));
            }
            continue;
        }
        if (!section || !addName(*section, line, schemas))
            return false;
    }
    errorLine = 0;
    // End of file ends the loop normally; only a read error makes the result false here.
    return !in.bad();
}

long DatabaseConfig::LoadConfigFile(LPCWSTR fileName)
{
    if (!fileName)
        return E_POINTER;
    const std::string path = vxutils::WideText::ToUtf8(fileName);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return errnoResult(errno);
    // Opening a directory succeeds here; reading it does not.
    if (in.peek() == std::char_traits<char>::eof() && in.bad())
        return errnoResult(errno);
    Names packages, functions;
    int errorLine = 0;
    errno = 0;
    if (!Read(in, packages, functions, errorLine))
        return in.bad() ? errnoResult(errno) : HRESULT_FROM_WIN32(ERROR_BAD_FORMAT);
    m_packages = std::move(packages);
    m_functions = std::move(functions);
    return S_OK;
}

bool DatabaseConfig::IsPackage(LPCWSTR name) const
{
    return lookup(m_packages, name);
}

bool DatabaseConfig::IsFunction(LPCWSTR name) const
{
    return lookup(m_functions, name);
}
