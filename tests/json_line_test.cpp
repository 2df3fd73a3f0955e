// The event output's JSON writer must write the bytes the JSON library would: tools
// and snapshots compare them byte for byte.
#include "JsonLine.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string viaLibrary(const std::string& text, long long number, bool flag)
{
    const nlohmann::ordered_json object{{"event", "token"}, {"text", text}, {"n", number}, {"first", flag}};
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string viaWriter(const std::string& text, long long number, bool flag)
{
    std::ostringstream out;
    {
        db2tool::JsonLines lines(out);
        db2tool::JsonLine(lines).text("event", "token").text("text", text).number("n", number).boolean("first", flag).end();
    }
    return out.str();
}

TEST(JsonLine, WritesWhatTheLibraryWrites)
{
    const std::string cases[] = {
        "",
        "select",
        "\n  \t\r",
        "say \"hi\" \\ back",
        std::string("\0\x01\x08\x0b\x0c\x1f\x7f", 7),
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",          // valid UTF-8
        "caf\xe9 'x\xff\xfe'",                                // not UTF-8
        "\xe2\x82",                                           // a sequence cut short at the end
        "\xe2\x82x\xc3",                                      // cut short inside, then at the end
        "\xed\xa0\x80 \xc0\xaf \xf4\x90\x80\x80",             // surrogate, overlong, above U+10FFFF
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(viaWriter(text, -42, true), viaLibrary(text, -42, true)) << text;
        EXPECT_EQ(viaWriter(text, 9007199254740993LL, false), viaLibrary(text, 9007199254740993LL, false));
    }
}

// Plain bytes are copied eight at a time: a byte to escape or to check as UTF-8 at any
// place of a block, or in the few bytes after the last whole block, is still found.
TEST(JsonLine, EveryByteThatNeedsMoreThanACopyIsFoundWhereverItStands)
{
    const std::string specials[] = {"\"", "\\", "\n", "\t", std::string(1, '\0'), "\x1f", "\x7f", "\xc3\xa9", "\xff"};
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const std::string& special : specials) {
                std::string text(length, 'a');
                text.replace(at, 1, special);
                const std::string expected = viaLibrary(text, 0, true);
                ASSERT_EQ(viaWriter(text, 0, true), expected) << "length " << length << ", at " << at;
                // The same string with only plain bytes around it, at either end.
                ASSERT_EQ(viaWriter(text + "bcdefghij", 0, true), viaLibrary(text + "bcdefghij", 0, true));
            }
        }
    }
}

TEST(JsonLine, NumbersAtEveryWidthAreWrittenAsTheLibraryWritesThem)
{
    std::vector<long long> cases{0, -1, 9223372036854775807LL, -9223372036854775807LL - 1};
    for (long long power = 1; power <= 1000000000000000000LL; power *= 10)
        for (const long long value : {power - 1, power, power + 1, 2 * power - 1})
            cases.insert(cases.end(), {value, -value});
    for (const long long value : cases)
        EXPECT_EQ(viaWriter("", value, false), viaLibrary("", value, false)) << value;
}

TEST(JsonLine, ListsOfNumbersAreWrittenAsTheLibraryWritesThem)
{
    const std::vector<long> cases[] = {{}, {0}, {1001, -3, 1300}, {9223372036854775807L, -9223372036854775807L - 1}};
    for (const std::vector<long>& numbers : cases) {
        std::ostringstream out;
        {
            db2tool::JsonLines lines(out);
            db2tool::JsonLine(lines).text("file", "a.sql").numbers("kinds", numbers).number("errors", 2).end();
        }
        const nlohmann::ordered_json object{{"file", "a.sql"}, {"kinds", numbers}, {"errors", 2}};
        EXPECT_EQ(out.str(), object.dump() + "\n");
    }
}

TEST(JsonLine, ManyLinesComeOutWholeAndInOrder)
{
    std::ostringstream out;
    {
        db2tool::JsonLines lines(out);
        for (int i = 0; i < 20000; ++i) {
            const std::string text(static_cast<std::size_t>(i % 300), static_cast<char>('a' + i % 26));
            db2tool::JsonLine(lines).number("i", i).text("text", text).end();
        }
    }
    std::istringstream in(out.str());
    std::string line;
    int i = 0;
    while (std::getline(in, line)) {
        const auto event = nlohmann::json::parse(line);
        ASSERT_EQ(event["i"], i) << line;
        ASSERT_EQ(event["text"].get<std::string>().size(), static_cast<std::size_t>(i % 300));
        ++i;
    }
    EXPECT_EQ(i, 20000);
}

}  // namespace
