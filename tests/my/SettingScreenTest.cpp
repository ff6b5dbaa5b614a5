/*
 * Opens the settings screen in the running app and works it by taps, then compares what the screen
 * shows with what Config, PushService and ShareService hold. A test first puts these services into
 * a known state, then opens the screen, taps a row or a tagged button, and waits where the answer
 * comes later. Toasts gather in one list for the whole test, so tests either clear it or count on
 * its earlier entries. Two plain tests at the top check the size text and the about text without
 * any screen.
 */
#include "MyScreenTest.h"

#include "Controller/Personal/Setting/AboutUSViewController.h"
#include "Controller/Personal/Setting/SettingViewController.h"
#include "platform/services/PushService.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/web/UIWebView.h"
#include "shell/Config.h"
#include "tests/support/GatewayPage.h"
#include "tests/support/NeedsDisplay.h"

namespace {

class SettingScreenTest : public MyScreenTest {
protected:
    std::shared_ptr<SettingViewController> openSettings()
    {
        auto settings = std::make_shared<SettingViewController>();
        push(settings);
        layOut();
        return settings;
    }

    // The row is scrolled into view and laid out before its rectangle is converted to window
    // coordinates, so the tap point comes from its final place. The tap lands 60 points in from
    // the left, halfway down: a row at y 200 with height 44 is tapped at y 222.
    void tapRow(SettingViewController& settings, long section, long row)
    {
        auto* table = settings.setTableView().get();
        table->scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath(section, row), UITableViewScrollPosition::Middle, false);
        layOut();
        CGRect frame = table->convertRect_toView(table->rectForRowAtIndexPath(NSIndexPath(section, row)), nullptr);
        driver.tapAt({ frame.origin.x + 60, frame.origin.y + frame.size.height / 2 });
        layOut();
    }

    // Null when no view has the tag or when the view that has it is not a button.
    std::shared_ptr<UIButton> buttonTagged(long tag) { return std::dynamic_pointer_cast<UIButton>(driver.findByTag(tag)); }

    // Presses a dialog button by its title. The result tells whether the tap landed, so that a
    // test can stop when the button is not there.
    bool answer(const std::string& title)
    {
        bool tapped = driver.tap(driver.findByText(title));
        layOut();
        return tapped;
    }
};

} // namespace

TEST(SettingSizeTextTest, SizesAreWrittenInTheLargestUnitBelowAThousand)
{
    struct Case {
        int64_t bytes;
        const char* text;
    };
    // Sizes round up, and a unit gives way once the rounded number would reach 1000. 1022976 bytes
    // are exactly 999 KB; one byte more would make 1000 KB and so becomes 1.0 MB. 1048577 bytes
    // are a little over 1 MB and round up to 1.1 MB. Likewise 1047527425 is one byte above 999 MB.
    // Zero has no unit.
    const Case cases[] = {
        { 0, "0" }, { 1, "1 KB" }, { 1024, "1 KB" }, { 1025, "2 KB" }, { 1022976, "999 KB" }, { 1022977, "1.0 MB" },
        { 1048577, "1.1 MB" }, { 1047527425, "1.0 GB" },
    };
    for (const Case& each : cases)
        EXPECT_EQ(SettingViewController::stringWithSize(each.bytes), each.text) << each.bytes;
}

TEST(AboutPageTest, TheVersionGoesWhereTheTextAsksForIt)
{
    EXPECT_EQ(AboutUSViewController::filledAboutText("<p>version****</p><p>channel****</p>", "3.3"), "<p>orvik 3.3</p><p></p>");
    // An empty version removes the placeholder together with the name that would stand before the
    // number. The channel placeholder above vanishes even when a version is given.
    EXPECT_EQ(AboutUSViewController::filledAboutText("<p>version****</p>", ""), "<p></p>");
    EXPECT_EQ(AboutUSViewController::filledAboutText("<p>plain</p>", "3.3"), "<p>plain</p>");
}

TEST_F(SettingScreenTest, TheRowsFollowTheGameFlagAndTheLastFirstRowClearsTheCache)
{
    struct Case {
        bool game;
        size_t first;
        size_t second;
    };
    for (Case each : { Case { true, 5, 5 }, Case { false, 4, 4 } }) {
        SCOPED_TRACE(each.game);
        // Set before the screen is opened, because the sections take their rows from the flag:
        // five each with games, four without.
        Config::setEnableGame(each.game);
        auto settings = openSettings();
        EXPECT_EQ(settings->sectionOneArray().size(), each.first);
        EXPECT_EQ(settings->sectionOneArray().back(), "清除缓存");
        EXPECT_EQ(settings->sectionTwoArray().size(), each.second);
        // The cache row is the last one, so its index is the row count less one: 4 with games, 3
        // without.
        tapRow(*settings, 0, static_cast<long>(each.first) - 1);
        ASSERT_TRUE(driver.findByText("是否清除所有缓存数据"));
        ASSERT_TRUE(answer("是"));
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), "清除数据完成"), toasts.end());
        // Otherwise the second pass would find the toast of the first and pass without clearing
        // anything.
        toasts.clear();
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

TEST_F(SettingScreenTest, APushSwitchChangesOnlyWhenThePushServiceAgrees)
{
    Config::setNewsPush(false);
    // The service turns down this tag from here on, so the first tap must fail and leave the
    // setting, the picture and the tag as they were.
    PushService::shared().setRefusedTags({ "3_" });
    auto settings = openSettings();
    tapRow(*settings, 1, 0);
    ASSERT_TRUE(driver.tap(buttonTagged(106)));
    ASSERT_TRUE(waitFor([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts.back(), "推送开关操作失败");
    EXPECT_FALSE(Config::isNewsPush());
    EXPECT_EQ(buttonTagged(106)->imageForState(UIControlStateNormal), UIImage::imageNamed("switch_close.png"));

    PushService::shared().setRefusedTags({});
    // The same button is tapped again. It asks for switching on once more, since the refused
    // attempt did not flip the state.
    ASSERT_TRUE(driver.tap(buttonTagged(106)));
    ASSERT_TRUE(waitFor([] { return Config::isNewsPush(); }));
    layOut();
    EXPECT_TRUE(PushService::shared().tags().contains("3_"));
    EXPECT_EQ(buttonTagged(106)->imageForState(UIControlStateNormal), UIImage::imageNamed("switch_open"));

    // Switching it off deletes the tag, and a refused deletion leaves it on.
    PushService::shared().setRefusedTags({ "3_" });
    ASSERT_TRUE(driver.tap(buttonTagged(106)));
    // The list still holds the toast of the first refusal, so the second refusal makes it two. The
    // accepted switch in between must not have added one.
    ASSERT_TRUE(waitFor([&] { return toasts.size() == 2; }));
    EXPECT_TRUE(Config::isNewsPush());
    PushService::shared().setRefusedTags({});
    ASSERT_TRUE(driver.tap(buttonTagged(106)));
    ASSERT_TRUE(waitFor([] { return !Config::isNewsPush(); }));
    EXPECT_FALSE(PushService::shared().tags().contains("3_"));
}

TEST_F(SettingScreenTest, UnbindingQQZoneForgetsTheStoredCredential)
{
    // Without the client a tap on this button only brings up a toast, as the test for the missing
    // app shows.
    ShareService::shared().setClientInstalled(ShareClient::QQ, true);
    Bytes token { 't', 'o', 'k' };
    ShareService::shared().setCredential(ShareType::QQSpace, token);
    // The credential is kept twice, in the share service and in Config. Both are filled before the
    // screen opens so that the button starts as bound, and unbinding must empty both.
    Config::saveQQSpaceCredentialData(token);
    auto settings = openSettings();
    auto qqZone = buttonTagged(SettingViewController::kQQZoneButtonTag);
    ASSERT_TRUE(qqZone);
    EXPECT_EQ(qqZone->imageForState(UIControlStateNormal), UIImage::imageNamed("qqzoneBind"));
    ASSERT_TRUE(driver.tap(qqZone));
    layOut();
    ASSERT_TRUE(driver.findByText("您要解除QQ空间的绑定吗？"));
    ASSERT_TRUE(answer("是"));
    EXPECT_FALSE(ShareService::shared().hasAuthorized(ShareType::QQSpace));
    EXPECT_FALSE(Config::QQSpaceCredentialData());
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "解除绑定"), toasts.end());
    EXPECT_EQ(buttonTagged(SettingViewController::kQQZoneButtonTag)->imageForState(UIControlStateNormal), UIImage::imageNamed("qqzoneUnbind"));
}

TEST_F(SettingScreenTest, BindingGoesThroughTheGatewayPageAndKeepsOnlyAGrant)
{
    // The authorization page is a real web page, so this test runs only where there is a display.
    SKIP_WITHOUT_DISPLAY();
    ShareService::shared().setClientInstalled(ShareClient::QQ, true);
    struct Case {
        long buttonTag;
        ShareType type;
        const char* answer;
        const char* image;
        const char* toast;
    };
    // The two outcomes without a grant come before the Sina grant, because they must end on the
    // unbound picture. A null toast means that the failure toast must not appear: cancelling is
    // silent, denying is not.
    const Case cases[] = {
        { SettingViewController::kSinaButtonTag, ShareType::SinaWeibo, "deny", "sina_unbinding", "授权失败" },
        { SettingViewController::kSinaButtonTag, ShareType::SinaWeibo, PlatformAuthorization::kCancelTitle, "sina_unbinding", nullptr },
        { SettingViewController::kSinaButtonTag, ShareType::SinaWeibo, "allow", "sine_binding", nullptr },
        { SettingViewController::kQQZoneButtonTag, ShareType::QQSpace, "allow", "qqzoneBind", nullptr },
    };
    // The keychain outlives a test's sandbox: start without grants.
    Config::removeSinaWeiboCrendental();
    Config::removePelKoCrendential();
    auto settings = openSettings();
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.answer) + " " + std::to_string(each.buttonTag));
        // The failure toast is searched for in the whole list, so the one from the denied case
        // would spoil the cancelled case after it.
        toasts.clear();
        ASSERT_TRUE(driver.tap(buttonTagged(each.buttonTag)));
        layOut();
        auto page = GatewayPage::presentedOver(*settings);
        ASSERT_TRUE(page);
        // The page starts under its bar, which shows the page's own title.
        EXPECT_TRUE(runUntil([&] {
            // Laid out on each poll, since the title arrives from the loaded page and its label
            // has to be updated before it can be found.
            layOut();
            return driver.findByText("账号授权") != nullptr;
        }, GatewayPage::kTimeout));
        CGRect pageFrame = page->webView()->convertRect_toView(page->webView()->bounds(), nullptr);
        const auto& bar = page->navigationController()->navigationBar();
        EXPECT_GE(pageFrame.origin.y, CGRectGetMaxY(bar->convertRect_toView(bar->bounds(), nullptr)));
        // Cancel is a control of the app and is tapped by its text, while allow and deny are
        // pressed inside the web page.
        if (std::string(each.answer) == PlatformAuthorization::kCancelTitle)
            ASSERT_TRUE(driver.tap(driver.findByText(each.answer)));
        else
            ASSERT_TRUE(GatewayPage::answer(*page, each.answer));
        auto failureShown = [&] { return std::find(toasts.begin(), toasts.end(), "授权失败") != toasts.end(); };
        auto image = [&] { return buttonTagged(each.buttonTag)->imageForState(UIControlStateNormal); };
        // Waits until the page is gone, the picture is right and the toast state fits, all at the
        // same moment. The check after the idle run then catches a failure toast that comes late.
        ASSERT_TRUE(runUntil([&] {
            return !GatewayPage::presentedOver(*settings) && image() == UIImage::imageNamed(each.image) && failureShown() == (each.toast != nullptr);
        }, GatewayPage::kTimeout));
        driver.runUntilIdle();
        EXPECT_EQ(failureShown(), each.toast != nullptr);
    }
    // Both bindings are expected to hold this same token, kept byte for byte as the gateway
    // granted it.
    Bytes granted { 'g', 'w', '-', 't', 'o', 'k', 'e', 'n', '-', '5', 'd', '1', 'c' };
    EXPECT_EQ(ShareService::shared().credential(ShareType::SinaWeibo), granted);
    EXPECT_EQ(Config::sinaWeiboCredentialData(), granted);
    EXPECT_EQ(Config::QQSpaceCredentialData(), granted);
    // The app must not send a client secret when it trades the grant for a token, so each recorded
    // exchange is searched for the word.
    for (const auto& exchange : requestsTo("/share/oauth2/access_token"))
        EXPECT_EQ(exchange.bodyText().find("secret"), std::string::npos);
}

TEST_F(SettingScreenTest, WithoutTheQQAppQQZoneCannotBeBound)
{
    auto settings = openSettings();
    ASSERT_TRUE(driver.tap(buttonTagged(SettingViewController::kQQZoneButtonTag)));
    // Read right after the tap without waiting, so the toast has to be raised while the tap is
    // being handled.
    EXPECT_EQ(toasts.back(), "尚未安装QQ客户端");
}

TEST_F(SettingScreenTest, TheAboutPageShowsTheBundlePageWithTheVersion)
{
    auto settings = openSettings();
    tapRow(*settings, 2, 2);
    auto about = dynamic_cast<AboutUSViewController*>(topScreen());
    ASSERT_TRUE(about);
    EXPECT_EQ(about->html().find("version****"), std::string::npos);
    // An empty page would also lack the placeholder, so the heading proves that the bundled text
    // was really loaded.
    EXPECT_NE(about->html().find("关于我们"), std::string::npos);
    // Its transparent page lies on a white ground, not over the settings.
    EXPECT_EQ(about->view()->backgroundColor(), UIColor::whiteColor());
}
