// The processor commands, by the words they begin with.  A word may list spellings
// separated by "|"; the words are compared ignoring letter case, and each must end
// where the text's word ends.

#include "ProcessorScript.hpp"

#include <cstring>

namespace db2 {
namespace {

const char* const kCommands[] = {
    "ECHO",
    "TERMINATE",
    "QUIT",
    "IMPORT FROM",
    "EXPORT TO",
    "LOAD FROM",
    "LOAD CLIENT FROM",
    "REORG TABLE|INDEXES|INDEX",
    "REORGCHK",
    "RUNSTATS ON",
    "UPDATE DB|DATABASE CFG|CONFIGURATION",
    "UPDATE DBM CFG|CONFIGURATION",
    "UPDATE DATABASE MANAGER CFG|CONFIGURATION",
    "UPDATE COMMAND OPTIONS",
    "GET DB|DATABASE CFG|CONFIGURATION",
    "GET DBM CFG|CONFIGURATION",
    "GET DATABASE MANAGER CFG|CONFIGURATION",
    "BACKUP DB|DATABASE",
    "RESTORE DB|DATABASE",
    "LIST",
    "DESCRIBE TABLE|INDEXES",
    "ACTIVATE DB|DATABASE",
    "DEACTIVATE DB|DATABASE",
    "CREATE DB|DATABASE",
    "DROP DB|DATABASE",
    "FORCE APPLICATION|APPLICATIONS",
    "BIND",
    "REBIND",
};

// Statements that begin like a command but are SQL, from the first dialect that has
// them on.
struct SqlException {
    const char* words;
    const char* firstDialect;
};
const SqlException kSqlExceptions[] = {
    {"CREATE DATABASE PARTITION GROUP", "8"},
    {"DROP DATABASE PARTITION GROUP", "8"},
};

bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// The number of words of `pattern` that `text` begins with, or 0 when it does not
// begin with all of them.
int matchWords(std::string_view text, std::string_view pattern)
{
    std::size_t at = 0;
    int words = 0;
    std::size_t p = 0;
    while (p < pattern.size()) {
        std::size_t patternEnd = pattern.find(' ', p);
        if (patternEnd == std::string_view::npos)
            patternEnd = pattern.size();
        const std::string_view spellings = pattern.substr(p, patternEnd - p);
        p = patternEnd + 1;

        while (at < text.size() && isBlank(text[at]))
            ++at;
        std::size_t wordEnd = at;
        while (wordEnd < text.size() && isWordChar(text[wordEnd]))
            ++wordEnd;
        const std::string_view word = text.substr(at, wordEnd - at);
        if (word.empty())
            return 0;
        bool matched = false;
        for (std::size_t s = 0; s <= spellings.size() && !matched;) {
            std::size_t sEnd = spellings.find('|', s);
            if (sEnd == std::string_view::npos)
                sEnd = spellings.size();
            matched = sameWord(word, spellings.substr(s, sEnd - s));
            s = sEnd + 1;
        }
        if (!matched)
            return 0;
        ++words;
        at = wordEnd;
    }
    return words;
}

int dialectRank(const char* version)
{
    static const char* const order[] = {"6", "7.1", "7.2", "8", "11.5"};
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(order[i], version) == 0)
            return i;
    return 0;
}

}  // namespace

int matchProcessorCommand(std::string_view text, const Dialect& dialect)
{
    for (const SqlException& sql : kSqlExceptions)
        if (dialectRank(dialect.version) >= dialectRank(sql.firstDialect) && matchWords(text, sql.words) > 0)
            return 0;
    for (const char* command : kCommands)
        if (const int words = matchWords(text, command))
            return words;
    return 0;
}

}  // namespace db2
