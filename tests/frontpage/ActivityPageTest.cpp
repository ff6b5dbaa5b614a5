/*
 * Pushes the activity page and the trade page onto a navigation stack and checks what they do to
 * their surroundings: window overlays, the navigation bar, the pop-up menu and the shared cookie
 * policy. The early tests tap or pop and then read that state back. The last two put both pages
 * through the same addresses, first ones that must be refused from the start, then a web page
 * whose links try to lead away. The cookie policy belongs to shared storage, so it is put back
 * after every test.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/FrontPage/JYViewController.h"
#include "UIHelper/LoadingView.h"
#include "UIHelper/PopMenu.h"
#include "UIHelper/StatusView.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/web/UIWebView.h"
#include "tests/support/PageScript.h"

class ActivityPageTest : public NewsScreenTest {
protected:
    // Showing either page leaves the shared cookie storage at Always, and that storage outlives
    // the fixture. Putting the policy back here keeps one test's page from changing how the next
    // test starts.
    void TearDown() override
    {
        HttpCookieStorage::shared().setCookieAcceptPolicy(HTTPCookieAcceptPolicy::OnlyFromMainDocumentDomain);
        NewsScreenTest::TearDown();
    }

    // A view the app lays over its screens.
    std::shared_ptr<UIView> addOverlay()
    {
        // The overlay hangs on the window itself, not in a page's view, so a page can hide or show
        // it only by reaching out to the window's subviews.
        auto overlay = std::make_shared<UIView>(CGRectMake(300, 500, 60, 60));
        window->addSubview(overlay);
        return overlay;
    }

    std::shared_ptr<ActivityViewController> pushActivityPage()
    {
        // The address is set before the push, so the page already has it when it comes on screen.
        auto page = std::make_shared<ActivityViewController>();
        page->setActivityURL(url("/web/act/none.html"));
        push(page);
        return page;
    }

    UITestDriver driver;
};

TEST_F(ActivityPageTest, TheMoreMenuLeadsHomeAndTheWindowOverlaysStepAsideMeanwhile)
{
    auto overlay = addOverlay();
    // A plain screen lies between the root and the page. Going back one level would end there, so
    // finding the root on top at the end proves that the menu entry leaves the whole stack.
    push(std::make_shared<UIViewController>());
    auto page = pushActivityPage();
    EXPECT_TRUE(overlay->isHidden());
    // Its pages log in through frames of the portal's other sites.
    EXPECT_EQ(HttpCookieStorage::shared().cookieAcceptPolicy(), HTTPCookieAcceptPolicy::Always);

    auto more = page->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(more && more->customView());
    ASSERT_TRUE(driver.tap(more->customView()));
    EXPECT_TRUE(page->menuPoped());
    // A second tap closes the menu.
    ASSERT_TRUE(driver.tap(more->customView()));
    EXPECT_FALSE(PopMenu::isShown());
    EXPECT_FALSE(page->menuPoped());

    // The second tap closed the menu, so it has to be opened again before its entry can be found.
    // The search text carries the entry's own leading and trailing spaces.
    ASSERT_TRUE(driver.tap(more->customView()));
    auto home = driver.findByText("  首页 ");
    ASSERT_TRUE(home);
    ASSERT_TRUE(driver.tap(home));
    driver.runUntilIdle();
    EXPECT_EQ(top(), root.get());
    EXPECT_FALSE(overlay->isHidden());
}

TEST_F(ActivityPageTest, LeavingWithTheMenuOpenClosesIt)
{
    auto page = pushActivityPage();
    ASSERT_TRUE(driver.tap(page->navigationItem()->rightBarButtonItem()->customView()));
    ASSERT_TRUE(PopMenu::isShown());
    // The page is popped directly, not through a menu entry, so the menu can close only as a
    // result of the page leaving.
    navigation->popViewControllerAnimated(false);
    driver.runUntilIdle();
    EXPECT_FALSE(PopMenu::isShown());
}

TEST_F(ActivityPageTest, TheTradePageShowsTheWindowSubviewsWhenItGoes)
{
    auto overlay = addOverlay();
    // Hidden by the test beforehand, so that finding it visible at the end means something: an
    // overlay that had never been hidden would pass without the page doing anything.
    overlay->setHidden(true);
    auto trade = std::make_shared<JYViewController>();
    trade->setActivityURL(url("/web/jy/none.html"));
    push(trade);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(HttpCookieStorage::shared().cookieAcceptPolicy(), HTTPCookieAcceptPolicy::Always);
    // Covering the trade page with another screen is enough to count as its going. It stays on the
    // stack, yet the navigation bar and the window's subviews must come back.
    push(std::make_shared<UIViewController>());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(overlay->isHidden());
}

// Ads, activity lists, links and the server's properties hand these pages
// their addresses: only a web page loads, any other address shows the
// page's failure state with nothing loaded.
TEST_F(ActivityPageTest, TheActivityAndTradePagesLoadOnlyWebAddresses)
{
    SKIP_WITHOUT_DISPLAY();
    // Inline data, a blank page and a local file, each tried on a new pair of pages so that no
    // earlier load can colour the result.
    for (const std::string refused : { "data:text/html,<title>data</title>", "about:blank", "file:///etc/hostname" }) {
        SCOPED_TRACE(refused);
        auto page = std::make_shared<ActivityViewController>();
        page->setActivityURL(refused);
        push(page);
        driver.runUntilIdle();
        // An empty request address tells a load that never began from one that began and failed,
        // which would show the same kind of message.
        EXPECT_TRUE(page->activityWebView()->request().URL().absoluteString().empty());
        ASSERT_TRUE(page->loadingView()->superview());
        EXPECT_EQ(page->loadingView()->tipLabel()->text(), "失败乃成功之母，刷新再试试~");

        auto trade = std::make_shared<JYViewController>();
        trade->setActivityURL(refused);
        push(trade);
        driver.runUntilIdle();
        EXPECT_TRUE(trade->activityWebView()->request().URL().absoluteString().empty());
        ASSERT_TRUE(trade->loadingView()->superview());
        EXPECT_EQ(trade->loadingView()->tipLabel()->text(), "加载失败，点击这里重新试试");
        // Both pages are popped before the next address, so each round starts from the root.
        navigation->popToRootViewControllerAnimated(false);
        driver.runUntilIdle();
    }
}

// A page shown goes on to web pages only, also through a link that opens a
// new window (which the page's own view takes). A click asks the program
// about its navigation while the click's script runs: once the script has
// answered, the program has decided.
TEST_F(ActivityPageTest, APageShownGoesOnToWebPagesOnly)
{
    SKIP_WITHOUT_DISPLAY();
    addRoute(R"({"name": "test.actPage", "path": "/web/act/page.html", "contentType": "text/html; charset=utf-8",
        "body": "<html><head><title>活动</title></head><body>活动</body></html>"})");
    // Shared by both pages. A failed ASSERT inside leaves just this lambda, so the trade page is
    // still tried after the activity page fails.
    auto refusesOtherAddresses = [&](UIWebView& webView) {
        // Not loading is also true of a view that has not started yet, so the title is asked for
        // as well: it proves that the routed page is the document in place.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !webView.isLoading() && pageAnswer(webView, "document.title") == "活动"; }, NeedsDisplay::kWebPageTimeout));
        std::string shown = webView.request().URL().absoluteString();
        for (const char* refused : { "data:text/html,<title>data</title>", "about:blank" }) {
            SCOPED_TRACE(refused);
            pageAnswer(webView, std::string("const link = document.createElement('a'); link.href = '") + refused + "'; link.target = '_blank'; document.body.appendChild(link); link.click()");
            // Three signs that the click changed nothing: no load is under way, the address is the
            // one noted before, and the old document still answers with its title.
            EXPECT_FALSE(webView.isLoading());
            EXPECT_EQ(webView.request().URL().absoluteString(), shown);
            EXPECT_EQ(pageAnswer(webView, "document.title"), "活动");
        }
    };
    auto page = std::make_shared<ActivityViewController>();
    page->setActivityURL(url("/web/act/page.html"));
    push(page);
    refusesOtherAddresses(*page->activityWebView());
    auto trade = std::make_shared<JYViewController>();
    trade->setActivityURL(url("/web/act/page.html"));
    push(trade);
    refusesOtherAddresses(*trade->activityWebView());
}
