#include "vxutils/WideText.hpp"

#include "vxutils/Utf8.hpp"

#if !defined(_WIN32)
#include <iconv.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <utility>

// Length reads the terminator's aligned block of 16 bytes whole: it never straddles a
// page, so it cannot fault, but the address sanitizer rightly reports the bytes read
// past the end; under it the units are read one by one.
#if defined(__SANITIZE_ADDRESS__)
#define VX_WHOLE_BLOCK_READS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_WHOLE_BLOCK_READS 0
#endif
#endif
#ifndef VX_WHOLE_BLOCK_READS
#if defined(__SSE2__)
#define VX_WHOLE_BLOCK_READS 1
#else
#define VX_WHOLE_BLOCK_READS 0
#endif
#endif

namespace vxutils {

namespace {

// Both directions of the code page, built once from iconv.
struct CodePageTables {
    std::array<WCHAR, 256> toUnicode{};
    std::array<unsigned char, 65536> fromUnicode{};
    bool multiByte = false;
    unsigned maxCharSize = 1;
    bool asciiKept = false;  // every ASCII character is the byte of its own value

    CodePageTables()
    {
        for (int byte = 0; byte < 256; ++byte)
            toUnicode[byte] = static_cast<WCHAR>(byte);
#if defined(_WIN32)
        // The system's ANSI code page (Windows-1252 under locale 0x409).  One of more
        // bytes per character converts through the system each time; its tables stay
        // those of Windows-1252 and go unused.
        CPINFO info{};
        maxCharSize = GetCPInfo(CP_ACP, &info) ? info.MaxCharSize : 1;
        multiByte = maxCharSize > 1;
        const UINT codePage = multiByte ? 1252 : CP_ACP;
        for (int byte = 0x80; byte < 256; ++byte) {
            const char in = static_cast<char>(byte);
            wchar_t out = 0;
            // A byte the code page leaves undefined fails here and keeps its own value.
            if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) == 1)
                toUnicode[byte] = static_cast<WCHAR>(out);
        }
#else
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (int byte = 0x80; byte < 256; ++byte) {
                char in = static_cast<char>(byte);
                unsigned char out[4] = {};
                char* inPtr = &in;
                char* outPtr = reinterpret_cast<char*>(out);
                std::size_t inLeft = 1, outLeft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // A byte the code page leaves undefined fails here and keeps its
                // own value.
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                    outLeft == 2)
                    toUnicode[byte] = static_cast<WCHAR>(out[0] | (out[1] << 8));
            }
            iconv_close(cd);
        }
#endif
        fromUnicode.fill('?');
        for (int byte = 0; byte < 256; ++byte)
            fromUnicode[toUnicode[byte]] = static_cast<unsigned char>(byte);
        asciiKept = true;
        for (int unit = 0; unit < 0x80; ++unit)
            asciiKept = asciiKept && fromUnicode[unit] == unit;
    }
};

const CodePageTables& tables()
{
    static const CodePageTables instance;
    return instance;
}

bool isHighSurrogate(WCHAR u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(WCHAR u) { return u >= 0xDC00 && u <= 0xDFFF; }

#if defined(_WIN32)
// UTF-16 to a code page of several bytes per character, one character at a time, for
// the map.  A character the code page lacks becomes the system's default character.
std::string toMultiByte(LPCWSTR text, std::size_t length, PositionMap& positions)
{
    std::string narrow;
    narrow.reserve(length + length / 2);
    char bytes[8];
    for (std::size_t i = 0; i < length;) {
        const WCHAR u = text[i];
        if (u < 0x80) {
            narrow += static_cast<char>(u);
            positions.addCharacter(static_cast<unsigned char>(u), 1, 1);
            ++i;
            continue;
        }
        const int units = isHighSurrogate(u) && i + 1 < length && isLowSurrogate(text[i + 1]) ? 2 : 1;
        int count = WideCharToMultiByte(CP_ACP, 0, text + i, units, bytes, sizeof bytes, nullptr, nullptr);
        if (count <= 0) {
            bytes[0] = '?';
            count = 1;
        }
        narrow.append(bytes, static_cast<std::size_t>(count));
        positions.addCharacter(static_cast<unsigned char>(bytes[0]), static_cast<std::size_t>(count),
                               static_cast<std::size_t>(units));
        i += static_cast<std::size_t>(units);
    }
    positions.finish();
    return narrow;
}

// The bytes of the code page's character that begins at text[i], and its units.
std::pair<std::size_t, std::size_t> multiByteCharacter(const std::string& text, std::size_t i, unsigned maxCharSize)
{
    const auto first = static_cast<unsigned char>(text[i]);
    WCHAR units[4];
    if (first < 0x80)
        return {1, 1};
    if (maxCharSize == 2) {
        const std::size_t bytes = IsDBCSLeadByteEx(CP_ACP, first) && i + 1 < text.size() ? 2 : 1;
        const int count = MultiByteToWideChar(CP_ACP, 0, text.data() + i, static_cast<int>(bytes), units, 4);
        return {bytes, count > 0 ? static_cast<std::size_t>(count) : 1};
    }
    for (std::size_t bytes = 1; bytes <= maxCharSize && i + bytes <= text.size(); ++bytes) {
        const int count = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data() + i,
                                              static_cast<int>(bytes), units, 4);
        if (count > 0)
            return {bytes, static_cast<std::size_t>(count)};
    }
    return {1, 1};  // a byte of no character: one replacement unit
}
#endif

}  // namespace

void PositionMap::addCharacter(unsigned char first, std::size_t bytes, std::size_t units)
{
    if (first == '\n' && m_afterCarriageReturn)
        m_lineStarts.pop_back();  // CR LF ends one line, after the LF
    m_bytes += bytes;
    m_units += units;
    if (bytes != units)
        m_steps.push_back(Step{m_bytes, static_cast<std::ptrdiff_t>(m_bytes) - static_cast<std::ptrdiff_t>(m_units)});
    if (first == '\n' || first == '\r')
        m_lineStarts.push_back(m_bytes);
    m_afterCarriageReturn = first == '\r';
}

void PositionMap::finish()
{
    if (m_steps.empty())
        m_lineStarts = {0};
}

std::ptrdiff_t PositionMap::shiftAt(std::size_t byteOffset) const
{
    const auto after = std::upper_bound(m_steps.begin(), m_steps.end(), byteOffset,
                                        [](std::size_t offset, const Step& step) { return offset < step.byte; });
    return after == m_steps.begin() ? 0 : std::prev(after)->shift;
}

long PositionMap::unitOffset(std::size_t byteOffset) const
{
    return static_cast<long>(static_cast<std::ptrdiff_t>(byteOffset) - shiftAt(byteOffset));
}

long PositionMap::unitColumn(long line, long column) const
{
    if (m_steps.empty() || line < 1 || column < 1 || static_cast<std::size_t>(line) > m_lineStarts.size())
        return column;
    // The byte the column stands on, counting every byte as one column (a tab after a
    // character of several bytes may be off by the difference).
    const std::size_t lineStart = m_lineStarts[static_cast<std::size_t>(line) - 1];
    const std::size_t at = lineStart + static_cast<std::size_t>(column) - 1;
    return column - static_cast<long>(shiftAt(at) - shiftAt(lineStart));
}

WideString::WideString(std::vector<WCHAR> unitsWithoutTerminator) : m_units(std::move(unitsWithoutTerminator))
{
    m_units.push_back(0);
}

LPWSTR WideString::toTaskMem() const
{
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc(m_units.size() * sizeof(WCHAR)));
    if (copy)
        std::copy(m_units.begin(), m_units.end(), copy);
    return copy;
}

std::size_t WideText::Length(LPCWSTR text)
{
    // A whole script passes through here on each parse of a stream.
    const WCHAR* at = text;
#if VX_WHOLE_BLOCK_READS
    // Eight units at a time from the first 16-byte boundary on.
    for (; reinterpret_cast<std::uintptr_t>(at) % 16 != 0; ++at)
        if (*at == 0)
            return static_cast<std::size_t>(at - text);
    const __m128i zero = _mm_setzero_si128();
    for (;; at += 8) {
        const __m128i units = _mm_load_si128(reinterpret_cast<const __m128i*>(at));
        const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, zero)));
        if (ends != 0)
            return static_cast<std::size_t>(at - text) + __builtin_ctz(ends) / 2;
    }
#else
    for (;; at += 4) {
        if (at[0] == 0)
            return static_cast<std::size_t>(at - text);
        if (at[1] == 0)
            return static_cast<std::size_t>(at - text) + 1;
        if (at[2] == 0)
            return static_cast<std::size_t>(at - text) + 2;
        if (at[3] == 0)
            return static_cast<std::size_t>(at - text) + 3;
    }
#endif
}

namespace {

// `length` units of a code page of one byte per character to `out`.
void narrowUnits(const CodePageTables& t, LPCWSTR text, std::size_t length, char* out)
{
    std::size_t i = 0;
    if (t.asciiKept) {
        // Blocks of ASCII, what scripts are mostly made of, are narrowed without the
        // table.
        constexpr std::size_t kBlock = 16;
        for (; i + kBlock <= length; i += kBlock) {
#if defined(__SSE2__)
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 8));
            const __m128i above = _mm_and_si128(_mm_or_si128(first, second), _mm_set1_epi16(static_cast<short>(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
                continue;
            }
#else
            unsigned bits = 0;
            for (std::size_t k = 0; k < kBlock; ++k)
                bits |= text[i + k];
            if (bits < 0x80) {
                for (std::size_t k = 0; k < kBlock; ++k)
                    out[i + k] = static_cast<char>(text[i + k]);
                continue;
            }
#endif
            for (std::size_t k = 0; k < kBlock; ++k)
                out[i + k] = static_cast<char>(t.fromUnicode[text[i + k]]);
        }
    }
    for (; i < length; ++i)
        out[i] = static_cast<char>(t.fromUnicode[text[i]]);
}

#if defined(_WIN32)
NarrowText blockOf(std::string_view text)
{
    std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
    std::copy(text.begin(), text.end(), bytes.get());
    return NarrowText(std::move(bytes), text.size());
}
#endif

}  // namespace

std::string WideText::ToAnsi(LPCWSTR text, PositionMap* positions)
{
    const NarrowText narrow = ToAnsiText(text, positions);
    try {
        return std::string(narrow.view());
    } catch (const std::bad_alloc&) {
        throw _com_error(E_OUTOFMEMORY);
    }
}

NarrowText WideText::ToAnsiText(LPCWSTR text, PositionMap* positions)
{
    const CodePageTables& t = tables();
    try {
        const std::size_t length = Length(text);
#if defined(_WIN32)
        if (t.multiByte) {
            PositionMap unused;
            return blockOf(toMultiByte(text, length, positions ? *positions : unused));
        }
#else
        (void)positions;
#endif
        std::unique_ptr<char[]> bytes(new char[length + 1]);
        narrowUnits(t, text, length, bytes.get());
        return NarrowText(std::move(bytes), length);
    } catch (const std::bad_alloc&) {
        throw _com_error(E_OUTOFMEMORY);
    }
}

WideString WideText::FromAnsi(std::string_view text)
{
    const CodePageTables& t = tables();
#if defined(_WIN32)
    if (t.multiByte && !text.empty()) {
        const int size = static_cast<int>(text.size());
        std::vector<WCHAR> wide(text.size() + 1);
        const int count = MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), size + 1);
        wide.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        return WideString(std::move(wide));
    }
#endif
    // Room for the terminator the string adds: one allocation per text, not two.
    std::vector<WCHAR> units;
    units.reserve(text.size() + 1);
    units.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        units[i] = t.toUnicode[static_cast<unsigned char>(text[i])];
    return WideString(std::move(units));
}

PositionMap WideText::MapAnsi(const std::string& text)
{
    PositionMap positions;
#if defined(_WIN32)
    const CodePageTables& t = tables();
    if (t.multiByte) {
        for (std::size_t i = 0; i < text.size();) {
            const auto [bytes, units] = multiByteCharacter(text, i, t.maxCharSize);
            positions.addCharacter(static_cast<unsigned char>(text[i]), bytes, units);
            i += bytes;
        }
        positions.finish();
    }
#else
    (void)text;
#endif
    return positions;
}

std::string WideText::ToUtf8(LPCWSTR text)
{
    std::string out;
    for (std::size_t i = 0; text[i] != 0; ++i) {
        const WCHAR u = text[i];
        if (isHighSurrogate(u) && isLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace vxutils
