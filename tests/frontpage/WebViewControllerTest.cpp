/*
 * Follows the activity page from its address to a visible web page, including a failed load and a
 * missing address. pushPage sets address, title and message before the push; after that the tests
 * wait for the web view to be unhidden, which is the sign of a finished load. Until then the
 * loading view stands in its place and also carries the failure text. The page changes the
 * process-wide cookie policy, so the fixture puts it back after a test.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/Activity/WebViewController.h"
#include "UIHelper/StatusView.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/ServiceSettings.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/UIWebView.h"
#include "tests/support/NeedsDisplay.h"
#include "tests/support/PageScript.h"

// The plain activity page pushed on a navigation controller of a shown
// window, loading pages of the stand-in in the real web engine.
class WebViewControllerTest : public NewsScreenTest {
protected:
    void TearDown() override
    {
        // The policy is shared by the whole process. Left at Always, as the page sets it, it would
        // leak into later tests.
        HttpCookieStorage::shared().setCookieAcceptPolicy(HTTPCookieAcceptPolicy::OnlyFromMainDocumentDomain);
        NewsScreenTest::TearDown();
    }

    std::shared_ptr<WebViewController> pushPage(const std::string& address)
    {
        auto page = std::make_shared<WebViewController>();
        page->setActivityURL(address);
        page->setTitle("活动");
        page->setMessage("活动加载中");
        push(page);
        return page;
    }

    // The page runs in the web engine's own process, which starts slowly on
    // a busy machine.
    static bool waitUntilShown(const WebViewController& page)
    {
        return runUntil([&] { return !page.webView()->isHidden(); }, 60);
    }

    UITestDriver driver;
};

TEST_F(WebViewControllerTest, ThePageShowsOnceLoadedAndTheLoadingPictureGoes)
{
    // The page is a web page.
    SKIP_WITHOUT_DISPLAY();
    addRoute(R"({"name": "act.old", "path": "/web/act/old.html", "contentType": "text/html; charset=utf-8",
        "body": "<html><body><p id='p'>往期</p></body></html>"})");
    // The space and the newline around the address are deliberate: the page must load in spite of
    // them.
    auto page = pushPage(" " + url("/web/act/old.html") + "\n");
    // The loading view need not exist right after the push, so wait for it before looking at the
    // state it covers.
    ASSERT_TRUE(runUntil([&] { return page->loadingView() != nullptr; }, 60));
    EXPECT_TRUE(page->webView()->isHidden());
    EXPECT_TRUE(driver.findByText("活动加载中"));
    ASSERT_TRUE(waitUntilShown(*page));
    // loadingView() still returns the view after the load; being gone means that it has no
    // superview.
    EXPECT_FALSE(page->loadingView()->superview());
    // Asks the document itself, because a visible web view alone does not prove that the right
    // page is in it.
    EXPECT_EQ(pageAnswer(*page->webView(), "document.getElementById('p').textContent"), "往期");
    EXPECT_FALSE(page->webView()->scrollView()->bounces());
    EXPECT_EQ(HttpCookieStorage::shared().cookieAcceptPolicy(), HTTPCookieAcceptPolicy::Always);
}

TEST_F(WebViewControllerTest, AFailedPageSaysSoAndTheRefreshButtonLoadsItAgain)
{
    // The page is a web page.
    SKIP_WITHOUT_DISPLAY();
    // The fault drops one connection, so the first load fails and the next one gets the page.
    addRoute(R"({"name": "act.flaky", "path": "/web/act/flaky.html", "contentType": "text/html; charset=utf-8",
        "body": "<html><body>ok</body></html>", "fault": {"kind": "drop", "times": 1}})");
    auto page = pushPage(url("/web/act/flaky.html"));
    ASSERT_TRUE(runUntil([&] { return driver.findByText(WebViewController::kFailureMessage) != nullptr; }, 60));
    EXPECT_TRUE(page->webView()->isHidden());

    auto refresh = page->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(refresh && refresh->customView());
    // The tap goes to the item's custom view, which is the part that is on the screen.
    ASSERT_TRUE(driver.tap(refresh->customView()));
    ASSERT_TRUE(waitUntilShown(*page));
    EXPECT_FALSE(page->loadingView()->superview());
    // One dropped request and one from the button. A third would mean that something also retried
    // by itself.
    EXPECT_EQ(requestsTo("/web/act/flaky.html").size(), 2u);
}

TEST_F(WebViewControllerTest, WithoutAnAddressTheDefaultActivityPageLoads)
{
    // White space alone counts as no address. The page is never pushed here, so nothing loads and
    // no display is needed.
    for (const char* address : { "", "  \n" }) {
        auto page = std::make_shared<WebViewController>();
        page->setActivityURL(address);
        EXPECT_EQ(page->pageAddress(), ServiceSettings::shared().serviceAddress("activityPage"));
    }
}
