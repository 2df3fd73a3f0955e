// The processor commands, by the words they begin with.  A word may list spellings
// separated by "|"; the words are compared ignoring letter case, and each must end
// where the text's word ends.

#include "ProcessorScript.hpp"
#include "ProcessorText.hpp"

#include <algorithm>
#include <vector>

namespace db2 {
namespace {

using namespace processor;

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

bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// Splits at `separator`: "DB|DATABASE" into its spellings, a pattern into its words.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t p = 0; p <= text.size();) {
        std::size_t end = text.find(separator, p);
        if (end == std::string_view::npos)
            end = text.size();
        parts.push_back(text.substr(p, end - p));
        p = end + 1;
    }
    return parts;
}

// The patterns split once, and found by the first word of a statement: every statement
// of a script is looked up, and most begin with a word no command begins with.
class CommandIndex {
public:
    CommandIndex()
    {
        add(kSqlStatements, true);
        add(kCommands, false);
        // Within one first word the patterns keep their order: SQL statements before
        // commands, commands as listed.  A first word is found among those of its first
        // letter and length, which most statements' first words have none of.
        std::stable_sort(byFirstWord.begin(), byFirstWord.end(),
                         [](const auto& a, const auto& b) { return bucket(a.first) < bucket(b.first); });
        std::size_t i = 0;
        for (std::size_t b = 0; b < bucketCount; ++b) {
            bucketStart[b] = i;
            while (i < byFirstWord.size() && bucket(byFirstWord[i].first) == b)
                ++i;
        }
        bucketStart[bucketCount] = i;
    }

    int match(std::string_view text) const
    {
        std::size_t at = skipBlanks(text, 0);
        const std::size_t wordEnd = endOfWord(text, at);
        const std::string_view word = text.substr(at, wordEnd - at);
        const std::size_t b = word.empty() ? bucketCount : bucket(word);
        if (b == bucketCount)
            return 0;
        for (std::size_t i = bucketStart[b]; i < bucketStart[b + 1]; ++i) {
            if (!sameWord(word, byFirstWord[i].first))
                continue;
            const Pattern& pattern = patterns[byFirstWord[i].second];
            if (const int words = matchRest(text, wordEnd, pattern))
                return pattern.sql ? 0 : words;
        }
        return 0;
    }

private:
    struct Pattern {
        std::vector<std::vector<std::string_view>> words;  // each word's spellings
        bool sql;
    };

    template <std::size_t N>
    void add(const char* const (&list)[N], bool sql)
    {
        for (const char* text : list) {
            Pattern pattern{{}, sql};
            for (std::string_view word : split(text, ' '))
                pattern.words.push_back(split(word, '|'));
            for (std::string_view spelling : pattern.words.front())
                byFirstWord.emplace_back(spelling, patterns.size());
            patterns.push_back(std::move(pattern));
        }
    }

    static std::size_t skipBlanks(std::string_view text, std::size_t at)
    {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        return at;
    }
    static std::size_t endOfWord(std::string_view text, std::size_t at)
    {
        while (at < text.size() && isWordChar(text[at]))
            ++at;
        return at;
    }

    // The number of the pattern's words `text` begins with when its first word, ending
    // at `at`, is matched already; 0 when the text does not have all of them.  A word
    // "*" is any one word.
    static int matchRest(std::string_view text, std::size_t at, const Pattern& pattern)
    {
        for (std::size_t w = 1; w < pattern.words.size(); ++w) {
            const std::size_t begin = skipBlanks(text, at);
            at = endOfWord(text, begin);
            const std::string_view word = text.substr(begin, at - begin);
            if (word.empty())
                return 0;
            const auto& spellings = pattern.words[w];
            const bool any = spellings.size() == 1 && spellings.front() == "*";
            if (!any && std::none_of(spellings.begin(), spellings.end(),
                                     [&](std::string_view spelling) { return sameWord(word, spelling); }))
                return 0;
        }
        return static_cast<int>(pattern.words.size());
    }

    // The first words by letter (A to Z) and length (1 to 24): no command's first word
    // is longer, nor begins with anything else.
    static constexpr std::size_t maxWord = 24;
    static constexpr std::size_t bucketCount = 26 * maxWord;
    static std::size_t bucket(std::string_view word)
    {
        const char first = upper(word.front());
        if (first < 'A' || first > 'Z' || word.size() > maxWord)
            return bucketCount;
        return static_cast<std::size_t>(first - 'A') * maxWord + word.size() - 1;
    }

    std::vector<Pattern> patterns;
    std::vector<std::pair<std::string_view, std::size_t>> byFirstWord;  // by bucket
    std::size_t bucketStart[bucketCount + 1];
};

}  // namespace

int matchProcessorCommand(std::string_view text, const Dialect&)
{
    static const CommandIndex index;
    return index.match(text);
}

}  // namespace db2
