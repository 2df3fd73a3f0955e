// Positions for hosts whose ANSI code page takes several bytes for a character: the map
// from byte offsets and byte columns of the narrow text to UTF-16 units.  Windows builds
// fill it from the code page (tests/win32 runs them in a Japanese locale); here it is fed
// the characters by hand.

#include "vxutils/WideText.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PositionMap, OffsetsAndColumnsCountUnits)
{
    vxutils::PositionMap map;
    map.finish();
    EXPECT_TRUE(map.empty()) << "nothing to map";
    EXPECT_EQ(7, map.unitColumn(3, 7));

    // "ab" + one character of 2 bytes and 1 unit + CR LF, then "x" + one of 1 byte and
    // 2 units (a surrogate pair the code page lacks) + "y" + 2 bytes, 1 unit + "z".
    struct Character {
        unsigned char first;
        std::size_t bytes, units;
    };
    for (const Character c : {Character{'a', 1, 1}, {'b', 1, 1}, {0x93, 2, 1}, {'\r', 1, 1}, {'\n', 1, 1},
                              {'x', 1, 1}, {'?', 1, 2}, {'y', 1, 1}, {0x96, 2, 1}, {'z', 1, 1}})
        map.addCharacter(c.first, c.bytes, c.units);
    map.finish();
    ASSERT_FALSE(map.empty());

    const std::pair<std::size_t, long> offsets[] = {{0, 0}, {2, 2}, {4, 3}, {6, 5}, {7, 6}, {8, 8}, {9, 9}, {11, 10}, {12, 11}};
    for (const auto& [byte, unit] : offsets)
        EXPECT_EQ(unit, map.unitOffset(byte)) << "byte " << byte;
    // Line 1: a b D CR; line 2 (after CR LF): x ?? y D z.
    const struct {
        long line, byteColumn, unitColumn;
    } columns[] = {{1, 3, 3}, {1, 5, 4}, {2, 1, 1}, {2, 2, 2}, {2, 3, 4}, {2, 4, 5}, {2, 6, 6}, {9, 4, 4}};
    for (const auto& c : columns)
        EXPECT_EQ(c.unitColumn, map.unitColumn(c.line, c.byteColumn)) << c.line << ":" << c.byteColumn;
}

}  // namespace
