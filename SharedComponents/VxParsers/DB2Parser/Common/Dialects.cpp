#include "Dialects.hpp"

namespace db2 {

const Dialect* findDialect(const std::string& version)
{
    for (const Dialect* dialect : {&db26Dialect, &db271Dialect, &db272Dialect, &db28Dialect, &db2115Dialect})
        if (version == dialect->version)
            return dialect;
    return nullptr;
}

}  // namespace db2
