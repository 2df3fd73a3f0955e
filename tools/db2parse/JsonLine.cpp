#include "JsonLine.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace db2tool {

const char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

namespace {

// What a byte needs in a JSON string: 0 nothing, 'u' the \u00XX form, 'x' the check of
// its UTF-8 sequence, any other its escape letter after a backslash.
struct EscapeTable {
    char action[256];

    constexpr EscapeTable() : action()
    {
        for (int c = 0; c < 0x20; ++c)
            action[c] = 'u';
        action['\b'] = 'b';
        action['\f'] = 'f';
        action['\n'] = 'n';
        action['\r'] = 'r';
        action['\t'] = 't';
        action['"'] = '"';
        action['\\'] = '\\';
        for (int c = 0x80; c < 0x100; ++c)
            action[c] = 'x';
    }
};
constexpr EscapeTable kEscape;

// True when one of the eight bytes needs more than a copy: a control character, a
// quote, a backslash or a byte above 0x7f (a false alarm costs only the byte loop).
inline bool anySpecial(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    if (word & highs)
        return true;
    // With every high bit clear, a byte below 0x20, or one that the exclusive or made
    // 0, borrows into its own high bit.
    return (((word - ones * 0x20) | ((word ^ (ones * '"')) - ones) | ((word ^ (ones * '\\')) - ones)) & highs) != 0;
}

}  // namespace

void JsonLines::flush()
{
    if (used == 0)
        return;
    out.write(buffer.data(), static_cast<std::streamsize>(used));
    used = 0;
}

void JsonLines::grow(std::size_t extra)
{
    buffer.resize(std::max(buffer.size() * 2, used + extra + kFlushAt));
}

char* writeJsonString(char* out, const char* value, std::size_t length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(value);
    const auto* end = p + length;
    char* const begin = out;
    *out++ = '"';
    static const char hex[] = "0123456789abcdef";
    while (p != end) {
        // Runs of plain bytes are copied eight at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (anySpecial(word))
                break;
            std::memcpy(out, p, 8);
            out += 8;
            p += 8;
        }
        const auto* stop = std::min(end, p + 8);
        for (; p != stop; ++p) {
            const unsigned char c = *p;
            const char action = kEscape.action[c];
            if (action == 0) {
                *out++ = static_cast<char>(c);
                continue;
            }
            if (action == 'x') {
                // Bytes above 0x7f must be checked as UTF-8 and replaced where invalid:
                // rare in scripts, so the library does those strings whole.  Its bytes
                // fit the same bound.
                const std::string quoted = nlohmann::json(std::string(value, length))
                                               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                std::memcpy(begin, quoted.data(), quoted.size());
                return begin + quoted.size();
            }
            *out++ = '\\';
            if (action != 'u') {
                *out++ = action;
                continue;
            }
            *out++ = 'u';
            *out++ = '0';
            *out++ = '0';
            *out++ = hex[c >> 4];
            *out++ = hex[c & 0xf];
        }
    }
    *out++ = '"';
    return out;
}

}  // namespace db2tool
