#include "platform/foundation/URLEncoding.h"

#include <gtest/gtest.h>

TEST(URLEncoding, EncodesEachComponentWithItsOwnSet)
{
    struct Case {
        std::string text;
        const char* component;
        const char* form;
        const char* path;
    };
    const Case cases[] = {
        { "abcXYZ019-_.~", "abcXYZ019-_.~", "abcXYZ019-_.~", "abcXYZ019-_.~" },
        { "a b", "a%20b", "a+b", "a%20b" },
        { "a+b", "a%2Bb", "a%2Bb", "a+b" },
        { "!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D",
            "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D", "!*'();:@&=+$,/%3F%25%23%5B%5D" },
        { "%41", "%2541", "%2541", "%2541" },
        { "游戏", "%E6%B8%B8%E6%88%8F", "%E6%B8%B8%E6%88%8F", "%E6%B8%B8%E6%88%8F" },
        { "😀", "%F0%9F%98%80", "%F0%9F%98%80", "%F0%9F%98%80" },
        { std::string("\0\n\x7F", 3), "%00%0A%7F", "%00%0A%7F", "%00%0A%7F" },
        { "", "", "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLEncoding::encodeComponent(c.text), c.component) << c.text;
        EXPECT_EQ(URLEncoding::encodeFormComponent(c.text), c.form) << c.text;
        EXPECT_EQ(URLEncoding::encodePath(c.text), c.path) << c.text;
    }
}

TEST(URLEncoding, EncodesAddressTextWithoutTouchingItsParts)
{
    const std::pair<std::string, const char*> cases[] = {
        { "http://h.example/a b/视频.mp4?q=1&r=a b#top", "http://h.example/a%20b/%E8%A7%86%E9%A2%91.mp4?q=1&r=a%20b#top" },
        { "http://h.example/p%20q%zz%4", "http://h.example/p%20q%25zz%254" },
        { "http://user:pw@[::1]:80/!$&'()*+,;=", "http://user:pw@[::1]:80/!$&'()*+,;=" },
        { "a\"<>\\^`{|}", "a%22%3C%3E%5C%5E%60%7B%7C%7D" },
        { std::string("\t\n\0", 3), "%09%0A%00" },
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(URLEncoding::encodeAddress(text), encoded) << text;
}

TEST(URLEncoding, DecodingLeavesMalformedEscapesAlone)
{
    struct Case {
        const char* text;
        std::string decoded;
        std::optional<std::string> utf8;
        std::string form;
    };
    const Case cases[] = {
        { "a%20b+c", "a b+c", "a b+c", "a b c" },
        { "%E6%b8%B8", "游", "游", "游" },
        { "100%", "100%", "100%", "100%" },
        { "%zz%4%", "%zz%4%", "%zz%4%", "%zz%4%" },
        { "%2541", "%41", "%41", "%41" },
        { "%FF%FE", "\xFF\xFE", std::nullopt, "\xFF\xFE" },
        { "%E6%B8", "\xE6\xB8", std::nullopt, "\xE6\xB8" },
        { "%00", std::string(1, '\0'), std::string(1, '\0'), std::string(1, '\0') },
        { "", "", "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLEncoding::decode(c.text), c.decoded) << c.text;
        EXPECT_EQ(URLEncoding::decodeUTF8(c.text), c.utf8) << c.text;
        EXPECT_EQ(URLEncoding::decodeForm(c.text), c.form) << c.text;
    }
}

TEST(URLEncoding, QueriesRoundTripInOrder)
{
    const QueryItems items = {
        { "q", "游戏 攻略" },
        { "a&b", "c=d" },
        { "empty", "" },
        { "q", "2" },
        { "", "nameless" },
        { "sign", "a+b/c==" },
    };
    std::string query = URLEncoding::queryString(items);
    EXPECT_EQ(query.substr(0, 48), "q=%E6%B8%B8%E6%88%8F%20%E6%94%BB%E7%95%A5&a%26b=");
    EXPECT_EQ(URLEncoding::parseQuery(query), items);
    EXPECT_EQ(URLEncoding::queryString({}), "");
}

TEST(URLEncoding, ParsesLooseQueries)
{
    const QueryItems expected = { { "a", "1" }, { "b", "" }, { "c", "x=y" }, { "", "v" }, { "d e", "f+g" } };
    EXPECT_EQ(URLEncoding::parseQuery("a=1&&b&c=x=y&=v&d%20e=f+g&"), expected);
    EXPECT_TRUE(URLEncoding::parseQuery("").empty());
    EXPECT_TRUE(URLEncoding::parseQuery("&&&").empty());
}
