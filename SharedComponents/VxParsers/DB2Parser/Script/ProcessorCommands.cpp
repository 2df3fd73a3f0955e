// The processor commands, by the words they begin with.  A word may list spellings
// separated by "|"; the words are compared ignoring letter case, and each must end
// where the text's word ends.

#include "ProcessorScript.hpp"


namespace db2 {
namespace {

// The commands of the command line processor, long and short spellings, as far as
// their leading words tell them from SQL.  A word may be "*": any one word.  Where a
// command shares its first word with SQL (UPDATE, SET, GET, DESCRIBE, CREATE, DROP,
// REFRESH), enough words are listed to keep the SQL statement out.
const char* const kCommands[] = {
    "ACTIVATE DB|DATABASE",
    "ADD CONTACT|CONTACTGROUP|DBPARTITIONNUM",
    "ADD XMLSCHEMA DOCUMENT",
    "ARCHIVE LOG",
    "ATTACH",
    "AUTOCONFIGURE",
    "BACKUP DB|DATABASE",
    "BIND",
    "CATALOG",
    "CHANGE DB|DATABASE",
    "CHANGE ISOLATION|SQLISL",
    "COMPLETE XMLSCHEMA",
    "CREATE DB|DATABASE",
    "CREATE TOOLS CATALOG",
    "DEACTIVATE DB|DATABASE",
    "DECOMPOSE XML DOCUMENT|DOCUMENTS",
    "DEREGISTER",
    "DESCRIBE OUTPUT",
    "DESCRIBE SELECT|VALUES|WITH|CALL|XQUERY",
    "DESCRIBE TABLE|INDEXES|RELATIONAL",
    "DESCRIBE DATA PARTITIONS",
    "DETACH",
    "DROP CONTACT|CONTACTGROUP",
    "DROP DB|DATABASE",
    "DROP DBPARTITIONNUM VERIFY",
    "DROP TOOLS CATALOG",
    "ECHO",
    "EDIT",
    "EXPORT",
    "FORCE APPLICATION|APPLICATIONS",
    "GET ADMIN|ALERT|CLI CFG|CONFIGURATION",
    "GET AUTHORIZATIONS",
    "GET CONNECTION STATE",
    "GET CONTACTGROUP|CONTACTGROUPS|CONTACTS",
    "GET DB|DATABASE CFG|CONFIGURATION",
    "GET DB|DATABASE MANAGER|MGR CFG|CONFIGURATION",
    "GET DB|DATABASE MANAGER|MGR MONITOR SWITCHES",
    "GET DBM CFG|CONFIGURATION",
    "GET DBM MONITOR SWITCHES",
    "GET DESCRIPTION FOR HEALTH",
    "GET HEALTH NOTIFICATION|SNAPSHOT",
    "GET INSTANCE",
    "GET MONITOR SWITCHES",
    "GET RECOMMENDATIONS",
    "GET ROUTINE",
    "GET SNAPSHOT",
    "HELP",
    "HISTORY",
    "IMPORT",
    "INGEST",
    "INITIALIZE TAPE",
    "INSPECT",
    "LIST",
    "LOAD",
    "MIGRATE DB|DATABASE",
    "PING",
    "PRECOMPILE|PREP",
    "PRUNE HISTORY|LOGFILE",
    "PUT ROUTINE",
    "QUERY CLIENT",
    "QUIESCE",
    "QUIT",
    "REBIND",
    "RECOVER DB|DATABASE",
    "REDISTRIBUTE DB|DATABASE PARTITION GROUP",
    "REFRESH LDAP",
    "REGISTER",
    "REORG",
    "REORGCHK",
    "RESET ADMIN|ALERT CFG|CONFIGURATION",
    "RESET DB|DATABASE CFG|CONFIGURATION",
    "RESET DB|DATABASE MANAGER|MGR CFG|CONFIGURATION",
    "RESET DBM CFG|CONFIGURATION",
    "RESET MONITOR",
    "RESTART DB|DATABASE",
    "RESTORE DB|DATABASE",
    "REWIND TAPE",
    "ROLLFORWARD DB|DATABASE",
    "RUNCMD",
    "RUNSTATS",
    "SET CLIENT",
    "SET RUNTIME DEGREE",
    "SET SERVEROUTPUT",
    "SET TABLESPACE CONTAINERS",
    "SET TAPE POSITION",
    "SET UTIL_IMPACT_PRIORITY",
    "SET WORKLOAD",
    "SET WRITE",
    "START DB|DATABASE MANAGER|MGR",
    "START DBM|HADR",
    "STOP DB|DATABASE MANAGER|MGR",
    "STOP DBM|HADR",
    "TAKEOVER HADR",
    "TERMINATE",
    "UNCATALOG",
    "UNQUIESCE",
    "UPDATE ADMIN|ALERT|CLI CFG|CONFIGURATION",
    "UPDATE ALTERNATE SERVER",
    "UPDATE COMMAND OPTIONS",
    "UPDATE CONTACT * USING",
    "UPDATE CONTACTGROUP * ADD|DROP|DESCRIPTION",
    "UPDATE DB|DATABASE CFG|CONFIGURATION",
    "UPDATE DB|DATABASE MANAGER|MGR CFG|CONFIGURATION",
    "UPDATE DBM CFG|CONFIGURATION",
    "UPDATE HEALTH NOTIFICATION",
    "UPDATE HISTORY FOR|EID",
    "UPDATE LDAP NODE",
    "UPDATE MONITOR SWITCHES",
    "UPDATE XMLSCHEMA * WITH",
    "UPGRADE DB|DATABASE",
    // Programs that processor scripts start with, outside the processor itself.
    "DB2START",
    "DB2STOP",
};

// SQL statements that begin with the words of a command.
const char* const kSqlStatements[] = {
    "CREATE DB|DATABASE PARTITION GROUP",
    "DROP DB|DATABASE PARTITION GROUP",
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
        bool matched = spellings == "*";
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

}  // namespace

int matchProcessorCommand(std::string_view text, const Dialect&)
{
    // Most statements begin with a word no command begins with: a pattern is tried only
    // when its first spelling starts with the text's first letter.
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    if (at == text.size())
        return 0;
    const char first = upper(text[at]);
    for (const char* sql : kSqlStatements)
        if (sql[0] == first && matchWords(text, sql) > 0)
            return 0;
    for (const char* command : kCommands)
        if (command[0] == first)
            if (const int words = matchWords(text, command))
                return words;
    return 0;
}

}  // namespace db2
