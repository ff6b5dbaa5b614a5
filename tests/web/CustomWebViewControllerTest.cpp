#include "WebTestCase.h"

#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/CustomWebViewController.h"

class CustomWebViewControllerTest : public WebTestCase {
protected:
    void SetUp() override
    {
        WebTestCase::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp. Going on from
        // there would use a `window` that was never made.
        if (IsSkipped() || HasFatalFailure())
            return;
        servePage("/web/first", "<title>first</title><a id='next' href='/web/second'>next</a>");
        servePage("/web/second", "<title>second</title>");
        servePage("/web/untitled", "<p>no title</p>");
        root = std::make_shared<UIViewController>();
        navigation = std::make_shared<UINavigationController>(root);
        window->setRootViewController(navigation);
    }

    std::shared_ptr<CustomWebViewController> push(const std::string& address)
    {
        auto screen = std::make_shared<CustomWebViewController>(address);
        navigation->pushViewController_animated(screen, false);
        return screen;
    }

    static std::string title(CustomWebViewController& screen) { return screen.navigationItem()->title(); }

    // The title alone can match too early, as it may already hold the expected text while the load
    // is still running, so the load must be over as well.
    bool waitForTitle(CustomWebViewController& screen, const std::string& expected)
    {
        return runUntil([&] { return title(screen) == expected && !screen.webView()->isLoading(); }, kTimeout);
    }

    static void press(const std::shared_ptr<UIButton>& button) { button->sendActionsForControlEvents(UIControlEventTouchUpInside); }

    static void pressBackItem(CustomWebViewController& screen)
    {
        // The last left item is the one pressed, and its custom view must be a UIButton.
        const auto& items = screen.navigationItem()->leftBarButtonItems();
        ASSERT_FALSE(items.empty());
        press(std::dynamic_pointer_cast<UIButton>(items.back()->customView()));
    }

    std::shared_ptr<UIViewController> root;
    std::shared_ptr<UINavigationController> navigation;
};

TEST_F(CustomWebViewControllerTest, TitlesFollowThePageAndTheButtonsItsHistory)
{
    auto screen = push(url("/web/first"));
    ASSERT_TRUE(waitForTitle(*screen, "first"));
    EXPECT_FALSE(screen->backBtn()->isEnabled());
    EXPECT_FALSE(screen->frontBtn()->isEnabled());

    // Following the link inside the page adds a history entry, so back becomes possible while
    // there is still nothing ahead.
    screen->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('next').click()");
    ASSERT_TRUE(waitForTitle(*screen, "second"));
    EXPECT_TRUE(screen->backBtn()->isEnabled());
    EXPECT_FALSE(screen->frontBtn()->isEnabled());

    press(screen->backBtn());
    ASSERT_TRUE(waitForTitle(*screen, "first"));
    EXPECT_FALSE(screen->backBtn()->isEnabled());
    EXPECT_TRUE(screen->frontBtn()->isEnabled());

    press(screen->frontBtn());
    ASSERT_TRUE(waitForTitle(*screen, "second"));
    EXPECT_FALSE(screen->frontBtn()->isEnabled());

    size_t loads = portal().requestsTo("/web/second").size();
    press(screen->refreshBtn());
    EXPECT_TRUE(runUntil([&] { return portal().requestsTo("/web/second").size() == loads + 1; }, kTimeout));
    EXPECT_TRUE(waitForTitle(*screen, "second"));
}

TEST_F(CustomWebViewControllerTest, UntitledFailedAndBadAddressesLeaveTheirTitles)
{
    // The address is the title from the start of a load; a page without a
    // title empties it when loaded.
    auto untitled = push(url("/web/untitled"));
    ASSERT_TRUE(runUntil([&] { return !portal().requestsTo("/web/untitled").empty(); }, kTimeout));
    EXPECT_TRUE(waitForTitle(*untitled, ""));

    // A failed load leaves the address.
    servePage("/web/dropped", "<title>never</title>");
    // The fault finds its route by name, which servePage builds as "page " plus the path.
    PortalFault drop;
    drop.kind = PortalFault::Kind::Drop;
    ASSERT_TRUE(portal().setFault("page /web/dropped", drop));
    std::string dropped = url("/web/dropped");
    auto failed = push(dropped);
    // The title equals the address during the load too, so the request must be seen first; the
    // wait below then ends when loading stops.
    ASSERT_TRUE(runUntil([&] { return !portal().requestsTo("/web/dropped").empty(); }, kTimeout));
    EXPECT_TRUE(waitForTitle(*failed, dropped));
    EXPECT_FALSE(failed->webView()->canGoBack());

    // An address that is not one loads nothing.
    auto bad = push("not an address");
    // There is no load to wait for, so the pending work is run out before the checks.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(title(*bad), "");
    EXPECT_FALSE(bad->webView()->isLoading());
    EXPECT_FALSE(bad->webView()->request().URL().isValid());
}

TEST_F(CustomWebViewControllerTest, TheBackItemPopsFromAStackAndDismissesWhenAlone)
{
    // The stack now holds the root and this screen, so popping brings it from 2 to 1.
    auto pushed = push("");
    pressBackItem(*pushed);
    EXPECT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 1; }, kTimeout));

    // As the only screen of its own navigation controller it has nothing to pop to, so its back
    // item must dismiss the presentation.
    auto alone = std::make_shared<CustomWebViewController>();
    root->presentViewController_animated_completion(std::make_shared<UINavigationController>(alone), false, nullptr);
    // Without this, the wait for a null presented controller could pass with nothing ever
    // presented.
    ASSERT_NE(root->presentedViewController(), nullptr);
    pressBackItem(*alone);
    EXPECT_TRUE(runUntil([&] { return root->presentedViewController() == nullptr; }, kTimeout));
}
