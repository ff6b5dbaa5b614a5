/*
 * Pins down the strings GameRelateBarHtml builds for a web page: size texts, item markup for
 * offers and zones, and the script call carrying a name. The tests need no fixture. Item markup is
 * searched both as returned and after URL decoding, since percent-escapes could otherwise hide
 * live markup from the search.
 */
#include "Controller/News/GameRelateBarHtml.h"

#include "Model/Activity/ActivityListModel.h"
#include "foundation/Model/StrategyBasicInfo.h"
#include "platform/foundation/URLEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(GameRelateBarHtml, SizesStepToKilobytesAtOneHundredBytes)
{
    // The unit changes at 100 bytes, so 100 / 1024 gives "0.10 KB". One byte below 1048576 still
    // counts as kilobytes and rounds up to "1024.00 KB".
    const std::pair<int64_t, const char*> cases[] = {
        { 0, "0 B" },
        { 99, "99 B" },
        { 100, "0.10 KB" },
        { 1048575, "1024.00 KB" },
        { 1048576, "1.00 M" },
        { 1572864 + 1023, "1.50 M" },
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(GameRelateBarHtml::sizeText(bytes), text) << bytes;
}

TEST(GameRelateBarHtml, OfferTextsAreTextInThePage)
{
    // Each field tries a different way out of its place: a tag as text, a closed attribute
    // followed by a script, and a quote that ends src early.
    ActivityListModel activity;
    activity.name = R"~(<img src=x onerror=alert(1)>)~";
    activity.introduction = R"~("><script>alert(2)</script>)~";
    activity.imageUrl = R"~(x" onerror="alert(3))~";
    std::string html = GameRelateBarHtml::createItemHtml_index(activity, 0, {});
    std::string shown = URLEncoding::decode(html);
    EXPECT_EQ(shown.find("<script"), std::string::npos);
    EXPECT_EQ(shown.find("<img src=x"), std::string::npos);
    EXPECT_NE(shown.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    // Searched in the undecoded string: the quotes have to be entities already there for the
    // address to stay inside src.
    EXPECT_NE(html.find(R"~(src="x&quot; onerror=&quot;alert(3)")~"), std::string::npos);
    EXPECT_NE(html.find("onclick=\"gameRelateClick(0)\" >有奖活动</div>"), std::string::npos);
}

TEST(GameRelateBarHtml, ZoneNamesCarryTheirMarks)
{
    StrategyBasicInfo zone;
    zone.name = "专区";
    zone.isHasGift = true;
    zone.isHasLive = true;
    std::string shown = URLEncoding::decode(GameRelateBarHtml::createItemHtml_index(zone, 2, { "orvik-bundle://app/gift.png", "orvik-bundle://app/live.png" }));
    size_t gift = shown.find(R"(src="orvik-bundle://app/gift.png")");
    size_t live = shown.find(R"(src="orvik-bundle://app/live.png")");
    ASSERT_NE(gift, std::string::npos);
    ASSERT_NE(live, std::string::npos);
    // The marks follow the order of the list passed in, gift before live.
    EXPECT_LT(gift, live);
    EXPECT_NE(shown.find("gameRelate(2)"), std::string::npos);
}

TEST(GameRelateBarHtml, TheScriptCallKeepsItsStringWhole)
{
    const char* names[] = { "it's", R"(back\slash)", "line\xE2\x80\xA8separator", "para\xE2\x80\xA9graph", "</script><script>alert(1)", "two\nlines" };
    for (const char* name : names) {
        std::string script = GameRelateBarHtml::loadAdvListScript(name, 1);
        // The prefix is cut off by length, leaving what follows the opening quote.
        std::string literal = script.substr(std::string("Comment.loadAdvList('").size());
        literal = literal.substr(0, literal.size() - std::string("',1);").size());
        // No unescaped quote, no raw line terminator, no "</" in the literal.
        for (size_t i = 0; i < literal.size(); ++i) {
            // A backslash and the character after it form one escape, so both are skipped: \'
            // passes, while a bare quote would end the string and fails.
            if (literal[i] == '\\') {
                ++i;
                continue;
            }
            EXPECT_NE(literal[i], '\'') << name;
            EXPECT_NE(literal[i], '\n') << name;
        }
        // An HTML parser ends a script element at its closing tag even inside a string literal, so
        // the pair must not appear.
        EXPECT_EQ(literal.find("</"), std::string::npos) << name;
        EXPECT_EQ(literal.find("\xE2\x80\xA8"), std::string::npos) << name;
        EXPECT_EQ(literal.find("\xE2\x80\xA9"), std::string::npos) << name;
        EXPECT_TRUE(script.ends_with("',1);")) << name;
    }
}
