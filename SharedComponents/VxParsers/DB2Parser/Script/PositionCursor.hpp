#pragma once
// Line and column of offsets of a script met in increasing order, as the lexer counts
// them: lines end at \n, \r\n or a lone \r; tabs stop every 8 columns.

#include <cstddef>
#include <string_view>

namespace db2 {

struct Position {
    int line = 1;
    int column = 1;
};

class PositionCursor {
public:
    // From the script's start, or from `offset` standing at `position`.
    explicit PositionCursor(std::string_view text, std::size_t offset = 0, Position position = {})
        : text(text), offset(offset), position(position)
    {
    }

    Position at(std::size_t target)
    {
        for (; offset < target && offset < text.size(); ++offset) {
            const char c = text[offset];
            if (c == '\n' || (c == '\r' && (offset + 1 == text.size() || text[offset + 1] != '\n'))) {
                ++position.line;
                position.column = 1;
            } else if (c == '\t') {
                position.column = ((position.column - 1) / 8 + 1) * 8 + 1;
            } else {
                ++position.column;
            }
        }
        return position;
    }

private:
    std::string_view text;
    std::size_t offset;
    Position position;
};

}  // namespace db2
