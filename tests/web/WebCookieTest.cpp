#include "WebTestCase.h"

#include "platform/foundation/Clock.h"
#include "platform/net/HttpCookieStorage.h"

#include <algorithm>
#include <optional>

namespace {

HttpCookie cookie(std::string name, std::string value, std::string domain)
{
    HttpCookie made;
    made.name = std::move(name);
    made.value = std::move(value);
    made.domain = std::move(domain);
    // An hour ahead of the current clock, so that the cookie doesn't expire during a test.
    made.expiresDate = Clock::current()->wallTime() + 3600;
    return made;
}

// Matches by name alone and gives the first hit whatever its domain, so a test needs distinct
// names. The cookie is copied out because the list is local.
std::optional<HttpCookie> stored(const std::string& name)
{
    auto cookies = HttpCookieStorage::shared().cookies();
    auto found = std::find_if(cookies.begin(), cookies.end(), [&](const HttpCookie& each) { return each.name == name; });
    return found == cookies.end() ? std::nullopt : std::optional<HttpCookie>(*found);
}

}

class WebCookieTest : public WebTestCase { };

TEST_F(WebCookieTest, PagesSeeTheStoresCookiesOfTheirDomainAndTheirOwnCookiesReachTheStore)
{
    HttpCookieStorage& store = HttpCookieStorage::shared();
    store.setCookie(cookie("ppinforvik", "token-1", "127.0.0.1"));
    store.setCookie(cookie("elsewhere", "x", ".example.com"));
    store.setCookie(cookie("onLocalhost", "y", "localhost"));
    servePage("/web/cookies", "<title>cookies</title>");

    webView->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/cookies"))));
    ASSERT_TRUE(waitForLoads(1));
    // The exact match also proves that the cookies of the other two domains stay hidden.
    EXPECT_EQ(script("document.cookie"), "ppinforvik=token-1");
    ASSERT_EQ(portal().requestsTo("/web/cookies").size(), 1u);
    EXPECT_EQ(portal().requestsTo("/web/cookies")[0].cookie("ppinforvik"), "token-1");
    EXPECT_EQ(portal().requestsTo("/web/cookies")[0].cookie("elsewhere"), "");

    // A cookie the page sets goes into the store for the page's host.
    script("document.cookie = 'fromPage=2; path=/; max-age=600'");
    ASSERT_TRUE(runUntil([] { return stored("fromPage").has_value(); }));
    EXPECT_EQ(stored("fromPage")->value, "2");
    EXPECT_EQ(stored("fromPage")->domain, "127.0.0.1");

    // The store's changes reach the page's next load: a logout drops the
    // passport cookie, a new value replaces the page's.
    store.deleteCookie(cookie("ppinforvik", "", "127.0.0.1"));
    // Same name and domain as the page's cookie, so it takes that one's place; a second entry
    // would break the exact match after the reload.
    store.setCookie(cookie("fromPage", "3", "127.0.0.1"));
    webView->reload();
    // Finished loads add up over the test, so the reload is the second.
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(script("document.cookie"), "fromPage=3");
    EXPECT_EQ(portal().requestsTo("/web/cookies")[1].cookie("ppinforvik"), "");

    // A cookie the page deletes leaves the store.
    script("document.cookie = 'fromPage=; path=/; max-age=0'");
    EXPECT_TRUE(runUntil([] { return !stored("fromPage"); }));
    // Removing one cookie must leave the store's others alone.
    EXPECT_TRUE(stored("elsewhere"));
}

TEST_F(WebCookieTest, FramesOfOtherSitesSetCookiesOnlyWhenPagesMayAcceptEveryCookie)
{
    HttpCookieStorage& store = HttpCookieStorage::shared();
    URL base(url("/"));
    ASSERT_TRUE(base.port());
    // Built by hand because servePage has no way to add the Set-Cookie header.
    PortalRoute frame;
    frame.name = "page /web/frame";
    frame.pathPattern = "/web/frame";
    frame.contentType = "text/html; charset=utf-8";
    frame.body = "<p>frame</p>";
    frame.headers.emplace_back("Set-Cookie", "fromFrame=1; Path=/; Max-Age=600");
    portal().addRoute(frame);
    // The same stand-in under another name is another site.
    servePage("/web/framed", "<iframe src='http://localhost:" + std::to_string(*base.port()) + "/web/frame'></iframe>");

    ASSERT_EQ(store.cookieAcceptPolicy(), HTTPCookieAcceptPolicy::OnlyFromMainDocumentDomain);
    webView->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/framed"))));
    ASSERT_TRUE(waitForLoads(1));
    // Shows that the frame was really fetched, so a missing cookie means it was refused.
    ASSERT_EQ(portal().requestsTo("/web/frame").size(), 1u);
    // The jar's changes reach the store in order: once the page's own
    // cookie is there, the frame's would be too.
    script("document.cookie = 'fromPage=1; path=/; max-age=600'");
    ASSERT_TRUE(runUntil([] { return stored("fromPage").has_value(); }));
    EXPECT_FALSE(stored("fromFrame"));

    store.setCookieAcceptPolicy(HTTPCookieAcceptPolicy::Always);
    // The reload fetches the frame again, and its Set-Cookie header is now judged under the new
    // policy.
    webView->reload();
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_TRUE(runUntil([] { return stored("fromFrame").has_value(); }));
    // The cookie belongs to the frame's host, not to the page's 127.0.0.1.
    EXPECT_EQ(stored("fromFrame")->domain, "localhost");
    store.setCookieAcceptPolicy(HTTPCookieAcceptPolicy::OnlyFromMainDocumentDomain);
}

