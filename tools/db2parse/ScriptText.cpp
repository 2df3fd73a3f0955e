#include "ScriptText.hpp"

#include "vxutils/Utf8.hpp"

#include <cstddef>
#include <cstdint>

namespace db2tool {
namespace {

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
                vxutils::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        vxutils::AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? replacement : u);
    }
    if (i < raw.size())
        vxutils::AppendUtf8(out, replacement);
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
