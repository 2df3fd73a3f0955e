#include "JsonLine.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace db2tool {

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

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

JsonLine::JsonLine(JsonLines& lines) : lines(lines), start(lines.used)
{
    *lines.room(1) = '{';
    ++lines.used;
}

void JsonLine::key(const char* name, std::size_t length)
{
    char* out = lines.room(length + 4);
    if (lines.used > start + 1)
        *out++ = ',';
    *out++ = '"';
    std::memcpy(out, name, length);
    out += length;
    *out++ = '"';
    *out++ = ':';
    lines.used = static_cast<std::size_t>(out - lines.buffer.data());
}

void JsonLine::integer(long long value)
{
    char* out = lines.room(24);
    lines.used = static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - lines.buffer.data());
}

void JsonLine::literal(const char* text, std::size_t length)
{
    std::memcpy(lines.room(length), text, length);
    lines.used += length;
}

void JsonLine::end()
{
    literal("}\n", 2);
    if (lines.used >= kFlushAt)
        lines.flush();
}

void JsonLine::string(const char* value, std::size_t length)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(value);
    const auto* end = begin + length;
    // Bytes above 0x7f must be checked as UTF-8 and replaced where invalid: rare in
    // scripts, so the library does those strings whole.
    for (const auto* p = begin; p != end; ++p) {
        if (*p >= 0x80) {
            const std::string quoted = nlohmann::json(std::string(value, length))
                                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            literal(quoted.data(), quoted.size());
            return;
        }
    }
    // At most six bytes a character (\u001f) and the quotes.
    char* out = lines.room(length * 6 + 2);
    *out++ = '"';
    static const char hex[] = "0123456789abcdef";
    for (const auto* p = begin; p != end; ++p) {
        const unsigned char c = *p;
        if (c >= 0x20 && c != '"' && c != '\\') {
            *out++ = static_cast<char>(c);
            continue;
        }
        *out++ = '\\';
        switch (c) {
        case '"': *out++ = '"'; break;
        case '\\': *out++ = '\\'; break;
        case '\b': *out++ = 'b'; break;
        case '\f': *out++ = 'f'; break;
        case '\n': *out++ = 'n'; break;
        case '\r': *out++ = 'r'; break;
        case '\t': *out++ = 't'; break;
        default:  // the other control characters
            *out++ = 'u';
            *out++ = '0';
            *out++ = '0';
            *out++ = hex[c >> 4];
            *out++ = hex[c & 0xf];
        }
    }
    *out++ = '"';
    lines.used = static_cast<std::size_t>(out - lines.buffer.data());
}

}  // namespace db2tool
