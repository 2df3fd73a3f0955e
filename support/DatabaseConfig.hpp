#pragma once
// The built-in packages and functions of a database, read from a configuration file
// (format in the README, section "Configuration files").  Names match without regard
// to ASCII letter case; a name listed with a schema also matches unqualified.

#include "ComPlatform.h"

#include <istream>
#include <set>
#include <string>

class DatabaseConfig {
public:
    DatabaseConfig() = default;
    virtual ~DatabaseConfig() = default;

    // S_OK, or the failure that kept the file from loading: 0x80070002 for a missing
    // file, 0x80070005 for one that may not be read, 0x8007000B for a malformed one,
    // E_POINTER for a null name.  On failure the configuration loaded before stays.
    long LoadConfigFile(LPCWSTR fileName);

    bool IsPackage(LPCWSTR name) const;
    bool IsFunction(LPCWSTR name) const;

    // The names of one kind, as the file lists them, upper-cased.
    struct Names {
        std::set<std::string> unqualified;  // every name, with or without schema
        std::set<std::string> qualified;    // SCHEMA.NAME for names listed with a schema
        bool contains(const std::string& foldedName) const;
    };
    // Reads a whole configuration; false, with `errorLine` set, for a malformed one.
    static bool Read(std::istream& in, Names& packages, Names& functions, int& errorLine);

private:
    Names m_packages;
    Names m_functions;
};
