#pragma once
#include <string>

namespace vxutils {

struct StringUtils {
    // Compares ignoring ASCII letter case; 0 when equal, otherwise the sign of the
    // first difference, as strcmp.
    static int StringICmp(const std::string& a, const std::string& b);
};

}  // namespace vxutils
