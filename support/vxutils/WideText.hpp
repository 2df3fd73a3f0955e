#pragma once
// Text crossing the COM boundary: hosts speak UTF-16, the lexers read 8-bit text.
//
// The 8-bit side is Windows-1252 (the code page of locale 0x409).  Every UTF-16 unit
// becomes exactly one byte, '?' for a unit the code page cannot hold (surrogates
// included), so that a byte offset in the narrow text is also the position of the same
// character in the host's UTF-16 text.  The five bytes the code page leaves undefined
// map to and from the C1 control characters of the same value, so that every byte
// survives a round trip.  The tables come from the C library's iconv (on Windows, from
// the system's code page conversion).
//
// File names are different: the file system of this platform names files in UTF-8.

#include "ComPlatform.h"

#include <cstddef>
#include <string>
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

struct WideText {
    // Number of units before the terminating 0.
    static std::size_t Length(LPCWSTR text);

    // UTF-16 to Windows-1252, one byte per unit.  Raises _com_error(E_OUTOFMEMORY)
    // when no buffer can be had.
    static std::string ToAnsi(LPCWSTR text);
    // Windows-1252 to UTF-16, one unit per byte.
    static WideString FromAnsi(const std::string& text);
    // UTF-16 to UTF-8, for file names; an unpaired surrogate becomes U+FFFD.
    static std::string ToUtf8(LPCWSTR text);
};

}  // namespace vxutils
