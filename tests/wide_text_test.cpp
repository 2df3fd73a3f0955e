// A host's UTF-16 text narrowed to the code page (Windows-1252 here): every length up to
// a few blocks of the fast path, from every start within an aligned block, with one
// character outside ASCII at each place or none, and units that are not 0 after the
// terminator.

#include "vxutils/WideText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WideText, NarrowsEveryLengthFromEveryStartUpToTheTerminator)
{
    // A unit outside ASCII and its byte: in the code page, undefined there (kept as its
    // own C1 byte), or not in it at all (one '?').
    const struct {
        WCHAR unit;
        char byte;
    } others[] = {{0x00E9, '\xE9'}, {0x00FF, '\xFF'}, {0x20AC, '\x80'}, {0x0081, '\x81'},
                  {0x0080, '?'},    {0x0100, '?'},    {0x4E00, '?'},    {0xD800, '?'}};
    alignas(16) WCHAR storage[96];
    int failures = 0;
    for (std::size_t start = 0; start < 8; ++start) {
        for (std::size_t length = 0; length <= 40; ++length) {
            for (std::size_t place = 0; place <= length; ++place) {  // `length`: none
                for (const auto& other : others) {
                    std::string expected;
                    for (std::size_t i = 0; i < length; ++i) {
                        const char ascii = static_cast<char>(i % 2 ? 'a' + i % 26 : ' ' + i % 95);
                        storage[start + i] = place == i ? other.unit : static_cast<WCHAR>(ascii);
                        expected += place == i ? other.byte : ascii;
                    }
                    storage[start + length] = 0;
                    for (std::size_t i = start + length + 1; i < sizeof storage / sizeof *storage; ++i)
                        storage[i] = 'z';
                    const LPCWSTR text = storage + start;
                    const std::size_t measured = vxutils::WideText::Length(text);
                    const std::string block(vxutils::WideText::ToAnsiText(text).view());
                    const std::string narrow = vxutils::WideText::ToAnsi(text);
                    if (measured != length || block != expected || narrow != expected) {
                        ADD_FAILURE() << "start " << start << ", length " << length << ", U+" << std::hex
                                      << other.unit << std::dec << " at " << place << ": length " << measured
                                      << ", \"" << block << "\", \"" << narrow << "\", expected \"" << expected
                                      << "\"";
                        ASSERT_LT(++failures, 10);
                    }
                    if (place == length)
                        break;  // no character of its own to vary
                }
            }
        }
    }
}

// Long texts, from starts off the 16-byte boundaries, with characters outside ASCII
// near both ends and in the middle: every byte in place.
TEST(WideText, NarrowsLongTextsWhole)
{
    for (const std::size_t length : {65535u, 65536u, 65537u, 65543u, 65544u, 131080u, 300001u}) {
        for (const std::size_t start : {0u, 1u, 7u}) {
            std::vector<WCHAR> units(start + length + 1 + 8, 'z');
            std::string expected(length, ' ');
            for (std::size_t i = 0; i < length; ++i) {
                const char ascii = static_cast<char>('!' + (i * 7) % 90);
                units[start + i] = static_cast<WCHAR>(ascii);
                expected[i] = ascii;
            }
            // A character outside ASCII at both ends, in the middle and at 65535.
            for (const std::size_t place : {std::size_t{0}, length / 2, std::size_t{65535}, length - 1}) {
                if (place < length) {
                    units[start + place] = 0x20AC;
                    expected[place] = '\x80';
                }
            }
            units[start + length] = 0;
            const LPCWSTR text = units.data() + start;
            SCOPED_TRACE(testing::Message() << "length " << length << ", start " << start);
            EXPECT_EQ(length, vxutils::WideText::Length(text));
            EXPECT_TRUE(expected == vxutils::WideText::ToAnsiText(text).view());
            EXPECT_TRUE(expected == vxutils::WideText::ToAnsi(text));
        }
    }
}

}  // namespace
