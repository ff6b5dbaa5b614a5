/*
 * Shares a gift from its detail screen and follows the authorisation at the gateway: a grant leads
 * to an editor filled with the gift, a refusal to a toast and no editor. shareTo walks from the
 * detail screen to the sheet, GatewayPage answers the web page, and the editor is then looked for
 * on top of the navigation stack. Grants are process-wide state, so they are cleared around each
 * test, while the last test keeps its grant for a second share.
 */
#include "GiftScreenTest.h"

#include "Controller/Gift/GiftDetailViewController.h"
#include "Model/Gift/Gift.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/ToastView.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Config.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareFlow.h"
#include "shell/ShareViewController.h"
#include "tests/support/GatewayPage.h"
#include "tests/support/NeedsDisplay.h"

#include <gmock/gmock.h>

namespace {

// Sharing a gift from its detail screen's pop-up menu to the platforms
// whose posts it edits.
class GiftShareTest : public GiftScreenTest {
protected:
    // The keychain and the share service outlive a test's sandbox: start
    // and end without a grant.
    static void forgetGrants()
    {
        Config::removeSinaWeiboCrendental();
        ShareService::shared().reset();
    }

    void SetUp() override
    {
        forgetGrants();
        GiftScreenTest::SetUp();
        // The authorisation page is a web page.
        SKIP_WITHOUT_DISPLAY();
    }

    void TearDown() override
    {
        // The reverse of SetUp: grants are forgotten last, so one stored during the test does not
        // reach the next.
        GiftScreenTest::TearDown();
        forgetGrants();
    }

    // Opens the gift, chooses "   分享   " from the menu and the platform of
    // `tag` on the sheet.
    void shareTo(long tag)
    {
        // The answer is in place before the screen asks for the gift. The gift began 100 seconds
        // ago and ends in a day, so it is running; iosUrl is the address that the editor's text
        // must carry later.
        answerDetailWith(giftJson(70070, now() - 100, now() + 86400, R"(, "iosUrl": "http://m.orvik.example/gift/70070.html")"));
        auto detail = std::make_shared<GiftDetailViewController>();
        detail->setGiftId(70070);
        push(detail);
        EXPECT_TRUE(waitForPage([&] { return detail->gift() && !detail->detailTableView()->isHidden(); }));
        layOut();

        EXPECT_TRUE(driver.tap(moreButton(*detail)));
        layOut();
        EXPECT_TRUE(driver.tap(menuButton("   分享   ")));
        layOut();
        auto sheet = driver.find<ShareActinSheetView>();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(driver.tap(sheet->buttonWithTag(tag)));
        layOut();
    }

    // Takes the first right bar item with a custom view and skips the others; null if there is
    // none.
    static std::shared_ptr<UIView> moreButton(GiftDetailViewController& detail)
    {
        for (const auto& item : detail.navigationItem()->rightBarButtonItems())
            if (item->customView())
                return item->customView();
        return nullptr;
    }

    // Compares whole titles, so the spaces around the menu's word are part of the match.
    std::shared_ptr<UIButton> menuButton(const std::string& title)
    {
        for (const auto& button : driver.findAll<UIButton>())
            if (button->titleForState(UIControlStateNormal) == title)
                return button;
        return nullptr;
    }

    // Null once no page is presented, which lets a test wait for the page to close.
    std::shared_ptr<PlatformAuthorization> authorizationPage() { return GatewayPage::presentedOver(navigation()); }

    // Null both for an empty stack and for another screen on top, so it serves to wait for the
    // editor and to show that none opened.
    std::shared_ptr<ShareViewController> editor()
    {
        auto* top = topScreen();
        return top ? std::dynamic_pointer_cast<ShareViewController>(top->sharedController()) : nullptr;
    }
};

} // namespace

TEST_F(GiftShareTest, SinaIsAuthorisedThroughTheGatewayThenEditsTheGift)
{
    shareTo(ShareActinSheetView::Sina);
    auto page = authorizationPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(GatewayPage::answer(*page, "allow"));

    ASSERT_TRUE(runUntil([&] { return editor() != nullptr; }, GatewayPage::kTimeout));
    // The same number goes to the gateway as the platform, checked at the end.
    EXPECT_EQ(editor()->shareTypeAu(), 1);
    EXPECT_EQ(editor()->type(), ShareActinSheetView::Gift);
    // The game's name is followed directly by the gift's name, with no separator.
    EXPECT_THAT(editor()->descriptions(), testing::HasSubstr("测试游戏测试礼包"));
    EXPECT_THAT(editor()->descriptions(), testing::HasSubstr("wap/share/gift/70070?"));
    // The gift's iosUrl comes back without its scheme and with each slash written as %2F.
    EXPECT_THAT(editor()->descriptions(), testing::HasSubstr("u=m.orvik.example%2Fgift%2F70070.html"));
    std::string token = "gw-token-5d1c";
    // The credential is the token's plain bytes, so it is compared with the string's own range.
    EXPECT_EQ(Config::sinaWeiboCredentialData(), Bytes(token.begin(), token.end()));
    auto asked = requestsTo("/share/oauth2/authorize");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("platform"), "1");
}

TEST_F(GiftShareTest, ARefusedAuthorisationToastsAndOpensNoEditor)
{
    shareTo(ShareActinSheetView::Sina);
    auto page = authorizationPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(GatewayPage::answer(*page, "deny"));

    // The toast is read only after the page has closed, since the refusal takes effect over
    // several turns of the run loop.
    ASSERT_TRUE(runUntil([&] { return authorizationPage() == nullptr; }, GatewayPage::kTimeout));
    layOut();
    EXPECT_EQ(ToastView::sharedInstance().hud()->message(), ShareFlow::kAuthorizeFailed);
    EXPECT_EQ(editor(), nullptr);
    // A refusal must leave no credential at all, not an empty one.
    EXPECT_FALSE(Config::sinaWeiboCredentialData().has_value());
}

// QQ Zone takes the gift's own road, as the Weibos do: the authorisation,
// then the editor; the sheet sends nothing itself (QQ is not installed).
TEST_F(GiftShareTest, QQZoneIsAuthorisedThroughTheGatewayThenEditsTheGift)
{
    shareTo(ShareActinSheetView::QQSpace);
    auto page = authorizationPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(GatewayPage::answer(*page, "allow"));

    ASSERT_TRUE(runUntil([&] { return editor() != nullptr; }, GatewayPage::kTimeout));
    EXPECT_EQ(editor()->shareTypeAu(), 6);
    EXPECT_EQ(editor()->type(), ShareActinSheetView::Gift);
    EXPECT_THAT(editor()->descriptions(), testing::HasSubstr("u=m.orvik.example%2Fgift%2F70070.html"));
    // This grant is looked up in the share service, while the Sina test reads its credential from
    // Config.
    EXPECT_TRUE(ShareService::shared().hasAuthorized(ShareType::QQSpace));
    auto asked = requestsTo("/share/oauth2/authorize");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("platform"), "6");

    // Authorised, the next share opens the editor at once.
    navigation().popViewControllerAnimated(false);
    layOut();
    shareTo(ShareActinSheetView::QQSpace);
    // Checked without runUntil: no page comes between the sheet and the editor this time.
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->shareTypeAu(), 6);
    // The log still holds the first share's request, so a count of 1 means the second added none.
    EXPECT_EQ(requestsTo("/share/oauth2/authorize").size(), 1u);
}
