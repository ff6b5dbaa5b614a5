/*
 * Checks a regular expression class on UTF-8 text: compiling, searching, replacing, splitting, and
 * giving up on costly patterns. Patterns match whole characters while offsets and lengths count
 * bytes, so each Chinese character here moves an offset by three. Valid patterns go through the
 * helper compiled(), which reports a failure and still returns something usable; invalid ones call
 * compile directly and look at its error.
 */
#include "platform/foundation/RegularExpression.h"

#include <gtest/gtest.h>

namespace {

// If the pattern does not compile, the test is marked as failed but goes on with "(?!)", which
// matches nowhere, so an empty result is never dereferenced.
RegularExpression compiled(std::string_view pattern, unsigned options = 0)
{
    std::string error;
    auto regex = RegularExpression::compile(pattern, options, &error);
    EXPECT_TRUE(regex) << pattern << ": " << error;
    return regex ? *regex : *RegularExpression::compile("(?!)");
}

// Each match as "offset:text".
std::vector<std::string> describe(const std::vector<RegularExpression::Match>& matches)
{
    std::vector<std::string> described;
    for (const auto& match : matches)
        described.push_back(std::to_string(match.whole().offset) + ":" + match.whole().text);
    return described;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(RegularExpression, FindsEveryMatchWithItsGroups)
{
    auto regex = compiled(R"((\w+)=(\d+)(px)?)");
    EXPECT_EQ(regex.captureGroupCount(), 3u);
    auto matches = regex.matches("a=1, bb=22px, c=x");
    // "c=x" is no match because the second group needs a digit, which leaves two.
    ASSERT_EQ(matches.size(), 2u);

    EXPECT_EQ(matches[0].whole().offset, 0u);
    EXPECT_EQ(matches[0][1].text, "a");
    EXPECT_EQ(matches[0][2].text, "1");
    // The optional group took no part in this match. Its text is empty either way, so matched() is
    // what separates it from a group that matched nothing.
    EXPECT_FALSE(matches[0][3].matched());
    EXPECT_EQ(matches[0][3].text, "");

    EXPECT_EQ(matches[1].whole().offset, 5u);
    EXPECT_EQ(matches[1].whole().length, 7u);
    // Group offsets count from the start of the subject and not of the match: 5 for the match plus
    // 3 for "bb=" gives 8.
    EXPECT_EQ(matches[1][2].offset, 8u);
    EXPECT_EQ(matches[1][3].text, "px");
    EXPECT_FALSE(matches[1][9].matched()) << "a group the pattern lacks";

    auto fromOffset = regex.firstMatch("a=1, bb=22px, c=x", 1);
    ASSERT_TRUE(fromOffset);
    EXPECT_EQ(fromOffset->whole().text, "bb=22px");
    // The subject is 3 bytes long, so offset 4 lies past its end. That is answered with no match.
    EXPECT_FALSE(regex.firstMatch("a=1", 4));
    EXPECT_FALSE(regex.firstMatch("nothing here"));
}

TEST(RegularExpression, EmptyMatchesAdvanceOneCharacter)
{
    // At 0 the b allows only an empty match, so the search steps on to 1 and takes "aa", then
    // finds one more empty match at the end. Without that step it would stay at 0 for good.
    EXPECT_EQ(describe(compiled("a*").matches("baa")), (Strings { "0:", "1:aa", "3:" }));
    // The step is a whole character, 3 bytes here, so no match falls inside one.
    EXPECT_EQ(describe(compiled("").matches("游戏")), (Strings { "0:", "3:", "6:" }));
    EXPECT_EQ(describe(compiled("x*").matches("")), (Strings { "0:" }));
    EXPECT_EQ(compiled("x*").replace("游戏", "-"), "-游-戏-");
}

TEST(RegularExpression, OptionsAndWholeStringMatches)
{
    EXPECT_TRUE(compiled("abc", RegularExpression::CaseInsensitive).isMatch("xABCx"));
    EXPECT_FALSE(compiled("abc").isMatch("xABCx"));
    EXPECT_TRUE(compiled("^b$", RegularExpression::Multiline).isMatch("a\nb\nc"));
    EXPECT_FALSE(compiled("^b$").isMatch("a\nb\nc"));
    EXPECT_TRUE(compiled("a.b", RegularExpression::DotAll).isMatch("a\nb"));
    EXPECT_FALSE(compiled("a.b").isMatch("a\nb"));

    auto phone = compiled("(1[0-9]{10})");
    auto email = compiled(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
    // A full match must use up the whole text. The 12-digit number contains 11 fitting digits but
    // leaves one over, and "museum" is longer than the four letters allowed at the end.
    const std::tuple<RegularExpression*, std::string, bool> cases[] = {
        { &phone, "13800138000", true },
        { &phone, "138001380001", false },
        { &phone, "x13800138000", false },
        { &phone, "", false },
        { &email, "player.one+x@mail.example.com", true },
        { &email, "player@example.museum", false },
        { &email, "player@example.com ", false },
    };
    for (const auto& [regex, text, full] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(regex->isFullMatch(text), full);
    }
    EXPECT_TRUE(phone.isMatch("call 13800138000 now"));
}

TEST(RegularExpression, ReplacesWithTemplates)
{
    // A backslash keeps the next $ or backslash literal, and a $ with no digit after it stays as
    // it is, so "$$1" gives "$a". A group that is missing or did not match inserts nothing. With
    // two groups in the pattern, "$12" reads as group 1 followed by the text "2", giving "a2".
    const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
        { R"((\w+)@(\w+))", "a@b c@d", "$2@$1", "b@a d@c" },
        { R"((\w+)@(\w+))", "a@b", "[$0]", "[a@b]" },
        { R"((\w+)@(\w+))", "a@b", R"(\$1 costs \\ $$1)", "$1 costs \\ $a" },
        { R"((\w+)@(\w+))", "a@b", "$9|$12", "|a2" },
        { "(a)|(b)", "ab", "<$1$2>", "<a><b>" },
        { "x", "no match", "$0$0", "no match" },
        { "(\\d+)", "第1章第22节", "<$1>", "第<1>章第<22>节" },
    };
    for (const auto& [pattern, subject, templateText, expected] : cases) {
        SCOPED_TRACE(pattern + " on " + subject + " with " + templateText);
        EXPECT_EQ(compiled(pattern).replace(subject, templateText), expected);
    }
}

TEST(RegularExpression, RewritesPicturesOfAnArticleBody)
{
    // The match stops at the quote that closes src, so the end of the old tag stays in the text.
    // The template leaves its last span unclosed for that reason, and the leftover " />" or ">"
    // completes it. In the first picture group 1 is "pic.example.com/a/b" and group 2 is ".jpg".
    // Excluding ">" from the groups keeps two neighbouring pictures from merging into one match.
    auto pictures = compiled(R"(<[iI][mM][gG](?:[^>]+)[sS][rR][cC]=[\"']?http://([^>]+)(\.[^>]+)\s*[\"'])");
    std::string body = R"(<p>图</p><IMG class="x" src="http://pic.example.com/a/b.jpg" /><img src='http://p.example.com/c.png'>)";
    EXPECT_EQ(pictures.replace(body, R"(<span class="imgholder"><img data-src="http://$1$2" alt="" /></span)"),
        R"(<p>图</p><span class="imgholder"><img data-src="http://pic.example.com/a/b.jpg" alt="" /></span />)"
        R"(<span class="imgholder"><img data-src="http://p.example.com/c.png" alt="" /></span>)");
}

TEST(RegularExpression, WorksOnChineseText)
{
    std::string text = "手机游戏123和电脑游戏45";
    auto matches = compiled(R"(游戏(\d+))").matches(text);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].whole().offset, 6u);
    EXPECT_EQ(matches[0][1].text, "123");
    // Four characters and three digits take 15 bytes, and the next three characters take 9, so the
    // second match starts at 24.
    EXPECT_EQ(matches[1].whole().offset, 24u);
    EXPECT_EQ(matches[1][1].text, "45");

    // The dot stands for one character: this text is 2 characters long, though it takes 6 bytes.
    EXPECT_TRUE(compiled("^.{2}$").isMatch("游戏"));
    EXPECT_FALSE(compiled("^.{6}$").isMatch("游戏"));
    EXPECT_EQ(describe(compiled(R"(\w+)").matches("你好 world")), (Strings { "0:你好", "7:world" }));
    // Bytes that are not UTF-8 never match but do not stop the search.
    EXPECT_EQ(describe(compiled(".+").matches("ab\xff" "cd")), (Strings { "0:ab", "3:cd" }));
}

TEST(RegularExpression, Splits)
{
    // The separator swallows the spaces around a comma, and two commas in a row leave an empty
    // piece between them.
    EXPECT_EQ(compiled(R"(\s*,\s*)").split("a , b,,c"), (Strings { "a", "b", "", "c" }));
    EXPECT_EQ(compiled(",").split(",a,"), (Strings { "", "a", "" }));
    EXPECT_EQ(compiled("x").split("abc"), (Strings { "abc" }));
    EXPECT_EQ(compiled("x*").split("abc"), (Strings { "abc" })) << "empty matches do not split";
}

TEST(RegularExpression, InvalidPatternsAreReported)
{
    for (std::string pattern : { "(", "[a-", "a{2,1}", "\\", "(?<name", "*a", "\xff", "a\\C" }) {
        SCOPED_TRACE(pattern);
        std::string error;
        EXPECT_FALSE(RegularExpression::compile(pattern, 0, &error));
        EXPECT_FALSE(error.empty());
    }
    // The options and the error text can both be left out, and failure is then seen from the empty
    // result alone.
    EXPECT_FALSE(RegularExpression::compile("("));
}

TEST(RegularExpression, RunawayBacktrackingEndsWithoutAMatch)
{
    // Nested repeats can divide a long run of a's in exponentially many ways, so trying them all
    // would never end in practice. Giving up has to look like no match, and replace then returns
    // the subject unchanged.
    std::string as(30000, 'a');
    EXPECT_FALSE(compiled("(a+)+b").isMatch(as));
    EXPECT_FALSE(compiled("^(a+)+$").isMatch(as + "!"));
    EXPECT_TRUE(compiled("(a+)+b").matches(as + "!").empty());
    EXPECT_EQ(compiled("^(a|aa)+$").replace(as + "!", "x"), as + "!");
}

TEST(RegularExpression, LongSubjectsDoNotExhaustTheStack)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += (i % 2) ? "b" : "a";
    // The group repeats once per character, 100000 times, so a matcher that used a stack frame for
    // each round would overflow.
    EXPECT_TRUE(compiled("^(?:(a)|b)*$").isMatch(text));
    auto match = compiled("(?:a|b)+").firstMatch("[" + text + "]");
    ASSERT_TRUE(match);
    // The brackets around the text are not part of the match, so its length is exactly that of the
    // text and shows that no round was cut short.
    EXPECT_EQ(match->whole().length, text.size());
}
