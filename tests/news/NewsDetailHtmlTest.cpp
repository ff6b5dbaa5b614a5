/*
 * Checks the text functions that turn an article into a page and read the page's calls back. They
 * take and return plain values, so no test needs a fixture. Bodies get picture placeholders and
 * are searched for picture and video links, and fillTemplate sets the fields into the page. In the
 * other direction, bridgeCallOf decodes an address into a method, its arguments and a token. The
 * results are compared as exact text, odd spacing included.
 */
#include "Controller/News/NewsDetailHtml.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(NewsDetailHtml, PicturesBecomeLazyPlaceholders)
{
    std::string body = R"(<p><img src="http://img.orvik.test/a.jpg" width= "600" height="400"  /></p>)";
    // The width and height are dropped and the address moves to "data-src". The space in the
    // closing span tag is part of the expected output.
    EXPECT_EQ(NewsDetailHtml::replacePersonLink(body), R"(<p><span class="imgholder"><img data-src="http://img.orvik.test/a.jpg" alt="" /></span ></p>)");
    // A picture right after the opening of a link to an ".m3u8" video is a
    // video placeholder, its thumbnail moved into "data-src".
    std::string video = R"(<a id="1,2" href="http://v.orvik.test/12345-1.m3u8"><img src="http://img.orvik.test/cover.jpg" /></a>)";
    EXPECT_EQ(NewsDetailHtml::replacePersonLink(video),
        R"(<a id="1,2" href="http://v.orvik.test/12345-1.m3u8"><span class="imgholder" data-type="video"><img data-src="http://img.orvik.test/cover.jpg" alt=""  /></span></a>)");
    EXPECT_EQ(NewsDetailHtml::replacePersonLink(""), "");
}

TEST(NewsDetailHtml, PictureLinksOfTheBody)
{
    // Five links, two results. The first gives the address after "url=", and its upper-case ending
    // still counts as a picture. The page link, the picture followed by a query and the link
    // without a closing quote are skipped.
    std::string body = R"(<a href="http://www.orvik.test/viewpic.htm?url=http://img.orvik.test/x/big.PNG">看大图</a>)"
                       R"(<a href="http://www.orvik.test/page.html">专题</a><a href="http://img.orvik.test/y.jpg?w=1">)"
                       R"(<a href="http://img.orvik.test/z.gif"><a href="broken)";
    EXPECT_EQ(NewsDetailHtml::findPicHerfUrlFromString(body),
        (std::vector<std::string> { "http://img.orvik.test/x/big.PNG", "http://img.orvik.test/z.gif" }));
    EXPECT_TRUE(NewsDetailHtml::findPicHerfUrlFromString("<p>没有链接</p>").empty());
}

TEST(NewsDetailHtml, VideoLinksFindTheirDefinitionsAndId)
{
    std::string body = R"(<a id="1,2,3" href="http://v.orvik.test/v/678-1.m3u8"><img src="x"/></a><a id="2" href="http://v.orvik.test/v/999-2.mp4">)";
    auto tags = NewsDetailHtml::videoQualityTags(body);
    ASSERT_EQ(tags.size(), 2u);
    // The tag's id attribute lists the definitions, while the video id is read from the address:
    // "678-1.m3u8" gives 678, the part before the hyphen.
    auto m3u8 = NewsDetailHtml::videoLinkOf("http://v.orvik.test/v/678-1.m3u8", tags);
    EXPECT_EQ(m3u8.definitions, "1,2,3");
    EXPECT_EQ(m3u8.videoId, "678");
    auto mp4 = NewsDetailHtml::videoLinkOf("http://v.orvik.test/v/999-2.mp4", tags);
    EXPECT_EQ(mp4.definitions, "2");
    EXPECT_EQ(mp4.videoId, "999");
    // An address that no tag contains yields neither value, even though "1-1.m3u8" has the shape
    // an id could be read from.
    auto unknown = NewsDetailHtml::videoLinkOf("http://other.test/1-1.m3u8", tags);
    EXPECT_EQ(unknown.definitions, "");
    EXPECT_EQ(unknown.videoId, "");
}

TEST(NewsDetailHtml, BridgeCallsOfThePage)
{
    // The part after "::" is percent-encoded JSON and is decoded before parsing.
    auto load = NewsDetailHtml::bridgeCallOf("orvik-bridge://page/::%7B%22method%22%3A%22load%22%2C%22args%22%3A%220%22%7D");
    EXPECT_TRUE(load.isBridge);
    EXPECT_TRUE(load.valid);
    EXPECT_EQ(load.method, "load");
    EXPECT_EQ(load.args, "0");
    EXPECT_FALSE(NewsDetailHtml::bridgeCallOf("about:blank").isBridge);
    // The "::" makes an address a bridge call whatever its scheme. To be valid it must also hold
    // an object with both method and args, so this call and the array below are recognised but not
    // valid.
    auto single = NewsDetailHtml::bridgeCallOf(R"(x::{"method":"clickAd"})");
    EXPECT_TRUE(single.isBridge);
    EXPECT_FALSE(single.valid);
    EXPECT_FALSE(NewsDetailHtml::bridgeCallOf("x::[1,2]").valid);
}

TEST(NewsDetailHtml, TemplateTakesTheArticle)
{
    // The values go in as title, time, body, author and token. A placeholder that occurs twice is
    // filled twice, and {whatsys} becomes "ios" without a value being passed.
    std::string page = NewsDetailHtml::fillTemplate("<h1>{news_title}</h1><i>{date_time}</i><b>{whatsys}</b>{content}<p>{author}</p>{news_title}<s>{bridge_token}</s>",
        { "标题", "2015-06-01 08:00:00", "<p>正文</p>", "小鹿", "t0k" });
    EXPECT_EQ(page, "<h1>标题</h1><i>2015-06-01 08:00:00</i><b>ios</b><p>正文</p><p>小鹿</p>标题<s>t0k</s>");
}

TEST(NewsDetailHtml, OnlyTheBodyIsMarkup)
{
    const char* hostile[] = {
        "<script>alert(1)</script>",
        "<img src=x onerror=alert(1)>",
        "\"><svg onload=alert(1)>",
        "' onmouseover='alert(1)",
        "&lt;b&gt;",
    };
    for (const char* text : hostile) {
        std::string page = NewsDetailHtml::fillTemplate("<h1>{news_title}</h1><i title=\"{date_time}\">{date_time}</i>{content}<p>{author}</p>",
            { text, text, "<b>正文</b>", text, "t" });
        // Position 4 is just past the opening h1 tag, so the next "<" must belong to the closing
        // one. A raw "<" from the title would be found earlier.
        EXPECT_EQ(page.find('<', 4), page.find("</h1>")) << text;
        // The template's h1, i and p tags and the body's b tag make four pairs, hence 8. The two
        // quotes below are those around the title attribute.
        EXPECT_EQ(std::count(page.begin(), page.end(), '<'), 8) << text;
        EXPECT_EQ(std::count(page.begin(), page.end(), '"'), 2) << text;
        EXPECT_EQ(page.find('\''), std::string::npos) << text;

        std::string banner = NewsDetailHtml::advertisementHtml(text, "orvik-bundle://app/images/ad.png", text, "orvik-bundle://app/images/Ad_icon.png");
        // A banner with harmless texts sets the expected counts, so the check does not depend on
        // how the banner's markup is built.
        std::string plain = NewsDetailHtml::advertisementHtml("p", "orvik-bundle://app/images/ad.png", "t", "orvik-bundle://app/images/Ad_icon.png");
        EXPECT_EQ(std::count(banner.begin(), banner.end(), '<'), std::count(plain.begin(), plain.end(), '<')) << text;
        EXPECT_EQ(std::count(banner.begin(), banner.end(), '"'), std::count(plain.begin(), plain.end(), '"')) << text;
        EXPECT_EQ(std::count(banner.begin(), banner.end(), '\''), std::count(plain.begin(), plain.end(), '\'')) << text;
    }
    // The ampersand has to be replaced before the other characters, or the entities made for them
    // would be escaped a second time.
    EXPECT_EQ(NewsDetailHtml::escapeHtml("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&#39;");
}

TEST(NewsDetailHtml, VideoLinksAreMatchedAsLiteralText)
{
    std::vector<std::string> tags {
        R"(<a id="1,2" href="http://v.orvik.test/v/a+b(1)-1.m3u8">)",
        R"(<a id="3" href="http://v.orvik.test/v/aXb-1.m3u8">)",
    };
    // Plus signs and brackets would change the meaning of a pattern, the dot in "a.b" would match
    // "aXb", and the unclosed brackets of the last address would not even form a pattern. Matching
    // plain text avoids all three.
    EXPECT_EQ(NewsDetailHtml::videoLinkOf("http://v.orvik.test/v/a+b(1)-1.m3u8", tags).definitions, "1,2");
    EXPECT_EQ(NewsDetailHtml::videoLinkOf("http://v.orvik.test/v/a.b-1.m3u8", tags).definitions, "");
    EXPECT_EQ(NewsDetailHtml::videoLinkOf("a+b((", tags).definitions, "");
}

TEST(NewsDetailHtml, BridgeTokensAreFreshAndTravelWithTheCall)
{
    std::string first = NewsDetailHtml::newBridgeToken();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, NewsDetailHtml::newBridgeToken());
    auto call = NewsDetailHtml::bridgeCallOf(R"(orvik-bridge://page/::{"method":"load","args":"0","token":"abc"})");
    EXPECT_TRUE(call.valid);
    EXPECT_EQ(call.token, "abc");
    // A call without a token reads as an empty one, so the caller can compare it with the page's
    // token without a separate test for absence.
    EXPECT_EQ(NewsDetailHtml::bridgeCallOf(R"(orvik-bridge://page/::{"method":"load","args":"0"})").token, "");
}
