#include "TextIndex.hpp"

#include <algorithm>
#include <cstring>

namespace db2tool {

TextIndex::TextIndex(const std::string& text) : text(text)
{
    lineStarts.push_back(0);
    if (!std::memchr(text.data(), '\r', text.size())) {
        // Lines that end at \n alone (most texts): found a line at a time.
        for (const char* at = text.data(); const void* end = std::memchr(at, '\n', text.size() - (at - text.data()));) {
            at = static_cast<const char*>(end) + 1;
            lineStarts.push_back(static_cast<std::size_t>(at - text.data()));
        }
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            lineStarts.push_back(i + 1);
    }
}

std::size_t TextIndex::lineEnd(int line) const
{
    std::size_t end = line + 1 < lineCount() ? lineStarts[line + 1] : text.size();
    while (end > lineStarts[line] && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    return end;
}

LspPosition TextIndex::position(std::size_t offset) const
{
    offset = std::min(offset, text.size());
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    const int line = static_cast<int>(after - lineStarts.begin()) - 1;
    // Offsets mostly come in increasing order: go on from the last one on this line,
    // so that a long line is walked once, not once per position.
    std::size_t from = lineStarts[line];
    int units = 0;
    if (memoLine == line && memoOffset <= offset) {
        from = memoOffset;
        units = memoUnits;
    }
    for (std::size_t i = from; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes add nothing; a four-byte sequence is a surrogate pair.
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    memoLine = line;
    memoOffset = offset;
    memoUnits = units;
    return LspPosition{line, units};
}

std::size_t TextIndex::offset(LspPosition position) const
{
    if (position.line < 0)
        return 0;
    if (position.line >= lineCount())
        return text.size();
    return advanceUnits(text, lineStarts[position.line], lineEnd(position.line), position.character);
}

std::size_t TextIndex::advanceUnits(const std::string& text, std::size_t from, std::size_t end, long units)
{
    std::size_t i = from;
    for (long counted = 0; i < end && counted < units;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        counted += byte >= 0xF0 ? 2 : 1;
        ++i;
        while (i < end && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

std::size_t TextIndex::offsetOfColumn(int line, int column) const
{
    if (line < 1)
        return 0;
    if (line > lineCount())
        return text.size();
    const std::size_t end = lineEnd(line - 1);
    std::size_t i = lineStarts[line - 1];
    int at = 1;
    if (columnMemoLine == line && columnMemoColumn <= column) {
        i = columnMemoOffset;
        at = columnMemoColumn;
    }
    for (; i < end && at < column; ++i)
        at = text[i] == '\t' ? ((at - 1) / 8 + 1) * 8 + 1 : at + 1;
    columnMemoLine = line;
    columnMemoOffset = i;
    columnMemoColumn = at;
    return i;
}

}  // namespace db2tool
