#pragma once
// JSON objects, one a line, written straight into one buffer: the event output writes
// millions of them, and building a JSON document per event cost forty times the
// parse.  The bytes are those nlohmann::json's dump() writes for the same object
// (compact, keys in the order given, invalid UTF-8 replaced by U+FFFD).  Nothing here
// allocates while it unwinds, so that running out of memory ends in an exception the
// tool can report (the library's values allocate in their destructors, where a
// failure ends the process).

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace db2tool {

// The lines not yet written, and where they go.
class JsonLines {
public:
    explicit JsonLines(std::ostream& out) : out(out) {}
    ~JsonLines() { flush(); }
    JsonLines(const JsonLines&) = delete;
    JsonLines& operator=(const JsonLines&) = delete;

    void flush();

private:
    friend class JsonLine;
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

// One object: `JsonLine(lines).text("event", "token").number("line", 3).end();`
class JsonLine {
public:
    explicit JsonLine(JsonLines& lines);

    // Keys are the tool's own names: plain ASCII, written as they are.
    template <std::size_t N>
    JsonLine& text(const char (&name)[N], const std::string& value)
    {
        key(name, N - 1);
        string(value.data(), value.size());
        return *this;
    }
    template <std::size_t N, std::size_t M>
    JsonLine& text(const char (&name)[N], const char (&value)[M])
    {
        key(name, N - 1);
        string(value, M - 1);
        return *this;
    }
    template <std::size_t N>
    JsonLine& number(const char (&name)[N], long long value)
    {
        key(name, N - 1);
        integer(value);
        return *this;
    }
    template <std::size_t N>
    JsonLine& numbers(const char (&name)[N], const std::vector<long>& values)
    {
        key(name, N - 1);
        literal("[", 1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                literal(",", 1);
            integer(values[i]);
        }
        literal("]", 1);
        return *this;
    }
    template <std::size_t N>
    JsonLine& boolean(const char (&name)[N], bool value)
    {
        key(name, N - 1);
        literal(value ? "true" : "false", value ? 4 : 5);
        return *this;
    }

    // Closes the object and the line; the lines go out once enough of them wait.
    void end();

private:
    void key(const char* name, std::size_t length);
    void string(const char* value, std::size_t length);
    void integer(long long value);
    void literal(const char* text, std::size_t length);

    JsonLines& lines;
    std::size_t start;  // where the object begins in the buffer
};

}  // namespace db2tool
