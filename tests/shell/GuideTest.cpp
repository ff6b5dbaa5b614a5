/*
 * Exercises two first-use screens over a launched application: a three-page guide that ends by
 * putting new tabs in place, and an overlay that closes at the first touch. Both have to be
 * recorded as seen when they go.
 */
#include "AppLaunchTest.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "shell/GuidePageView.h"
#include "shell/GuideViewController.h"
#include "shell/MyGuideView.h"
#include "shell/TabBarViewController.h"
#include "shell/Window.h"

TEST_F(AppLaunchTest, OnlyTheLastGuidePageHandsOverToTheAppAndMarksTheGuideSeen)
{
    launchToTabBar();
    auto firstTabs = app->tabBarViewController();
    auto guide = std::make_shared<GuideViewController>();
    guide->view()->setFrame(app->window()->bounds());
    app->window()->addSubview(guide->view());

    EXPECT_TRUE(guide->pageView1()->skipButton()->isHidden());
    EXPECT_TRUE(guide->pageView2()->skipButton()->isHidden());
    EXPECT_FALSE(guide->pageView3()->skipButton()->isHidden());
    // Each page is one screen, 375, wide, so the third starts at 2 * 375 = 750.
    EXPECT_EQ(guide->pageView3()->frame(), CGRectMake(750, 0, 375, 667));
    EXPECT_EQ(guide->pageView1()->guideImage(), UIImage::imageNamed("guide1@2x"));
    EXPECT_TRUE(guide->pageView1()->backgroundImageView()->image());

    // A skip coming from page 1 must leave the tabs alone; comparing controller pointers shows
    // whether they were replaced.
    guide->guideSkipWithPageView(*guide->pageView1());
    EXPECT_EQ(app->tabBarViewController(), firstTabs);

    guide->pageView3()->buttonPressed(*guide->pageView3()->skipButton());
    EXPECT_NE(app->tabBarViewController(), firstTabs);
    EXPECT_TRUE(Config::isGuideShown());
    // The guide leaves the window only once the fade has had its time.
    advance(GuideViewController::fadeOutDuration);
    EXPECT_FALSE(guide->view()->superview());
}

TEST_F(AppLaunchTest, TheMyPageOverlayGoesAwayForGoodAtTheFirstTouch)
{
    launchToTabBar();
    auto overlay = MyGuideView::create();
    EXPECT_EQ(overlay->superview(), UIWindow::keyWindow().get());
    EXPECT_EQ(overlay->frame(), UIScreen::mainScreen().bounds());

    driver.tapAt(CGPointMake(300, 500));
    EXPECT_FALSE(overlay->superview());
    EXPECT_TRUE(Config::isShowMyGuide());

    // Without a key window (early in a launch) it goes into the first one.
    closeApp();
    auto first = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    // Showing a window does not make it key, so the overlay has to fall back to it.
    first->setHidden(false);
    auto lateOverlay = MyGuideView::create();
    EXPECT_EQ(lateOverlay->superview(), first.get());
    lateOverlay->removeClick();
    EXPECT_FALSE(lateOverlay->superview());
}
