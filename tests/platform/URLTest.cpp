#include "platform/foundation/URL.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(URL, ParsesComponents)
{
    struct Case {
        const char* text;
        const char* scheme;
        const char* user;
        const char* password;
        const char* host;
        std::optional<int> port;
        const char* path;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    };
    const Case cases[] = {
        { "http://user:pa%20ss@Example.COM:8080/a/b%20c/?x=1&y=2#frag", "http", "user", "pa ss", "Example.COM", 8080,
            "/a/b c", "x=1&y=2", "frag" },
        { "https://example.com", "https", "", "", "example.com", std::nullopt, "", std::nullopt, std::nullopt },
        { "http://example.com:/", "http", "", "", "example.com", std::nullopt, "/", std::nullopt, std::nullopt },
        { "http://[::1]:80/x?", "http", "", "", "::1", 80, "/x", "", std::nullopt },
        { "mailto:someone@example.com", "mailto", "", "", "", std::nullopt, "someone@example.com", std::nullopt,
            std::nullopt },
        { "file:///tmp/a%20b", "file", "", "", "", std::nullopt, "/tmp/a b", std::nullopt, std::nullopt },
        { "/relative/path?q#", "", "", "", "", std::nullopt, "/relative/path", "q", "" },
        { "app.orvik://news?id=3&t=1", "app.orvik", "", "", "news", std::nullopt, "", "id=3&t=1", std::nullopt },
        { "http://a.com/search?q=%E6%B8%B8%E6%88%8F&page=1/2?", "http", "", "", "a.com", std::nullopt, "/search",
            "q=%E6%B8%B8%E6%88%8F&page=1/2?", std::nullopt },
    };
    for (const auto& c : cases) {
        URL url(c.text);
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.absoluteString(), c.text);
        EXPECT_EQ(url.scheme(), c.scheme);
        EXPECT_EQ(url.user(), c.user);
        EXPECT_EQ(url.password(), c.password);
        EXPECT_EQ(url.host(), c.host);
        EXPECT_EQ(url.port(), c.port);
        EXPECT_EQ(url.path(), c.path);
        EXPECT_EQ(url.query(), c.query);
        EXPECT_EQ(url.fragment(), c.fragment);
    }
}

TEST(URL, RefusesInvalidAndHostileText)
{
    const std::string cases[] = {
        "",
        "http://exa mple.com/",
        "http://a.com/b c",
        "http://a.com/%zz",
        "http://a.com/%4",
        "http://a.com/%",
        "http://a.com:99999/",
        "http://a.com:8a/",
        "http://a.com:-1/",
        "1http://a.com",
        "://a.com",
        "http://a.com/\x01",
        "http://a.com/\xE4\xB8\xAD",
        "http://a@b@c/",
        "http://[::1/",
        "http://[zz]/",
        "http://[::1]x/",
        "http://a.com/#a#b",
        "http://a.com/\"quoted\"",
        "http://a.com/<script>",
        "http://a.com/\\",
        "http://a.com/{x}",
        std::string("http://a.com/\0x", 15),
        "javascript:alert(1)//\n",
    };
    for (const auto& text : cases) {
        URL url(text);
        EXPECT_FALSE(url.isValid()) << text;
        EXPECT_EQ(url.absoluteString(), "");
        EXPECT_EQ(url.host(), "");
    }
    EXPECT_TRUE(URL(std::string(100000, 'a')).isValid());
    EXPECT_FALSE(URL("http://a.com/" + std::string(30000, '%')).isValid());
}

TEST(URL, ResolvesReferencesAgainstABase)
{
    const URL base("http://a/b/c/d;p?q");
    const struct {
        const char* reference;
        const char* expected;
    } cases[] = {
        { "g:h", "g:h" },
        { "g", "http://a/b/c/g" },
        { "./g", "http://a/b/c/g" },
        { "g/", "http://a/b/c/g/" },
        { "/g", "http://a/g" },
        { "//g", "http://g" },
        { "?y", "http://a/b/c/d;p?y" },
        { "g?y", "http://a/b/c/g?y" },
        { "#s", "http://a/b/c/d;p?q#s" },
        { "g;x?y#s", "http://a/b/c/g;x?y#s" },
        { "", "http://a/b/c/d;p?q" },
        { ".", "http://a/b/c/" },
        { "..", "http://a/b/" },
        { "../g", "http://a/b/g" },
        { "../..", "http://a/" },
        { "../../../g", "http://a/g" },
        { "/./g", "http://a/g" },
        { "/../g", "http://a/g" },
        { "g.", "http://a/b/c/g." },
        { "..g", "http://a/b/c/..g" },
        { "./../g", "http://a/b/g" },
        { "g/./h", "http://a/b/c/g/h" },
        { "g;x=1/../y", "http://a/b/c/y" },
    };
    for (const auto& c : cases) {
        URL resolved(c.reference, base);
        ASSERT_TRUE(resolved.isValid()) << c.reference;
        EXPECT_EQ(resolved.absoluteString(), c.expected) << c.reference;
    }
    EXPECT_EQ(URL("x", URL("http://a.com")).absoluteString(), "http://a.com/x");
    EXPECT_EQ(URL("x/y", URL()).absoluteString(), "x/y");
    EXPECT_FALSE(URL("bad path", base).isValid());
}

TEST(URL, ComparesHostsAndSchemesWithoutCase)
{
    EXPECT_EQ(URL("HTTP://EXAMPLE.com/a"), URL("http://example.com/a"));
    EXPECT_NE(URL("http://example.com/A"), URL("http://example.com/a"));
    EXPECT_NE(URL("http://example.com:81/a"), URL("http://example.com/a"));
    EXPECT_NE(URL("http://example.com/a?x"), URL("http://example.com/a"));
    EXPECT_NE(URL("http://example.com/a"), URL());
    EXPECT_EQ(URL(), URL("not valid"));
}

TEST(URL, FileAddressesCompareByTheirDecodedPath)
{
    URL fromPath = URL::fileURLWithPath("/a b");
    EXPECT_TRUE(fromPath.isFileURL());
    EXPECT_EQ(fromPath.absoluteString(), "file:///a%20b");
    EXPECT_EQ(fromPath.path(), "/a b");
    EXPECT_EQ(fromPath, URL("file://localhost/a%20b"));
    EXPECT_EQ(fromPath, URL("FILE://LocalHost/a%20b"));
    EXPECT_EQ(fromPath, URL("file:/a%20b"));
    EXPECT_NE(fromPath, URL("file://otherhost/a%20b"));
    EXPECT_NE(fromPath, URL("file:///a%20c"));
    EXPECT_FALSE(URL("http://localhost/a").isFileURL());

    URL special = URL::fileURLWithPath("/tmp/100%/游戏#1?.txt");
    EXPECT_TRUE(special.isValid());
    EXPECT_EQ(special.path(), "/tmp/100%/游戏#1?.txt");
    EXPECT_FALSE(special.query().has_value());

    std::error_code ignored;
    EXPECT_EQ(URL::fileURLWithPath("rel/x").path(), std::filesystem::current_path(ignored).string() + "/rel/x");
}

TEST(URL, AppendsPathComponentsAndNamesTheLastOne)
{
    const struct {
        const char* base;
        const char* component;
        const char* expected;
    } cases[] = {
        { "http://a.com/dir?x=1#f", "b c", "http://a.com/dir/b%20c?x=1#f" },
        { "http://a.com", "x", "http://a.com/x" },
        { "http://a.com/dir/", "x/y", "http://a.com/dir/x/y" },
        { "file:///tmp", "游戏?.png", "file:///tmp/%E6%B8%B8%E6%88%8F%3F.png" },
        { "http://a.com/dir", "", "http://a.com/dir" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(URL(c.base).URLByAppendingPathComponent(c.component).absoluteString(), c.expected) << c.base;
    EXPECT_FALSE(URL().URLByAppendingPathComponent("x").isValid());

    EXPECT_EQ(URL("http://a/b/c/").lastPathComponent(), "c");
    EXPECT_EQ(URL("http://a/b/c%20d.png?x").lastPathComponent(), "c d.png");
    EXPECT_EQ(URL("http://a/").lastPathComponent(), "/");
    EXPECT_EQ(URL("http://a").lastPathComponent(), "");
}

// A composed address must read back as itself: otherwise a path could turn
// into a host or a scheme once the text is passed on.
TEST(URL, ComposedAddressesReadBackAsThemselves)
{
    auto expectReadsBack = [](const URL& composed) {
        ASSERT_TRUE(composed.isValid());
        URL reread(composed.absoluteString());
        EXPECT_EQ(reread, composed) << composed.absoluteString();
        EXPECT_EQ(reread.absoluteString(), composed.absoluteString());
        EXPECT_EQ(reread.hasAuthority(), composed.hasAuthority()) << composed.absoluteString();
        EXPECT_EQ(reread.host(), composed.host());
        EXPECT_EQ(reread.scheme(), composed.scheme());
        EXPECT_EQ(reread.percentEncodedPath(), composed.percentEncodedPath());
    };
    const struct {
        const char* reference;
        const char* base;
    } resolved[] = {
        { "/.//evil.example/x", "mailto:a" },
        { ".//evil.example/x", "mailto:a" },
        { "..//evil.example", "x:/a/b" },
        { "g", "http://a/b" },
        { "a:b", "mailto:x" },
    };
    for (const auto& c : resolved)
        expectReadsBack(URL(c.reference, URL(c.base)));
    EXPECT_FALSE(URL("/.//evil.example/x", URL("mailto:a")).hasAuthority());
    EXPECT_EQ(URL("/.//evil.example/x", URL("mailto:a")).host(), "");

    const struct {
        const char* base;
        const char* component;
    } appended[] = {
        { "x:", "//evil.example/p" },
        { "?q", "a:b" },
        { "rel", "c:d" },
        { "http://a.com", "//b" },
    };
    for (const auto& c : appended)
        expectReadsBack(URL(c.base).URLByAppendingPathComponent(c.component));
    EXPECT_EQ(URL("x:").URLByAppendingPathComponent("//evil.example/p").host(), "");
}

TEST(URL, QueryItemsAreDecodedInOrder)
{
    QueryItems expected = { { "q", "游戏" }, { "a", "1" }, { "q", "2" } };
    EXPECT_EQ(URL("http://a.com/s?q=%E6%B8%B8%E6%88%8F&a=1&q=2").queryItems(), expected);
    EXPECT_TRUE(URL("http://a.com/s").queryItems().empty());
}
