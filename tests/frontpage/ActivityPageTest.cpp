#include "tests/news/NewsTestSupport.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/FrontPage/JYViewController.h"
#include "UIHelper/PopMenu.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"

class ActivityPageTest : public NewsScreenTest {
protected:
    void TearDown() override
    {
        HttpCookieStorage::shared().setCookieAcceptPolicy(HTTPCookieAcceptPolicy::OnlyFromMainDocumentDomain);
        NewsScreenTest::TearDown();
    }

    // A view the app lays over its screens.
    std::shared_ptr<UIView> addOverlay()
    {
        auto overlay = std::make_shared<UIView>(CGRectMake(300, 500, 60, 60));
        window->addSubview(overlay);
        return overlay;
    }

    std::shared_ptr<ActivityViewController> pushActivityPage()
    {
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
    navigation->popViewControllerAnimated(false);
    driver.runUntilIdle();
    EXPECT_FALSE(PopMenu::isShown());
}

TEST_F(ActivityPageTest, TheTradePageShowsTheWindowSubviewsWhenItGoes)
{
    auto overlay = addOverlay();
    overlay->setHidden(true);
    auto trade = std::make_shared<JYViewController>();
    trade->setActivityURL(url("/web/jy/none.html"));
    push(trade);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(HttpCookieStorage::shared().cookieAcceptPolicy(), HTTPCookieAcceptPolicy::Always);
    push(std::make_shared<UIViewController>());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(overlay->isHidden());
}
