#pragma once
// Positions in a document three ways: byte offsets (tokens), the lexer's line and
// column (errors; tabs stop every 8 columns, every byte is a column), and the editor's
// line and character, which counts UTF-16 code units.

#include <cstddef>
#include <string>
#include <vector>

namespace db2tool {

struct LspPosition {
    int line = 0;       // from 0
    int character = 0;  // UTF-16 code units from the line start
};

// Not for use by several threads at once.
class TextIndex {
public:
    explicit TextIndex(const std::string& text);

    LspPosition position(std::size_t offset) const;
    // The offset of an editor position; past a line's end it is that line's end.
    std::size_t offset(LspPosition position) const;
    // The offset of the lexer's line (from 1) and column (from 1).
    std::size_t offsetOfColumn(int line, int column) const;
    // The offset `units` UTF-16 code units after `from` in `text`, or `end` if that is
    // nearer.
    static std::size_t advanceUnits(const std::string& text, std::size_t from, std::size_t end, long units);

    int lineCount() const { return static_cast<int>(lineStarts.size()); }
    std::size_t size() const { return text.size(); }

private:
    std::size_t lineEnd(int line) const;

    const std::string& text;
    std::vector<std::size_t> lineStarts;
    mutable int memoLine = -1;
    mutable std::size_t memoOffset = 0;
    mutable int memoUnits = 0;
    mutable int columnMemoLine = -1;
    mutable std::size_t columnMemoOffset = 0;
    mutable int columnMemoColumn = 1;
};

}  // namespace db2tool
