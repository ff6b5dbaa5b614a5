/*
 * Tests cookies at three levels: reading a Set-Cookie header and deciding where a cookie may go,
 * the storage with its file, and real requests that exchange cookies with the portal. The first
 * level gets a fixed time as an argument, while the storage goes by the current clock. Persistence
 * is checked by opening another storage on the same path. The shared storage outlives a test, so
 * the exchange test empties it first.
 */
#include "tests/net/NetTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpCookieStorage.h"

namespace {

// A fixed time makes expiry exact: Max-Age=60 must give 1,700,000,060.
constexpr double now = 1'700'000'000;

// Without further arguments this makes a session cookie, one with no expiry, for the path "/".
HttpCookie makeCookie(std::string name, std::string value, std::string domain, std::string path = "/", std::optional<double> expires = {}, bool secure = false, bool httpOnly = false)
{
    return HttpCookie { std::move(name), std::move(value), std::move(domain), std::move(path), expires, secure, httpOnly };
}

TEST(HttpCookie, ReadsSetCookieHeadersAsTheAnsweringHostMaySetThem)
{
    struct Case {
        std::string header;
        std::string url;
        // Empty when the header must be refused altogether.
        std::optional<HttpCookie> expected;
    };
    // Without a Domain the cookie belongs to the exact host; with one it is stored with a leading
    // dot and covers subdomains, except for an IP address, which stays as it is. A missing or
    // relative Path falls back to the URL's folder: /news/list gives /news. Max-Age wins over
    // Expires, 0 makes the cookie expired, and "soon" is ignored. Refused are domains that do not
    // cover the host, a bare "example", part of an IP address, a missing name or equals sign, and
    // control characters.
    std::vector<Case> cases {
        { "a=1", "http://www.orvik.example/news/list", makeCookie("a", "1", "www.orvik.example", "/news") },
        { " a = 1 ; Path=/x; Secure; HttpOnly", "http://orvik.example/", makeCookie("a", "1", "orvik.example", "/x", {}, true, true) },
        { "a=1; Domain=.orvik.example", "http://m.orvik.example/", makeCookie("a", "1", ".orvik.example", "/") },
        { "a=1; domain=ORVIK.example", "http://orvik.example/", makeCookie("a", "1", ".orvik.example", "/") },
        { "a=1; Max-Age=60; Expires=Wed, 21 Oct 2015 07:28:00 GMT", "http://orvik.example/", makeCookie("a", "1", "orvik.example", "/", now + 60) },
        { "a=1; Expires=Wed, 21 Oct 2015 07:28:00 GMT", "http://orvik.example/", makeCookie("a", "1", "orvik.example", "/", 1445412480) },
        { "a=1; Max-Age=0", "http://orvik.example/", makeCookie("a", "1", "orvik.example", "/", 0) },
        { "a=1; Max-Age=soon", "http://orvik.example/", makeCookie("a", "1", "orvik.example", "/") },
        { "a=; Path=relative", "http://orvik.example/p/q", makeCookie("a", "", "orvik.example", "/p") },
        { "a=1; Domain=127.0.0.1", "http://127.0.0.1:80/", makeCookie("a", "1", "127.0.0.1", "/") },
        { "a=1; Domain=other.example", "http://orvik.example/", std::nullopt },
        { "a=1; Domain=example", "http://orvik.example/", std::nullopt },
        { "a=1; Domain=0.0.1", "http://127.0.0.1/", std::nullopt },
        { "a=1; Domain=m.orvik.example", "http://orvik.example/", std::nullopt },
        { "novalue", "http://orvik.example/", std::nullopt },
        { "=1", "http://orvik.example/", std::nullopt },
        { "a=1\x01", "http://orvik.example/", std::nullopt },
    };
    for (const auto& [header, url, expected] : cases) {
        SCOPED_TRACE(header);
        EXPECT_EQ(HttpCookie::fromSetCookieHeader(header, URL(url), now), expected);
    }
}

TEST(HttpCookie, GoesOnlyWhereDomainPathSecureFlagAndExpiryAgree)
{
    auto domainCookie = makeCookie("d", "1", ".orvik.example", "/api", now + 10);
    auto hostCookie = makeCookie("h", "1", "orvik.example");
    auto secureCookie = makeCookie("s", "1", "orvik.example", "/", {}, true);
    auto expired = makeCookie("e", "1", "orvik.example", "/", now - 1);
    struct Case {
        // A reference is enough, since the four cookies above outlive the table.
        const HttpCookie& cookie;
        std::string url;
        bool sent;
    };
    // Domain and path match at boundaries, not as plain text. ".orvik.example" covers the bare
    // host and a.b.orvik.example but not evilorvik.example, and "/api" covers /api/list but not
    // /apiary. A cookie without the leading dot stays with its exact host, and a secure one needs
    // https.
    std::vector<Case> cases {
        { domainCookie, "http://orvik.example/api", true },
        { domainCookie, "http://m.orvik.example/api/list?x=1", true },
        { domainCookie, "http://a.b.orvik.example/api/", true },
        { domainCookie, "http://evilorvik.example/api", false },
        { domainCookie, "http://orvik.example/apiary", false },
        { domainCookie, "http://orvik.example/", false },
        { hostCookie, "http://orvik.example/any/path", true },
        { hostCookie, "http://m.orvik.example/", false },
        { secureCookie, "http://orvik.example/", false },
        { secureCookie, "https://orvik.example/", true },
        { expired, "http://orvik.example/", false },
    };
    for (const auto& [cookie, url, sent] : cases) {
        SCOPED_TRACE(cookie.name + " to " + url);
        EXPECT_EQ(cookie.matches(URL(url), now), sent);
    }
}

TEST(HttpCookieStorage, KeepsOneCookiePerIdentityAndPersistsTheLastingOnes)
{
    auto path = Sandbox::homeDirectory() + "/Library/Cookies/test.json";
    // The storage is not told the time, so the expiry has to be counted from the clock and not
    // from the fixed time above.
    auto later = Clock::current()->wallTime() + 3600;
    {
        HttpCookieStorage storage(path);
        storage.setCookie(makeCookie("ppinforvik", "old", ".orvik.example", "/", later));
        storage.setCookie(makeCookie("ppinforvik", "new", ".orvik.example", "/", later));
        storage.setCookie(makeCookie("session", "s", "orvik.example", "/"));
        storage.setCookie(makeCookie("gone", "g", "orvik.example", "/", later));
        // Setting a cookie that has already expired removes the stored one with the same name,
        // domain and path.
        storage.setCookie(makeCookie("gone", "g", "orvik.example", "/", 0.0));
        storage.setCookie(makeCookie("bad", "a\r\nb", "orvik.example", "/"));
        // Six calls leave two cookies: "new" replaced "old", "gone" was removed again, and "bad"
        // was refused because of the line break in its value.
        EXPECT_EQ(storage.cookies().size(), 2u);
        // The session cookie is missing here because it belongs to orvik.example alone, not to its
        // subdomains.
        EXPECT_EQ(HttpCookieStorage::cookieHeader(storage.cookiesForURL(URL("http://m.orvik.example/"))), "ppinforvik=new");
    }
    HttpCookieStorage restarted(path);
    // The session cookie has no expiry and so is not written to the file; one of the two survives
    // the restart.
    ASSERT_EQ(restarted.cookies().size(), 1u);
    EXPECT_EQ(restarted.cookies().front().value, "new");

    // The value is left empty because name, domain and path are enough to find the cookie.
    restarted.deleteCookie(makeCookie("ppinforvik", "", ".orvik.example", "/"));
    EXPECT_TRUE(restarted.cookies().empty());
    EXPECT_TRUE(HttpCookieStorage(path).cookies().empty());
}

TEST(HttpCookieStorage, DeleteAllEmptiesTheStoreAndItsFile)
{
    auto path = Sandbox::homeDirectory() + "/Library/Cookies/all.json";
    HttpCookieStorage storage(path);
    storage.setCookies({ makeCookie("a", "1", "x.example", "/", Clock::current()->wallTime() + 60), makeCookie("b", "2", "y.example") });
    storage.deleteAllCookies();
    EXPECT_TRUE(storage.cookies().empty());
    EXPECT_TRUE(HttpCookieStorage(path).cookies().empty());
}

TEST(HttpCookieStorage, DamagedFileKeepsWhatStillReads)
{
    auto path = Sandbox::homeDirectory() + "/Library/Cookies/damaged.json";
    auto later = std::to_string(Clock::current()->wallTime() + 60);
    // One good entry is followed by one whose name is a number and one that is not an object. The
    // bad entries are skipped without losing the good one.
    ASSERT_TRUE(FileSystem::writeFileAtomically(path, R"([{"name": "ok", "value": "1", "domain": "x.example", "path": "/", "expires": )" + later + R"(}, {"name": 5}, "junk"])"));
    HttpCookieStorage storage(path);
    ASSERT_EQ(storage.cookies().size(), 1u);
    EXPECT_EQ(storage.cookies().front().name, "ok");
    // A file that is not JSON at all counts as an empty store.
    ASSERT_TRUE(FileSystem::writeFileAtomically(path, "{not json"));
    EXPECT_TRUE(HttpCookieStorage(path).cookies().empty());
}

using CookieExchangeTest = NetTest;

TEST_F(CookieExchangeTest, AnswersSetCookiesThatLaterRequestsCarryBack)
{
    // Path=/t lets the cookie go to /t/me, and Max-Age makes it lasting, so it must also reach the
    // file checked at the end.
    addRoute(R"({"path": "/t/login", "headers": {"Set-Cookie": "token=abc; Max-Age=600; Path=/t"}})");
    addRoute(R"({"path": "/t/me"})");
    HttpCookieStorage::shared().deleteAllCookies();

    RequestLog login;
    auto first = request("/t/login", login);
    // Using the shared storage is a choice made per request. The third request below does not make
    // it and sends no Cookie header.
    first->setUseCookiePersistence(true);
    run(first, login);

    RequestLog withCookies;
    auto second = request("/t/me", withCookies);
    second->setUseCookiePersistence(true);
    run(second, withCookies);
    RequestLog withoutCookies;
    run(request("/t/me", withoutCookies), withoutCookies);

    auto received = portal().requestsTo("/t/me");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].cookie("token"), "abc");
    EXPECT_FALSE(received[1].hasHeader("Cookie"));
    EXPECT_EQ(HttpCookieStorage(Sandbox::homeDirectory() + "/Library/Cookies/Cookies.json").cookies().front().value, "abc");
}

TEST_F(CookieExchangeTest, CookiesSetInCodeGoOnlyToTheirDomainAcrossRedirects)
{
    auto localhostURL = "http://localhost:" + std::to_string(portal().port());
    addRoute(R"({"path": "/t/elsewhere", "status": 302, "headers": {"Location": ")" + localhostURL + R"(/t/landing"}})");
    addRoute(R"({"path": "/t/landing"})");
    auto expiry = Clock::current()->wallTime() + 3600;

    RequestLog log;
    auto sent = request("/t/elsewhere", log);
    // The first two cookies fit the host, one exactly and one with a leading dot; the third
    // belongs elsewhere. Hence "ppinforvik=p1; uid=7" in the order given.
    sent->setCookies({ makeCookie("ppinforvik", "p1", "127.0.0.1", "/", expiry), makeCookie("uid", "7", ".127.0.0.1", "/", expiry), makeCookie("other", "x", ".orvik.example", "/", expiry) });
    run(sent, log);

    ASSERT_EQ(log.response.status, 200);
    EXPECT_EQ(portal().requestsTo("/t/elsewhere").front().header("Cookie"), "ppinforvik=p1; uid=7");
    // Cookies set by hand must not follow the redirect to a host they were not meant for.
    EXPECT_FALSE(portal().requestsTo("/t/landing").front().hasHeader("Cookie"));
}

}
