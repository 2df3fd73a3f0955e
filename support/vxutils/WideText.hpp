#pragma once
// Text crossing the COM boundary: hosts speak UTF-16, the lexers read 8-bit text.
//
// The 8-bit side is the system's ANSI code page on Windows and Windows-1252 (the code
// page of locale 0x409) elsewhere.  In a code page of one byte per character every
// UTF-16 unit becomes exactly one byte, '?' for a unit the code page cannot hold
// (surrogates included), so that a byte offset in the narrow text is also the position
// of the same character in the host's UTF-16 text.  The bytes the code page leaves
// undefined map to and from the C1 control characters of the same value, so that every
// byte survives a round trip.  The tables come from the C library's iconv (on Windows,
// from the system's code page conversion).
//
// A code page of more than one byte per character (932, 936, 949, 950, UTF-8) keeps
// every character it holds; a PositionMap then says where each byte stands in the
// UTF-16 text, so that positions, lengths and columns a host receives still count its
// own units.
//
// File names are different: the file system of this platform names files in UTF-8.

#include "ComPlatform.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vxutils {

// A UTF-16 string with its terminating 0 unit, ready to hand to a host as LPWSTR.
class WideString {
public:
    WideString() : m_units(1, 0) {}
    explicit WideString(std::vector<WCHAR> unitsWithoutTerminator);

    LPWSTR data() { return m_units.data(); }
    LPCWSTR c_str() const { return m_units.data(); }
    std::size_t size() const { return m_units.size() - 1; }
    // A copy in task memory for an out-parameter, or null when memory is short.
    LPWSTR toTaskMem() const;

private:
    std::vector<WCHAR> m_units;
};

// Where the bytes of a narrow text stand in its UTF-16 text.  Empty (byte offsets are
// unit offsets) unless some character takes a different number of bytes than units.
class PositionMap {
public:
    bool empty() const { return m_steps.empty(); }
    // The next character of the text: its first byte, its bytes and its units.
    void addCharacter(unsigned char first, std::size_t bytes, std::size_t units);
    // Drops the line starts of a map that turned out empty.
    void finish();
    // The unit offset of a byte offset.
    long unitOffset(std::size_t byteOffset) const;
    // A column (from 1, as the lexer counts it in bytes) of a line (from 1), in units.
    long unitColumn(long line, long column) const;

private:
    std::ptrdiff_t shiftAt(std::size_t byteOffset) const;

    struct Step {
        std::size_t byte;      // from this byte on
        std::ptrdiff_t shift;  // bytes minus units before it
    };
    std::vector<Step> m_steps;
    std::vector<std::size_t> m_lineStarts{0};  // where each line begins (CR LF, CR, LF end one)
    std::size_t m_bytes = 0;
    std::size_t m_units = 0;
    bool m_afterCarriageReturn = false;
};

// Narrow text in a block of its own, for a whole script converted from a host's text:
// unlike a string's, the block is not cleared before it is written.
class NarrowText {
public:
    NarrowText() = default;
    NarrowText(std::unique_ptr<char[]> bytes, std::size_t size) : m_bytes(std::move(bytes)), m_size(size) {}
    std::string_view view() const { return {m_bytes.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
};

struct WideText {
    // Number of units before the terminating 0.
    static std::size_t Length(LPCWSTR text);

    // UTF-16 to the narrow code page; with `positions`, where each byte of the result
    // stands in `text`.  Raises _com_error(E_OUTOFMEMORY) when no buffer can be had.
    static std::string ToAnsi(LPCWSTR text, PositionMap* positions = nullptr);
    // The same into a block of its own, for a whole script.
    static NarrowText ToAnsiText(LPCWSTR text, PositionMap* positions = nullptr);
    // Narrow text of the code page to UTF-16.
    static WideString FromAnsi(std::string_view text);
    // Where each byte of narrow text (a file's) stands once it is read as UTF-16.
    static PositionMap MapAnsi(const std::string& text);
    // UTF-16 to UTF-8, for file names; an unpaired surrogate becomes U+FFFD.
    static std::string ToUtf8(LPCWSTR text);
};

}  // namespace vxutils
