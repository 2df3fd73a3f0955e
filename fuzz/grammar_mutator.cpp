// A grammar-aware mutator for the parse targets: with DB2_FUZZ_POOL naming a file of
// statements (one a line, line ends as \n; fuzz/generate.py --pool writes it), half of
// the mutations splice whole statements of the pool into the input: in place of one of
// its statements, between two of them, at the start of a body (after BEGIN) or in place
// of a parenthesised group.  The others are libFuzzer's own.  Without the variable
// every mutation is libFuzzer's own.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

std::vector<std::string> loadPool()
{
    std::vector<std::string> pool;
    const char* path = std::getenv("DB2_FUZZ_POOL");
    if (path == nullptr || *path == '\0')
        return pool;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        std::string statement;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char c = line[++i];
                statement += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
            } else {
                statement += line[i];
            }
        }
        if (!statement.empty())
            pool.push_back(statement);
    }
    return pool;
}

// Offsets just after each ";" of the script, and its two ends.
std::vector<std::size_t> boundaries(const std::string& script)
{
    std::vector<std::size_t> out{0};
    for (std::size_t i = 0; i < script.size(); ++i)
        if (script[i] == ';')
            out.push_back(i + 1);
    out.push_back(script.size());
    return out;
}

std::size_t findBegin(const std::string& script, std::size_t from)
{
    for (std::size_t i = from; i + 5 <= script.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(script[i])) == 'B' &&
            std::equal(script.begin() + i, script.begin() + i + 5, "BEGIN",
                       [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
            return i + 5;
    return std::string::npos;
}

std::string splice(std::string script, const std::string& statement, std::mt19937& random)
{
    const std::vector<std::size_t> cuts = boundaries(script);
    switch (random() % 4) {
    case 0: {  // in place of a statement
        const std::size_t k = random() % (cuts.size() - 1);
        const std::size_t end = cuts[k + 1] > cuts[k] && script[cuts[k + 1] - 1] == ';' ? cuts[k + 1] - 1 : cuts[k + 1];
        return script.substr(0, cuts[k]) + "\n" + statement + script.substr(end);
    }
    case 1: {  // between two statements
        const std::size_t at = cuts[random() % cuts.size()];
        return script.substr(0, at) + "\n" + statement + ";" + script.substr(at);
    }
    case 2: {  // at the start of a body
        const std::size_t at = findBegin(script, random() % (script.size() + 1));
        const std::size_t where = at != std::string::npos ? at : findBegin(script, 0);
        if (where == std::string::npos)
            return script + "\nBEGIN ATOMIC " + statement + "; END;";
        const bool atomic = script.compare(where, 7, " ATOMIC") == 0;
        const std::size_t after = atomic ? where + 7 : where;
        return script.substr(0, after) + " " + statement + ";" + script.substr(after);
    }
    default: {  // in place of a parenthesised group
        std::vector<std::size_t> opens;
        for (std::size_t i = 0; i < script.size(); ++i)
            if (script[i] == '(')
                opens.push_back(i);
        if (opens.empty())
            return script + " (" + statement + ")";
        const std::size_t open = opens[random() % opens.size()];
        int depth = 0;
        std::size_t close = open;
        for (; close < script.size(); ++close) {
            depth += script[close] == '(' ? 1 : script[close] == ')' ? -1 : 0;
            if (depth == 0)
                break;
        }
        return script.substr(0, open + 1) + statement + script.substr(std::min(close, script.size()));
    }
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    static const std::vector<std::string> pool = loadPool();
    std::mt19937 random(seed);
    if (pool.empty() || size < 1 || maxSize < 2 || random() % 2 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const std::string script(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string mutated = splice(script, pool[random() % pool.size()], random);
    mutated.resize(std::min(mutated.size(), maxSize - 1));
    std::memcpy(data + 1, mutated.data(), mutated.size());
    return mutated.size() + 1;
}
