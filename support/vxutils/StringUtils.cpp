/*
 * Compares strings ignoring case, folding only the ASCII letters A to Z.
 */
#include "vxutils/StringUtils.hpp"

namespace vxutils {

namespace {
unsigned char fold(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

int StringUtils::StringICmp(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Bytes are compared as unsigned, so bytes above 0x7F sort after ASCII; for example 'B'
        // against 'a' gives 'b' minus 'a', which is 1.
        const int d = fold(static_cast<unsigned char>(a[i])) - fold(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d < 0 ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace vxutils
