#include "vxutils/WideText.hpp"

#include "vxutils/Utf8.hpp"

#if !defined(_WIN32)
#include <iconv.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <utility>

namespace vxutils {

namespace {

// Both directions of the code page, built once from iconv.
struct CodePageTables {
    std::array<WCHAR, 256> toUnicode{};
    std::array<unsigned char, 65536> fromUnicode{};

    CodePageTables()
    {
        for (int byte = 0; byte < 256; ++byte)
            toUnicode[byte] = static_cast<WCHAR>(byte);
#if defined(_WIN32)
        // The system's ANSI code page where it has one byte per character (it is
        // Windows-1252 under locale 0x409), else Windows-1252 itself.
        CPINFO info{};
        const UINT codePage = GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1 ? CP_ACP : 1252;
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
    }
};

const CodePageTables& tables()
{
    static const CodePageTables instance;
    return instance;
}

bool isHighSurrogate(WCHAR u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(WCHAR u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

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
    std::size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

std::string WideText::ToAnsi(LPCWSTR text)
{
    const CodePageTables& t = tables();
    try {
        const std::size_t length = Length(text);
        std::string narrow(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            narrow[i] = static_cast<char>(t.fromUnicode[text[i]]);
        return narrow;
    } catch (const std::bad_alloc&) {
        throw _com_error(E_OUTOFMEMORY);
    }
}

WideString WideText::FromAnsi(const std::string& text)
{
    const CodePageTables& t = tables();
    // Room for the terminator the string adds: one allocation per text, not two.
    std::vector<WCHAR> units;
    units.reserve(text.size() + 1);
    units.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        units[i] = t.toUnicode[static_cast<unsigned char>(text[i])];
    return WideString(std::move(units));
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
