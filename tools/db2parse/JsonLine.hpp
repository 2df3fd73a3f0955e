#pragma once
// JSON objects, one a line, written straight into one buffer: the event output writes
// millions of them, and building a JSON document per event cost forty times the
// parse.  The bytes are those nlohmann::json's dump() writes for the same object
// (compact, keys in the order given, invalid UTF-8 replaced by U+FFFD).  Nothing here
// allocates while it unwinds, so that running out of memory ends in an exception the
// tool can report (the library's values allocate in their destructors, where a
// failure ends the process).
//
// The writers are inline: a line of the event output takes a few tens of nanoseconds,
// and a call with a length unknown to the compiler costs as much as the copy it makes.

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace db2tool {

// The most bytes `length` bytes of text take as a JSON string: six a byte (\u001f or
// three for U+FFFD in place of an invalid byte) and the quotes.
constexpr std::size_t jsonStringBound(std::size_t length) { return length * 6 + 2; }

// Writes `value` as a JSON string, quotes included, at `out`, which has room for
// jsonStringBound(length) bytes; returns the end of what it wrote.
char* writeJsonString(char* out, const char* value, std::size_t length);

// The lines not yet written, and where they go.
class JsonLines {
public:
    explicit JsonLines(std::ostream& out) : out(out) {}
    ~JsonLines() { flush(); }
    JsonLines(const JsonLines&) = delete;
    JsonLines& operator=(const JsonLines&) = delete;

    void flush();

    // For a writer that knows the most bytes its line takes: room for `extra` bytes,
    // then where the bytes it wrote end, then the end of the line.
    char* reserve(std::size_t extra) { return room(extra); }
    void wrote(const char* end) { used = static_cast<std::size_t>(end - buffer.data()); }
    // The lines go out once enough of them wait.
    void lineDone()
    {
        if (used >= kFlushAt)
            flush();
    }

private:
    friend class JsonLine;
    static constexpr std::size_t kFlushAt = 1 << 16;

    // Where `extra` more bytes may be written at `used`; the buffer only grows.
    char* room(std::size_t extra)
    {
        if (used + extra > buffer.size())
            grow(extra);
        return &buffer[used];
    }
    void grow(std::size_t extra);

    std::ostream& out;
    std::string buffer;     // its size is room; the lines are its first `used` bytes
    std::size_t used = 0;
};

// Writes a name given as a literal (plain ASCII, written as it is) and returns the end.
template <std::size_t N>
inline char* writeLiteral(char* out, const char (&text)[N])
{
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

// The most bytes writeInteger writes.
constexpr std::size_t kIntegerBound = 20;

// The decimal digits of 0 to 99, two by two.
extern const char kDigitPairs[201];

// Writes a number as JSON does and returns the end: the event output writes three a
// line, most of them small.
inline char* writeInteger(char* out, long long value)
{
    unsigned long long rest = static_cast<unsigned long long>(value);
    if (value < 0) {
        *out++ = '-';
        rest = 0 - rest;
    }
    if (rest < 10) {
        *out = static_cast<char>('0' + rest);
        return out + 1;
    }
    int digits = 2;
    for (unsigned long long above = 100; digits < 20 && rest >= above; above *= 10)
        ++digits;
    char* end = out + digits;
    char* at = end;
    while (rest >= 100) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (rest % 100), 2);
        rest /= 100;
    }
    if (rest >= 10) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * rest, 2);
    } else {
        *--at = static_cast<char>('0' + rest);
    }
    return end;
}

// One object: `JsonLine(lines).text("event", "token").number("line", 3).end();`
class JsonLine {
public:
    explicit JsonLine(JsonLines& lines) : lines(lines), start(lines.used)
    {
        *lines.room(1) = '{';
        ++lines.used;
    }

    // Keys are the tool's own names: plain ASCII, written as they are.
    template <std::size_t N>
    JsonLine& text(const char (&name)[N], std::string_view value)
    {
        char* out = key(name, jsonStringBound(value.size()));
        lines.wrote(writeJsonString(out, value.data(), value.size()));
        return *this;
    }
    template <std::size_t N, std::size_t M>
    JsonLine& text(const char (&name)[N], const char (&value)[M])
    {
        return text(name, std::string_view(value, M - 1));
    }
    template <std::size_t N>
    JsonLine& number(const char (&name)[N], long long value)
    {
        lines.wrote(writeInteger(key(name, kIntegerBound), value));
        return *this;
    }
    template <std::size_t N>
    JsonLine& numbers(const char (&name)[N], const std::vector<long>& values)
    {
        char* out = key(name, 2 + values.size() * (kIntegerBound + 1));
        *out++ = '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                *out++ = ',';
            out = writeInteger(out, values[i]);
        }
        *out++ = ']';
        lines.wrote(out);
        return *this;
    }
    template <std::size_t N>
    JsonLine& boolean(const char (&name)[N], bool value)
    {
        char* out = key(name, 5);
        lines.wrote(value ? writeLiteral(out, "true") : writeLiteral(out, "false"));
        return *this;
    }

    // Closes the object and the line; the lines go out once enough of them wait.
    void end()
    {
        lines.wrote(writeLiteral(lines.room(2), "}\n"));
        lines.lineDone();
    }

private:
    // Writes the key, with the comma before it unless it is the first, and returns
    // where its value goes, with room for `value` bytes.
    template <std::size_t N>
    char* key(const char (&name)[N], std::size_t value)
    {
        const bool first = lines.used == start + 1;
        char* out = lines.room(N + 3 + value);
        *out = ',';
        out += first ? 0 : 1;
        *out++ = '"';
        out = writeLiteral(out, name);
        *out++ = '"';
        *out++ = ':';
        return out;
    }

    JsonLines& lines;
    std::size_t start;  // where the object begins in the buffer
};

}  // namespace db2tool
