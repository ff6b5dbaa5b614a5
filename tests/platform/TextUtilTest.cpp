#include "platform/foundation/GB18030.h"
#include "platform/foundation/TextUtil.h"

#include <gtest/gtest.h>

TEST(TextUtil, CountsUTF16Units)
{
    const struct {
        const char* text;
        size_t units;
    } cases[] = {
        { "", 0 },
        { "abc", 3 },
        { "中文", 2 },
        { "😀", 2 },
        { "a😀中", 4 },
        { "👨‍👩‍👧", 8 }, // three emoji joined by two zero-width joiners
        { "é", 1 },
        { "a\xFF", 2 }, // an invalid byte counts as one unit
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextUtil::utf16Length(c.text), c.units) << c.text;
}

TEST(TextUtil, SubstringsByUTF16IndexNeverSplitASurrogatePair)
{
    const std::string text = "a😀中b"; // units: a=0, 😀=1-2, 中=3, b=4
    const struct {
        size_t index;
        const char* to;
        const char* from;
    } cases[] = {
        { 0, "", "a😀中b" },
        { 1, "a", "😀中b" },
        { 2, "a", "😀中b" }, // inside the pair: moves to its start
        { 3, "a😀", "中b" },
        { 4, "a😀中", "b" },
        { 5, "a😀中b", "" },
        { 99, "a😀中b", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtil::substringToIndex(text, c.index), c.to) << c.index;
        EXPECT_EQ(TextUtil::substringFromIndex(text, c.index), c.from) << c.index;
        EXPECT_TRUE(TextUtil::isValidUTF8(TextUtil::substringToIndex(text, c.index)));
    }
    EXPECT_EQ(TextUtil::substringWithRange(text, 1, 3), "😀中");
    EXPECT_EQ(TextUtil::substringWithRange(text, 2, 2), "😀中");
    EXPECT_EQ(TextUtil::substringWithRange(text, 3, 99), "中b");
    EXPECT_EQ(TextUtil::substringWithRange(text, 4, SIZE_MAX), "b");
    EXPECT_EQ(TextUtil::substringWithRange(text, 9, 1), "");
    EXPECT_EQ(TextUtil::substringToIndex("游戏门户", 2), "游戏");
}

TEST(TextUtil, ValidatesAndRepairsUTF8)
{
    const struct {
        std::string text;
        bool valid;
        std::string repaired;
    } cases[] = {
        { "abc", true, "abc" },
        { "é中😀", true, "é中😀" },
        { "\xC3", false, "\xEF\xBF\xBD" },
        { "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD" },         // overlong
        { "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" }, // surrogate
        { "\xF4\x90\x80\x80x", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx" }, // above U+10FFFF
        { "a\xE4\xB8", false, "a\xEF\xBF\xBD" },                   // truncated
        { "a\xFF" "b", false, "a\xEF\xBF\xBD" "b" },
        { std::string("a\0b", 3), true, std::string("a\0b", 3) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtil::isValidUTF8(c.text), c.valid) << c.text;
        EXPECT_EQ(TextUtil::repairUTF8(c.text), c.repaired) << c.text;
    }
}

TEST(TextUtil, TrimsThePlatformsWhitespaceAndNewlines)
{
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        { "  \t\n abc def \r\n", "abc def" },
        { "\u3000中文\u00A0", "中文" },
        { " \u3000\n\u2028\u0085\v\f", "" },
        { "", "" },
        { "\u200Bx\u200B", "\u200Bx\u200B" }, // zero-width space is not white space
        { "x", "x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextUtil::trimWhitespaceAndNewlines(c.text), c.trimmed) << c.text;
}

TEST(TextUtil, SplitsReplacesAndChangesCase)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(TextUtil::componentsSeparatedByString("a,b,,c,", ","), (Parts { "a", "b", "", "c", "" }));
    EXPECT_EQ(TextUtil::componentsSeparatedByString("a::b", "::"), (Parts { "a", "b" }));
    EXPECT_EQ(TextUtil::componentsSeparatedByString("", ","), (Parts { "" }));
    EXPECT_EQ(TextUtil::componentsSeparatedByString("abc", ""), (Parts { "abc" }));

    EXPECT_EQ(TextUtil::replaceOccurrences("aaa", "a", "bb"), "bbbbbb");
    EXPECT_EQ(TextUtil::replaceOccurrences("a-b-c", "-", ""), "abc");
    EXPECT_EQ(TextUtil::replaceOccurrences("abc", "", "x"), "abc");

    EXPECT_EQ(TextUtil::toLowerASCII("AbC中É"), "abc中É");
    EXPECT_EQ(TextUtil::toUpperASCII("aBc中é"), "ABC中é");
    EXPECT_TRUE(TextUtil::equalsIgnoringASCIICase("LocalHost", "localhost"));
    EXPECT_FALSE(TextUtil::equalsIgnoringASCIICase("localhos", "localhost"));
    EXPECT_TRUE(TextUtil::hasPrefix("-568h@2x", "-568h"));
    EXPECT_TRUE(TextUtil::hasSuffix("icon@2x", "@2x"));
    EXPECT_FALSE(TextUtil::hasSuffix("x", "@2x"));
}

TEST(GB18030, CountsBytes)
{
    const struct {
        const char* text;
        std::optional<size_t> bytes;
    } cases[] = {
        { "", 0 },
        { "abc", 3 },
        { "中文", 4 },
        { "😀", 4 },
        { "a中😀", 7 },
        { "游戏门户，欢迎！", 16 },
        { "a\xFF", std::nullopt },
        { "\xE4\xB8", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GB18030::byteCount(c.text), c.bytes) << c.text;
}

TEST(GB18030, CutsToAByteBudgetOnCharacterBoundaries)
{
    const struct {
        const char* text;
        size_t budget;
        std::optional<std::string> prefix;
    } cases[] = {
        { "中文游戏攻略", 10, "中文游戏攻" },
        { "中文游戏攻略", 11, "中文游戏攻" },
        { "中文游戏攻略", 12, "中文游戏攻略" },
        { "中文游戏攻略", 100, "中文游戏攻略" },
        { "a中b", 2, "a" },
        { "a中b", 3, "a中" },
        { "😀a", 3, "" },
        { "😀a", 4, "😀" },
        { "abc", 0, "" },
        { "", 0, "" },
        { "ab\xFF", 1, std::nullopt },
    };
    for (const auto& c : cases) {
        auto prefix = GB18030::prefixWithinByteCount(c.text, c.budget);
        EXPECT_EQ(prefix, c.prefix) << c.text << " / " << c.budget;
        if (prefix) {
            EXPECT_LE(GB18030::byteCount(*prefix).value_or(SIZE_MAX), c.budget);
        }
    }
}

TEST(GB18030, ConvertsBothWays)
{
    EXPECT_EQ(GB18030::fromUTF8("中a"), std::optional<std::string>("\xD6\xD0" "a"));
    EXPECT_EQ(GB18030::toUTF8("\xD6\xD0" "a"), std::optional<std::string>("中a"));
    const std::string mixed = "Hello, 游戏门户 😀 é ™";
    auto encoded = GB18030::fromUTF8(mixed);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(GB18030::toUTF8(*encoded), mixed);
    EXPECT_FALSE(GB18030::toUTF8("\x81").has_value());
}
