#include "ScriptText.hpp"

#include <cstddef>
#include <cstdint>

namespace db2tool {
namespace {

void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string fromUtf16(const std::string& raw, bool bigEndian)
{
    constexpr std::uint32_t replacement = 0xFFFD;
    std::string out;
    out.reserve(raw.size());
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(raw[i]);
        const auto b = static_cast<unsigned char>(raw[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::size_t i = 2;  // after the mark
    for (; i + 1 < raw.size(); i += 2) {
        const std::uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < raw.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, u >= 0xD800 && u < 0xE000 ? replacement : u);
    }
    if (i < raw.size())
        appendUtf8(out, replacement);
    return out;
}

}  // namespace

ScriptEncoding decodeScript(std::string& raw)
{
    const auto starts = [&raw](const char* mark, std::size_t length) { return raw.compare(0, length, mark, length) == 0; };
    if (starts("\xEF\xBB\xBF", 3)) {
        raw.erase(0, 3);
        return ScriptEncoding::Utf8WithMark;
    }
    if (starts("\xFF\xFE", 2)) {
        raw = fromUtf16(raw, false);
        return ScriptEncoding::Utf16LittleEndian;
    }
    if (starts("\xFE\xFF", 2)) {
        raw = fromUtf16(raw, true);
        return ScriptEncoding::Utf16BigEndian;
    }
    return ScriptEncoding::Bytes;
}

}  // namespace db2tool
