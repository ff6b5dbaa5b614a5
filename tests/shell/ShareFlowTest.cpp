/*
 * Follows a share from the sheet of a detail screen to the Weibo editor. A tap on a platform
 * either opens the editor at once, when a credential is stored, or first presents the gateway's
 * authorisation page; a granted page leads to a code, a token exchange and then the editor, and a
 * refused one to a toast. Grants persist beyond a single test, so SetUp clears them. Tests that
 * load the page need a display and wait with the longer page timeout.
 */
#include "AppLaunchTest.h"
#include "ShareTestItem.h"

#include "UIHelper/ToastView.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "shell/BaseUIViewController.h"
#include "shell/Config.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareFlow.h"
#include "shell/ShareViewController.h"
#include "tests/support/GatewayPage.h"

#include <gmock/gmock.h>

// A detail screen's share button in the launched app: the sheet, the
// platform-account authorisation page of the stand-in's share gateway under
// the web engine, and the Weibo editor.
class ShareFlowTest : public AppLaunchTest {
protected:
    static constexpr double kPageTimeout = GatewayPage::kTimeout;

    void SetUp() override
    {
        AppLaunchTest::SetUp();
        addRoute(R"({"name": "test.noProperties", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "status": 500})");
        // The keychain outlives a test's sandbox: start without Weibo grants.
        Config::removeSinaWeiboCrendental();
        Config::removeTencentCrendential();
        launchToTabBar();
        // A plain controller is enough for the detail screen, since the sheet is shown on it
        // directly. It is pushed after the launch, when the navigation controller exists.
        screen = std::make_shared<BaseUIViewController>();
        app->navigationConroller()->pushViewController_animated(screen, false);
        driver.runUntilIdle();
    }

    std::shared_ptr<ShareTestItem> group()
    {
        auto item = std::make_shared<ShareTestItem>();
        item->title = "猫";
        item->bigUrl = url("/pictures/cat.png");
        return item;
    }

    // Opens a new sheet each time and returns after the tap was handled. An editor that needs no
    // authorisation is therefore already on top, while the web page still has to load.
    void tapPlatform(long tag)
    {
        auto sheet = ShareFlow::showSheet(*screen, { group(), ShareActinSheetView::Picture, "http://www.orvik.example/wap3/p/7.html" });
        driver.runUntilIdle();
        ASSERT_TRUE(driver.tap(sheet->buttonWithTag(tag)));
        driver.runUntilIdle();
    }

    std::shared_ptr<PlatformAuthorization> authorizationPage() const { return GatewayPage::presentedOver(*app->navigationConroller()); }

    // Runs `script` in the gateway's page once it has loaded.
    void runOnPage(const std::string& script)
    {
        auto page = authorizationPage();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test runs
        // on to its own checks.
        ASSERT_TRUE(page);
        ASSERT_TRUE(GatewayPage::runScript(*page, script));
    }

    // Follows the page's consent or refusal link.
    void answerOnPage(const std::string& link)
    {
        auto page = authorizationPage();
        ASSERT_TRUE(page);
        ASSERT_TRUE(GatewayPage::answer(*page, link));
    }

    std::shared_ptr<ShareViewController> editor() const
    {
        auto* top = app->navigationConroller()->topViewController();
        // The navigation controller hands out a raw pointer, so the shared owner is fetched before
        // the cast. The result is null while another kind of screen is on top.
        return top ? std::dynamic_pointer_cast<ShareViewController>(top->sharedController()) : nullptr;
    }

    static std::string toast() { return ToastView::sharedInstance().hud()->message(); }

    std::shared_ptr<BaseUIViewController> screen;
};

TEST_F(ShareFlowTest, TencentWeiboWithoutCredentialIsAuthorisedThenEdited)
{
    SKIP_WITHOUT_DISPLAY();
    // Guards the premise: with a credential present the page would not open and the rest would
    // test something else.
    ASSERT_FALSE(ShareService::shared().hasAuthorized(ShareType::TencentWeibo));
    tapPlatform(ShareActinSheetView::Tencent);
    answerOnPage("allow");

    // The editor appears only after the page has answered and the token exchange has ended, hence
    // the page timeout.
    ASSERT_TRUE(runUntil([&] { return editor() != nullptr; }, kPageTimeout));
    EXPECT_EQ(editor()->shareTypeAu(), 2);
    EXPECT_EQ(editor()->type(), ShareActinSheetView::Picture);
    EXPECT_EQ(authorizationPage(), nullptr);

    std::string token = "gw-token-5d1c";
    // The credential is kept as the raw bytes of the token, so the string is compared byte by
    // byte.
    EXPECT_EQ(Config::tencentWeiboCredentialData(), Bytes(token.begin(), token.end()));
    auto exchange = requestsTo("/share/oauth2/access_token");
    ASSERT_EQ(exchange.size(), 1u);
    // The code from the redirect is what gets exchanged. Neither this request nor the authorise
    // query may contain the word "secret".
    EXPECT_THAT(exchange[0].bodyText(), testing::HasSubstr("code=oauth-grant-5d1c"));
    EXPECT_THAT(exchange[0].bodyText(), testing::Not(testing::HasSubstr("secret")));
    auto asked = requestsTo("/share/oauth2/authorize");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("platform"), "2");
    EXPECT_THAT(asked[0].query, testing::Not(testing::HasSubstr("secret")));
    // A state of 32 characters goes out with the request; the redirect has to bring the same one
    // back.
    EXPECT_EQ(asked[0].queryValue("state").size(), 32u);
}

TEST_F(ShareFlowTest, ARefusalShowsTheFailureAndKeepsNothing)
{
    SKIP_WITHOUT_DISPLAY();
    tapPlatform(ShareActinSheetView::Sina);
    answerOnPage("deny");

    // Page and toast are awaited together, because either can change before the other.
    ASSERT_TRUE(runUntil([&] { return authorizationPage() == nullptr && toast() == ShareFlow::kAuthorizeFailed; }, kPageTimeout));
    EXPECT_EQ(editor(), nullptr);
    // Nothing may be left in the service or in Config, as a stored credential would skip the page
    // at the next share.
    EXPECT_FALSE(ShareService::shared().hasAuthorized(ShareType::SinaWeibo));
    EXPECT_FALSE(Config::sinaWeiboCredentialData().has_value());
    EXPECT_TRUE(requestsTo("/share/oauth2/access_token").empty());
}

TEST_F(ShareFlowTest, ARedirectCarryingAnotherStateIsRefused)
{
    SKIP_WITHOUT_DISPLAY();
    tapPlatform(ShareActinSheetView::Tencent);
    // The address is the right one and a code is present; only the state differs from the one sent
    // out. So the state alone causes the refusal, and no exchange is started.
    runOnPage("location.href = 'http://www.orvik.example/?code=stolen&state=0000'");

    ASSERT_TRUE(runUntil([&] { return authorizationPage() == nullptr && toast() == ShareFlow::kAuthorizeFailed; }, kPageTimeout));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(requestsTo("/share/oauth2/access_token").empty());
}

TEST_F(ShareFlowTest, AnAuthorisedPlatformOpensTheEditorAtOnce)
{
    // With the credential in place no page is loaded, which is why this test needs no display and
    // can look for the editor without waiting.
    ShareService::shared().setCredential(ShareType::SinaWeibo, Bytes { 't', 'o', 'k' });
    tapPlatform(ShareActinSheetView::Sina);

    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->shareTypeAu(), 1);
    EXPECT_EQ(authorizationPage(), nullptr);
    EXPECT_TRUE(requestsTo("/share/oauth2/authorize").empty());
}

TEST_F(ShareFlowTest, OnlyTheRegisteredRedirectAddressIsCaught)
{
    SKIP_WITHOUT_DISPLAY();
    tapPlatform(ShareActinSheetView::Tencent);
    auto page = authorizationPage();
    ASSERT_TRUE(page);
    std::string state;
    // Takes the state this page really sent. With a matching state and code in every try, only the
    // address decides whether the redirect is caught.
    for (const auto& [name, value] : URL(page->authorizeAddress()).queryItems()) {
        if (name == "state")
            state = value;
    }
    ASSERT_EQ(state.size(), 32u);
    auto caught = [&](const std::string& address) {
        auto request = NSURLRequest::requestWithURL(URL(address + "?code=oauth-grant-5d1c&state=" + state));
        // The delegate answers false for a load it takes over itself, so the result is negated:
        // true means the redirect was caught.
        return !page->webView_shouldStartLoadWithRequest_navigationType(*page->webView(), request, UIWebViewNavigationType::LinkClicked);
    };
    // In turn these differ in scheme, port, host ending, host with the name moved into the path,
    // path, and host behind a user name.
    for (const char* lookalike : { "https://www.orvik.example/", "http://www.orvik.example:8080/", "http://www.orvik.example.evil/",
             "http://evil.example/www.orvik.example/", "http://www.orvik.example/other", "http://user@evil.example/" })
        EXPECT_FALSE(caught(lookalike)) << lookalike;
    // Host names ignore case, so this is the registered address. Catching it also starts the real
    // exchange, which the lines below wait for.
    EXPECT_TRUE(caught("http://WWW.orvik.example/"));

    ASSERT_TRUE(runUntil([&] { return editor() != nullptr; }, kPageTimeout));
    // One exchange after seven addresses: the six that were not caught started none.
    EXPECT_EQ(requestsTo("/share/oauth2/access_token").size(), 1u);
}

TEST_F(ShareFlowTest, AListenerHearsAWeiboShareStartAndEndWithoutAPostOpen)
{
    SKIP_WITHOUT_DISPLAY();
    int started = 0;
    int ended = 0;
    // The callbacks refer to the two counters above, so the shares have to finish within this
    // test.
    ShareFlow::Listener listener { [&] { ++started; }, [&] { ++ended; } };
    auto share = [&](long tag) {
        auto sheet = ShareFlow::showSheet(*screen, { group(), ShareActinSheetView::Picture, "http://www.orvik.example/wap3/p/7.html" }, listener);
        driver.runUntilIdle();
        ASSERT_TRUE(driver.tap(sheet->buttonWithTag(tag)));
        driver.runUntilIdle();
    };

    // A refused authorisation ends the share.
    share(ShareActinSheetView::Sina);
    // The start is already reported while the page is open, before the user has answered.
    EXPECT_EQ(started, 1);
    answerOnPage("deny");
    ASSERT_TRUE(runUntil([&] { return ended == 1; }, kPageTimeout));
    EXPECT_EQ(editor(), nullptr);

    // The editor is open: the share lasts until it closes.
    ShareService::shared().setCredential(ShareType::SinaWeibo, Bytes { 't', 'o', 'k' });
    share(ShareActinSheetView::Sina);
    ASSERT_TRUE(editor());
    // The second share has begun and only the first has ended, so an open editor counts as a
    // running share.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ended, 1);
    // Going back asks for confirmation first; the share ends only once "是" is tapped and the
    // editor closes, without anything being posted.
    editor()->backTo();
    driver.runUntilIdle();
    auto yes = driver.findByText("是");
    ASSERT_TRUE(yes);
    ASSERT_TRUE(driver.tap(yes));
    driver.runUntilIdle();
    EXPECT_EQ(ended, 2);
}
