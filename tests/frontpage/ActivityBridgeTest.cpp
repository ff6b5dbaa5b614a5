#include "tests/frontpage/FrontPageTestSupport.h"

#include "Controller/FrontPage/ActivityLoginState.h"
#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/FrontPage/JYViewController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/web/UIWebView.h"
#include "platform/net/NSURLRequest.h"
#include "platform/foundation/URL.h"

class ActivityBridgeTest : public FrontPageRequestTest {
protected:
    void TearDown() override
    {
        ActivityLoginState::shared() = ActivityLoginState {};
        FrontPageRequestTest::TearDown();
    }

    static void logIn()
    {
        ActivityLoginState& login = ActivityLoginState::shared();
        login.checkUserIsLogin = [] { return true; };
        login.currentTokenDictionary = [] {
            return Dictionary { { "ppinforvik", "i1" }, { "ppmdigorvik", "m2" }, { "pprdigorvik", "r3" } };
        };
        login.masterNick = [] { return std::string("小明"); };
        login.money = [] { return 120; };
    }

    static std::optional<std::string> answer(const std::string& address, const std::string& host = "act.orvik.example")
    {
        auto command = ActivityViewController::commandInAddress(address);
        if (!command)
            return std::string("no command");
        return ActivityViewController::answerForCommand(command->name, command->parameters, host);
    }
};

TEST_F(ActivityBridgeTest, CommandsAreFoundAnywhereAndAnsweredThroughTheirCallback)
{
    std::string channel = Config::appChannelID().value_or("");
    ASSERT_FALSE(channel.empty());
    struct Case {
        const char* address;
        std::optional<std::string> script;
    };
    const Case cases[] = {
        { "http://x.example/a/apporvik.activity.webGetChannal?callback=onChannel", "onChannel('" + channel + "')" },
        { "weird:apporvik.activity.webGetChannal%3Fcallback%3DonChannel", "onChannel('" + channel + "')" },
        { "http://x/apporvik.activity.webGetPassportToken?x=1&callback=a&callback=b", "b()" },
        { "http://x/apporvik.activity.webGetChannal?x=1", std::nullopt },
        { "http://x/apporvik.activity.webGetAppToken?callback=t", "t()" },
        { "http://x/plain/page.html", "no command" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer(c.address), c.script) << c.address;
}

TEST_F(ActivityBridgeTest, TokensGoOnlyToPortalPagesOfALoggedInUser)
{
    logIn();
    Config::setCurrentUid("uid-42");
    const std::string passport = "http://x/apporvik.activity.webGetPassportToken?callback=cb";
    auto tokens = answer(passport);
    ASSERT_TRUE(tokens);
    EXPECT_EQ(*tokens, "cb('ppinforvik＝i1&ppmdigorvik＝m2&pprdigorvik＝r3')");
    EXPECT_EQ(answer(passport, "evil.example"), "cb()");
    EXPECT_EQ(answer(passport, "orvik.example.evil.example"), "cb()");
    EXPECT_EQ(answer("http://x/apporvik.activity.webGetAppToken?callback=cb"), "cb('uid-42')");
    EXPECT_EQ(answer("http://x/apporvik.activity.webGetAppToken?callback=cb", ""), "cb()");
}

TEST_F(ActivityBridgeTest, LoginParametersFollowTheLoginStateWhenThePageAsks)
{
    std::string channel = Config::appChannelID().value_or("");
    struct Case {
        const char* address;
        int flag;
    };
    const Case flags[] = { { "http://a.orvik.example/p?np=1&id=3", 1 }, { "http://a/p?id=3", 0 }, { "http://a/p?np=0", 0 }, { "http://a/p?np=2x&np=7", 7 } };
    for (const auto& c : flags)
        EXPECT_EQ(ActivityViewController::loginParameterFlag(c.address), c.flag) << c.address;

    auto screen = std::make_shared<ActivityViewController>();
    screen->setActivityURL("http://a.orvik.example/p?np=1&id=3");
    screen->view();
    EXPECT_EQ(screen->requestAddress(), "http://a.orvik.example/p?np=1&id=3&login=0&channal=" + channel);
    logIn();
    EXPECT_EQ(screen->requestAddress(), "http://a.orvik.example/p?np=1&id=3&login=1&username=小明&consume=120&channal=" + channel);

    auto plain = std::make_shared<ActivityViewController>();
    plain->setActivityURL(" http://a.orvik.example/p a ge ");
    EXPECT_EQ(plain->requestAddress(), "http://a.orvik.example/page");
    auto empty = std::make_shared<ActivityViewController>();
    EXPECT_EQ(empty->requestAddress(), ServiceSettings::shared().serviceAddress("activityPage"));
}

TEST_F(ActivityBridgeTest, TradeAddressCarriesTokensOnlyToPortalHosts)
{
    auto trade = std::make_shared<JYViewController>();
    trade->setActivityURL(std::string("http://jy.orvik.example/m/index.html?from=app"));
    EXPECT_EQ(trade->requestAddress(), "http://jy.orvik.example/m/index.html?from=app?logout=1");
    logIn();
    EXPECT_EQ(trade->requestAddress(), "http://jy.orvik.example/m/index.html?from=app?ppinf=i1&ppmdig=m2&pprdig=r3");
    trade->setActivityURL(std::string("http://other.example/ j y"));
    EXPECT_EQ(trade->requestAddress(), "http://other.example/jy?logout=1");
    trade->setActivityURL(std::nullopt);
    EXPECT_EQ(trade->requestAddress(), ServiceSettings::shared().serviceAddress("activityPage"));
}

TEST_F(ActivityBridgeTest, PageCommandIsCancelledAndAnsweredInThePage)
{
    addRoute(R"({"name": "act.bridge", "path": "/web/act/bridge.html", "contentType": "text/html; charset=utf-8",
        "body": "<html><body><script>function onChannel(c) { window.gotChannel = c; } setTimeout(function () { location.href = 'http://x.example/apporvik.activity.webGetChannal?callback=onChannel'; }, 10);</script></body></html>"})");
    UIScreen::mainScreen().reset();
    auto window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();
    auto screen = std::make_shared<ActivityViewController>();
    screen->setActivityURL(url("/web/act/bridge.html"));
    auto navigation = std::make_shared<UINavigationController>(screen);
    window->setRootViewController(navigation);
    std::string channel = Config::appChannelID().value_or("");
    // The page runs in the web engine's own process, which starts slowly on a busy machine.
    EXPECT_TRUE(runUntil([&] { return screen->activityWebView()->stringByEvaluatingJavaScriptFromString("window.gotChannel || ''") == channel; }, 60));
    // The command never replaced the page.
    EXPECT_EQ(screen->activityWebView()->request().URL().path(), "/web/act/bridge.html");
    EXPECT_TRUE(requestsTo("/apporvik.activity.webGetChannal").empty());
    UIWindow::hideAllWindows();
    RunLoop::main().runUntilIdle();
}
