/*
 * Checks two query-string parsers with different rules, text measuring, and the reading of
 * hardware addresses. Parsed queries are flattened into pairs before comparing, so that names,
 * values and their order are checked together.
 */
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Category/NSURL+Extension.h"
#include "foundation/Category/UIDevice+Extension.h"
#include "platform/ui/UIFont.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Pairs follow the dictionary's own iteration order, so the comparisons depend on that order as
// well.
std::vector<std::pair<std::string, std::string>> pairsOf(const Dictionary& dictionary)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, value] : dictionary)
        pairs.emplace_back(name, value.stringValue());
    return pairs;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

}

TEST(StringURLCategory, UrlParseKeepsCompletePairsOfTheFirstQuery)
{
    // Pairs without a name or a value are dropped, "z=4=5" keeps "4", a repeated name takes its
    // last value, and percent escapes stay encoded. A query without a complete pair gives an empty
    // dictionary; no query text at all gives no value.
    const std::pair<std::string, std::optional<Pairs>> cases[] = {
        { "http://h/p?x=1&y=&=3&z=4=5", Pairs { { "x", "1" }, { "z", "4" } } },
        { "app.orvik://news?id=7&id=8&&t=%E4%B8%AD", Pairs { { "id", "8" }, { "t", "%E4%B8%AD" } } },
        { "http://h/p?a=1?b=2", Pairs { { "a", "1" } } },
        { "http://h/p?noValue", Pairs {} },
        { "http://h/p", std::nullopt },
        { "http://h/p?", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [text, pairs] : cases) {
        SCOPED_TRACE(text);
        auto parsed = urlParse(text);
        ASSERT_EQ(parsed.has_value(), pairs.has_value());
        if (parsed) {
            EXPECT_EQ(pairsOf(*parsed), *pairs);
        }
    }
}

TEST(StringURLCategory, ParamDictionaryTakesPairsWithExactlyOneEquals)
{
    // Here "a=b=c" is dropped entirely, whereas urlParse would keep "b" for it.
    URL address("http://h/p?x=1&yy&a=b=c&k=v");
    EXPECT_EQ(pairsOf(paramDictionary(address)), (Pairs { { "x", "1" }, { "k", "v" } }));
    EXPECT_EQ(valueForParam(address, "k"), "v");
    EXPECT_EQ(valueForParam(address, "a"), std::nullopt);
    EXPECT_TRUE(paramDictionary(URL("http://h/p")).empty());
}

TEST(StringURLCategory, SizingByWidthEqualsSizingWithTheLargestHeight)
{
    auto font = UIFont::systemFontOfSize(15);
    std::string text = "手游礼包每日更新，欢迎领取。Gift codes every day.";
    CGSize byWidth = compatibleSizeWithFont_width_lineBreakMode(text, font, 120, NSLineBreakMode::ByWordWrapping);
    // The height is the largest finite float, which in practice means no limit.
    CGSize bySize = compatibleSizeWithFont_size_lineBreakMode(text, font, { 120, 3.4028234663852886e38 }, NSLineBreakMode::ByWordWrapping);
    EXPECT_EQ(byWidth, bySize);
    EXPECT_LE(byWidth.width, 120);
    CGSize oneLine = compatibleSizeWithFont_size_lineBreakMode("礼包", font, { 500, 100 }, NSLineBreakMode::ByWordWrapping);
    EXPECT_GT(byWidth.height, oneLine.height * 1.5) << "wraps into several lines";
}

TEST(StringURLCategory, HardwareAddressesOfInterfaces)
{
    EXPECT_EQ(macAddressOfInterface("lo"), "00:00:00:00:00:00");
    EXPECT_EQ(macAddressOfInterface("nosuch9"), std::nullopt);
    auto own = macAddress();
    // A machine may have no address to report, so only the form is checked: 12 hex digits and 5
    // colons make 17 characters.
    if (own) {
        EXPECT_EQ(own->size(), 17u);
    }
}
