#pragma once
// The lexer's characters, read by index from the script text held in memory.  The
// runtime's own buffer copies every character into a queue of ints and, since the lexer
// marks the start of every token, keeps all of them and moves them down from time to
// time: four bytes per script byte and time growing faster than the script.  Here a
// mark is a position and a rewind goes back to it; nothing is copied.
//
// The lexer's tokens view their texts in the script; when the input goes, those still
// alive (kept by a host) take copies of their own, so the text need only outlive the
// input.

#include <antlr/CharScanner.hpp>
#include <antlr/InputBuffer.hpp>

#include <cstddef>
#include <string_view>

namespace db2 {

class ScriptInput final : public antlr::InputBuffer {
public:
    // The text must outlive the input.
    explicit ScriptInput(std::string_view text) : data(text.data()), size(text.size()) {}
    // The characters of [begin, end) of the text, at their offsets in it.
    ScriptInput(std::string_view text, std::size_t begin, std::size_t end)
        : data(text.data()), size(end < text.size() ? end : text.size()), pos(begin), start(begin)
    {
    }
    // The input ends at `end` from now on (within the text it was made on).
    void endAt(std::size_t end) { size = end; }

    // A byte as the runtime's stream buffer gives it (0 to 255), or the end-of-input code.
    int peek(unsigned int i) const
    {
        const std::size_t at = pos + i - 1;
        // LA(1) reads where the position is, which readEnd counts anyway: only the
        // characters further ahead are noted.
        if (i > 1 && at >= farthest)
            farthest = at + 1;
        return at < size ? static_cast<unsigned char>(data[at]) : antlr::CharScanner::EOF_CHAR;
    }
    void advance() { ++pos; }
    // The 0-based offset of LA(1).
    std::size_t position() const { return pos; }
    // Just past the farthest character read so far (the end of input counts as one
    // more): whatever the lexer made up to now depends on nothing beyond it.  A scan
    // that reads the bytes itself (through cursor()) looks at most three bytes past
    // where it leaves the position, or gives the token back to the rules, which read
    // again what it read.
    std::size_t readEnd() const { return farthest > pos + kScanAhead ? farthest : pos + kScanAhead; }
    // LA(1) and the end of input as pointers, for a scan that reads the bytes itself.
    const char* cursor() const { return data + pos; }
    const char* limit() const { return data + size; }
    void advanceTo(const char* at) { pos = static_cast<std::size_t>(at - data); }
    // The characters from `start` up to LA(1).
    std::string_view textFrom(std::size_t start) const { return {data + start, pos - start}; }

    // Marks are positions counted from where the outermost open mark was set, so that
    // they fit the runtime's unsigned int on scripts of any size.
    unsigned int enter()
    {
        if (nMarkers++ == 0)
            markBase = pos;
        return static_cast<unsigned int>(pos - markBase);
    }
    void leave(unsigned int marker)
    {
        if (pos >= farthest)
            farthest = pos + 1;
        pos = markBase + marker;
        --nMarkers;
    }

    // ---- antlr::InputBuffer ----
    int LA(unsigned int i) override { return peek(i); }
    void consume() override { advance(); }
    void fill(unsigned int) override {}
    int getChar() override { return antlr::CharScanner::EOF_CHAR; }
    unsigned int mark() override { return enter(); }
    void rewind(unsigned int marker) override { leave(marker); }
    void reset() override
    {
        antlr::InputBuffer::reset();
        pos = start;
    }
    unsigned int entries() const override { return pos < size ? static_cast<unsigned int>(size - pos) : 0; }

    // The tokens that view the text.
    ScriptViews& views() { return tokenViews; }

private:
    const char* data;
    std::size_t size;
    std::size_t pos = 0;
    std::size_t start = 0;
    std::size_t markBase = 0;
    static constexpr std::size_t kScanAhead = 4;
    mutable std::size_t farthest = 0;
    ScriptViews tokenViews;
};

}  // namespace db2
