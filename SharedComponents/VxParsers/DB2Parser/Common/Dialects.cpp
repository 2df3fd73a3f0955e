#include "Dialects.hpp"

#include <iterator>

namespace db2 {

namespace {
const Dialect* const knownDialects[] = {&db26Dialect, &db271Dialect, &db272Dialect, &db28Dialect,
                                        &db2115Dialect};
}

const Dialect* findDialect(const std::string& version)
{
    for (const Dialect* dialect : knownDialects)
        if (version == dialect->version)
            return dialect;
    return nullptr;
}

const Dialect* dialectAt(std::size_t index)
{
    return index < std::size(knownDialects) ? knownDialects[index] : nullptr;
}

}  // namespace db2
