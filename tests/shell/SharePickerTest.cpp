/*
 * Taps the platform buttons of the share picker over the launched app and checks what comes of it:
 * the toast, the owner's callback, the shown flag and the removal reports. One helper builds the
 * pickers, hooks the removal report and lets the opening animation end before a test taps. The
 * owner's callback is set afterwards, by the tests that want one. Config::setEnableQita decides
 * whether a tap gets as far as a platform or ends in the coming-soon toast.
 */
#include "AppLaunchTest.h"

#include "UIHelper/ToastView.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIButton.h"
#include "shell/ShareActinSheetView.h"
#include "shell/TabBarViewController.h"
#include "shell/UIShareView.h"

class SharePickerTest : public AppLaunchTest {
protected:
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        // Has to come before the launch, which asks for these properties: a served answer could
        // change the Config switches that the tests set themselves.
        addRoute(R"({"name": "test.noProperties", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "status": 500})");
        launchToTabBar();
    }

    std::shared_ptr<UIShareView> showPicker()
    {
        auto picker = UIShareView::create();
        picker->setActionView(app->tabBarViewController()->view().get());
        picker->setRemoveViewHandler([this](bool done) { removals.push_back(done); });
        picker->showViewAnimation();
        driver.runUntilIdle();
        return picker;
    }

    static std::string toast() { return ToastView::sharedInstance().hud()->message(); }

    std::vector<bool> removals;
};

TEST_F(SharePickerTest, WithOtherFeaturesOffEveryPlatformIsComingSoon)
{
    Config::setEnableQita(false);
    // Walks the tags as consecutive numbers from Sina to QQFriend. A new picker is needed in each
    // pass, since the tap closes the one before.
    for (long tag = UIShareView::Sina; tag <= UIShareView::QQFriend; ++tag) {
        auto picker = showPicker();
        ASSERT_TRUE(UIShareView::isShareViewShown());
        std::vector<int> chosen;
        picker->setDidShareButton([&chosen](int code) { chosen.push_back(code); });
        ASSERT_TRUE(driver.tap(picker->buttonWithTag(tag))) << tag;
        driver.runUntilIdle();
        EXPECT_EQ(toast(), "即将支持此类分享，敬请期待");
        EXPECT_TRUE(chosen.empty());
        EXPECT_FALSE(UIShareView::isShareViewShown());
        EXPECT_FALSE(picker->actionSheet() && picker->actionSheet()->isVisible());
    }
    EXPECT_FALSE(removals.empty());
    EXPECT_EQ(std::count(removals.begin(), removals.end(), true), 0);
}

TEST_F(SharePickerTest, AChosenPlatformReachesTheOwnerAsItsCodeAfterTheSheetIsGone)
{
    Config::setEnableQita(true);
    ShareService::shared().setClientInstalled(ShareClient::WeChat, true);
    ShareService::shared().setClientInstalled(ShareClient::QQ, true);
    // 22, 23 and 24 are also the last part of the gateway paths that the share sheet posts to.
    const std::pair<long, int> cases[] = { { UIShareView::Sina, 1 }, { UIShareView::Tencent, 2 }, { UIShareView::PelKo, 3 },
        { UIShareView::WXFriend, 22 }, { UIShareView::WXGroup, 23 }, { UIShareView::QQFriend, 24 } };
    for (const auto& [tag, code] : cases) {
        auto picker = showPicker();
        std::vector<int> chosen;
        bool sheetGone = false;
        picker->setDidShareButton([&, sheet = picker->actionSheet()](int chosenCode) {
            // Read inside the callback to prove the order: the sheet must be hidden before the
            // owner hears of the choice.
            sheetGone = !sheet->isVisible();
            chosen.push_back(chosenCode);
        });
        ASSERT_TRUE(driver.tap(picker->buttonWithTag(tag))) << tag;
        EXPECT_EQ(chosen, std::vector<int> { code });
        EXPECT_TRUE(sheetGone);
        EXPECT_FALSE(UIShareView::isShareViewShown());
    }
}

TEST_F(SharePickerTest, WithoutAnOwnerThePickerStaysAndMissingAppsCloseIt)
{
    Config::setEnableQita(true);
    auto picker = showPicker();
    ASSERT_TRUE(driver.tap(picker->buttonWithTag(UIShareView::Sina)));
    EXPECT_TRUE(picker->actionSheet()->isVisible());
    EXPECT_TRUE(UIShareView::isShareViewShown());
    // The share sheet's flag is a different one.
    EXPECT_FALSE(ShareActinSheetView::isShareViewShown());

    ASSERT_TRUE(driver.tap(picker->buttonWithTag(UIShareView::WXGroup)));
    driver.runUntilIdle();
    EXPECT_EQ(toast(), "尚未安装微信");
    EXPECT_FALSE(UIShareView::isShareViewShown());
    // One entry for two taps: the Sina tap without an owner reported nothing, the refused WeChat
    // tap reported false.
    EXPECT_EQ(removals, std::vector<bool> { false });
}
