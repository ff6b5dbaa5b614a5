/*
 * Pins down what the activity and trade screens tell a web page about the user, and which pages
 * may hear it. The early tests call the controllers directly: an address is parsed into a command,
 * and the command, its parameters and the page's URL give the script to run, or the screen is
 * asked for the address it would request. The later ones load pages in a real web view and skip
 * without a display. Login is simulated through callbacks in the shared ActivityLoginState, which
 * lives across tests and is therefore reset after each one.
 */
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
#include "tests/support/NeedsDisplay.h"

class ActivityBridgeTest : public FrontPageRequestTest {
protected:
    // The login state is shared by the whole process, so callbacks left in place would make the
    // next test start logged in. It is put back to its defaults before the base fixture tears
    // down.
    void TearDown() override
    {
        ActivityLoginState::shared() = ActivityLoginState {};
        FrontPageRequestTest::TearDown();
    }

    // Installs callbacks, not values, so a test can replace one of them afterwards and the next
    // question to a screen gets the new answer.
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

    // Runs the two steps of the bridge without a web view: find the command in the address, then
    // work out the reply for the given page. An address with no command gives the text "no
    // command", which keeps it apart from nullopt, the result for a command that calls nothing
    // back. The default page is an https portal page, so a test about tokens has to pass another
    // one to see a refusal.
    static std::optional<std::string> answer(const std::string& address, const std::string& page = "https://act.orvik.example/p.html")
    {
        auto command = ActivityViewController::commandInAddress(address);
        if (!command)
            return std::string("no command");
        return ActivityViewController::answerForCommand(command->name, command->parameters, URL(page));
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
    // The second row shows that an escaped "?" and "=" are decoded before the parameters are read.
    // Of two callbacks the last wins, so a and b give b(). Without a callback there is no script
    // at all. Nobody is logged in here, so the token commands still call back, but with no
    // argument.
    const Case cases[] = {
        { "http://x.example/a/apporvik.activity.webGetChannal?callback=onChannel", "onChannel(\"" + channel + "\")" },
        { "weird:apporvik.activity.webGetChannal%3Fcallback%3DonChannel", "onChannel(\"" + channel + "\")" },
        { "http://x/apporvik.activity.webGetPassportToken?x=1&callback=a&callback=b", "b()" },
        { "http://x/apporvik.activity.webGetChannal?x=1", std::nullopt },
        { "http://x/apporvik.activity.webGetAppToken?callback=t", "t()" },
        { "http://x/plain/page.html", "no command" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer(c.address), c.script) << c.address;
}

TEST_F(ActivityBridgeTest, OnlyAPlainFunctionNameIsCalledBack)
{
    struct Case {
        const char* callback;
        bool called;
    };
    // Letters, digits, "$", "_" and dots pass, but not a digit in front. Escapes are decoded
    // before the check: "cb%28%29" is judged as "cb()" and refused. A refusal means no script, so
    // an empty name counts as none.
    const Case cases[] = {
        { "onChannel", true }, { "$app.bridge_1.done", true }, { "_cb", true },
        { "1cb", false }, { "alert(1);cb", false }, { "cb%28%29", false }, { "a-b", false }, { "cb%27", false }, { "", false },
    };
    for (const auto& c : cases) {
        auto script = answer(std::string("http://x/apporvik.activity.webGetChannal?callback=") + c.callback);
        EXPECT_EQ(script.has_value(), c.called) << c.callback;
    }
}

TEST_F(ActivityBridgeTest, TokensGoOnlyToPortalPagesOfALoggedInUser)
{
    logIn();
    // The quotes, the bracket and the semicolon would end the string and start new script if the
    // answer did not escape the double quote.
    Config::setCurrentUid("uid-42\"');x('");
    const std::string passport = "http://x/apporvik.activity.webGetPassportToken?callback=cb";
    const std::string app = "http://x/apporvik.activity.webGetAppToken?callback=cb";
    // The pairs are joined by an ordinary "&", but name and value are separated by the full-width
    // "＝", so an ASCII "=" here would not match.
    EXPECT_EQ(answer(passport), "cb(\"ppinforvik＝i1&ppmdigorvik＝m2&pprdigorvik＝r3\")");
    // The value stays one string literal whatever it holds.
    EXPECT_EQ(answer(app), "cb(\"uid-42\\\"');x('\")");
    struct Case {
        const char* page;
        bool tokens;
    };
    // A page gets tokens when it is https and its host is the portal domain or ends in a dot and
    // that domain. That is why "orvik.example.evil.example" fails although it begins with the
    // right name. An empty page address is refused as well.
    const Case pages[] = {
        { "https://act.orvik.example/p.html", true },
        { "https://orvik.example/", true },
        { "http://act.orvik.example/p.html", false },
        { "https://evil.example/p.html", false },
        { "https://orvik.example.evil.example/", false },
        { "ftp://act.orvik.example/", false },
        { "", false },
    };
    for (const auto& c : pages) {
        // A refused page still has its callback run, with no argument, so "cb()" is the sign of
        // refusal.
        EXPECT_EQ(answer(passport, c.page) != "cb()", c.tokens) << c.page;
        EXPECT_EQ(answer(app, c.page) != "cb()", c.tokens) << c.page;
    }
    // The stand-in portal on this machine counts as a portal page; its
    // neighbours on other ports do not.
    URL portal(ServiceSettings::shared().portal());
    // The port is dereferenced below, so a portal address without one has to stop the test here.
    ASSERT_TRUE(portal.port());
    EXPECT_NE(answer(passport, url("/web/act/p.html")), "cb()");
    EXPECT_EQ(answer(passport, "http://127.0.0.1:" + std::to_string(*portal.port() + 1) + "/p.html"), "cb()");
}

TEST_F(ActivityBridgeTest, LoginParametersFollowTheLoginStateWhenThePageAsks)
{
    std::string channel = Config::appChannelID().value_or("");
    struct Case {
        const char* address;
        int flag;
    };
    // A missing np counts as 0. When np is repeated the last one decides, so "np=2x&np=7" gives 7.
    const Case flags[] = { { "http://a.orvik.example/p?np=1&id=3", 1 }, { "http://a/p?id=3", 0 }, { "http://a/p?np=0", 0 }, { "http://a/p?np=2x&np=7", 7 } };
    for (const auto& c : flags)
        EXPECT_EQ(ActivityViewController::loginParameterFlag(c.address), c.flag) << c.address;

    auto screen = std::make_shared<ActivityViewController>();
    screen->setActivityURL("http://a.orvik.example/p?np=1&id=3");
    screen->view();
    EXPECT_EQ(screen->requestAddress(), "http://a.orvik.example/p?np=1&id=3&login=0&channal=" + channel);
    logIn();
    // Who the user is goes only to a portal page, encoded.
    EXPECT_EQ(screen->requestAddress(), "http://a.orvik.example/p?np=1&id=3&login=1&channal=" + channel);
    screen->setActivityURL("https://a.orvik.example/p?np=1&id=3");
    // The username is the UTF-8 percent-encoding of the nick set in logIn(), and consume is the
    // 120 from its money callback. Both appear only now that the address is https.
    EXPECT_EQ(screen->requestAddress(), "https://a.orvik.example/p?np=1&id=3&login=1&username=%E5%B0%8F%E6%98%8E&consume=120&channal=" + channel);
    screen->setActivityURL("https://evil.example/p?np=1");
    // A foreign page still learns the login flag and the channel, but neither the name nor the
    // amount.
    EXPECT_EQ(screen->requestAddress(), "https://evil.example/p?np=1&login=1&channal=" + channel);

    auto plain = std::make_shared<ActivityViewController>();
    plain->setActivityURL(" http://a.orvik.example/p a ge ");
    // Spaces are removed inside the address as well as around it, and without np nothing is
    // appended.
    EXPECT_EQ(plain->requestAddress(), "http://a.orvik.example/page");
    auto empty = std::make_shared<ActivityViewController>();
    // A screen that was given no address falls back to the configured activity page.
    EXPECT_EQ(empty->requestAddress(), ServiceSettings::shared().serviceAddress("activityPage"));
}

TEST_F(ActivityBridgeTest, TradeAddressCarriesTokensOnlyToPortalHosts)
{
    auto trade = std::make_shared<JYViewController>();
    trade->setActivityURL(std::string("https://jy.orvik.example/m/index.html?from=app"));
    EXPECT_EQ(trade->requestAddress(), "https://jy.orvik.example/m/index.html?from=app?logout=1");
    logIn();
    // Replaces the tokens from logIn() with one that holds a space, "&" and "=". Encoded as
    // "i%201%26x%3D2" it stays a single value and cannot add a parameter x of its own.
    ActivityLoginState::shared().currentTokenDictionary = [] {
        return Dictionary { { "ppinforvik", "i 1&x=2" }, { "ppmdigorvik", "m2" }, { "pprdigorvik", "r3" } };
    };
    EXPECT_EQ(trade->requestAddress(), "https://jy.orvik.example/m/index.html?from=app?ppinf=i%201%26x%3D2&ppmdig=m2&pprdig=r3");
    struct Case {
        const char* address;
        const char* loaded;
    };
    // The user is still logged in, yet each of these gets logout=1 in place of the tokens: plain
    // http, a foreign host, a portal name that is only the user part of the address, and a scheme
    // that is not https. The spaces are gone from the result, so the host has to be judged on the
    // address as it will be loaded.
    const Case others[] = {
        { "http://jy.orvik.example/m/", "http://jy.orvik.example/m/?logout=1" },
        { "http://other.example/ j y", "http://other.example/jy?logout=1" },
        // Without its spaces this is a user name in front of another host.
        { "https://jy.orvik.example @evil.example/", "https://jy.orvik.example@evil.example/?logout=1" },
        { "http://portal.host @evil/", "http://portal.host@evil/?logout=1" },
        { "javascript://jy.orvik.example/%0aalert(1)", "javascript://jy.orvik.example/%0aalert(1)?logout=1" },
    };
    for (const auto& c : others) {
        trade->setActivityURL(std::string(c.address));
        EXPECT_EQ(trade->requestAddress(), c.loaded) << c.address;
    }
    trade->setActivityURL(std::nullopt);
    EXPECT_EQ(trade->requestAddress(), ServiceSettings::shared().serviceAddress("activityPage"));
}

TEST_F(ActivityBridgeTest, PageCommandIsCancelledAndAnsweredInThePage)
{
    // The page is a web page.
    SKIP_WITHOUT_DISPLAY();
    // The page sends itself to a command address after 10 ms, and its onChannel keeps the argument
    // in a global that the test can read from outside.
    addRoute(R"({"name": "act.bridge", "path": "/web/act/bridge.html", "contentType": "text/html; charset=utf-8",
        "body": "<html><body><script>function onChannel(c) { window.gotChannel = c; } setTimeout(function () { location.href = 'http://x.example/apporvik.activity.webGetChannal?callback=onChannel'; }, 10);</script></body></html>"})");
    UIScreen::mainScreen().reset();
    auto window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();
    auto screen = std::make_shared<ActivityViewController>();
    screen->setActivityURL(url("/web/act/bridge.html"));
    auto navigation = std::make_shared<UINavigationController>(screen);
    window->setRootViewController(navigation);
    // Until the callback has run the global is undefined, and "|| ''" turns that into an empty
    // string, so the loop keeps waiting.
    std::string channel = Config::appChannelID().value_or("");
    // The page runs in the web engine's own process, which starts slowly on a busy machine.
    EXPECT_TRUE(runUntil([&] { return screen->activityWebView()->stringByEvaluatingJavaScriptFromString("window.gotChannel || ''") == channel; }, 60));
    // The command never replaced the page.
    EXPECT_EQ(screen->activityWebView()->request().URL().path(), "/web/act/bridge.html");
    EXPECT_TRUE(requestsTo("/apporvik.activity.webGetChannal").empty());
    UIWindow::hideAllWindows();
    RunLoop::main().runUntilIdle();
}

TEST_F(ActivityBridgeTest, OnlyThePortalPageItselfIsAnsweredWithTokensNotAFrameInIt)
{
    // The page is a web page.
    SKIP_WITHOUT_DISPLAY();
    // With a user logged in, an answer of "none" below can only come from where the command was
    // sent, not from missing tokens.
    logIn();
    URL portal(ServiceSettings::shared().portal());
    ASSERT_TRUE(portal.port());
    // The same stand-in under another name is another site: the frame's origin and the page's http twin.
    std::string elsewhere = "http://localhost:" + std::to_string(*portal.port());
    // The address is relative, so the command carries the frame's own origin.
    addRoute(R"({"name": "act.frame", "path": "/web/act/frame.html", "contentType": "text/html; charset=utf-8",
        "body": "<html><body><script>location.href = 'apporvik.activity.webGetPassportToken?callback=fromFrame';</script></body></html>"})");
    // Both callbacks are defined in the outer page, because a command from the frame is answered
    // there too. answer() turns a missing argument into "none", which lets the test tell a refusal
    // from a callback that has not run yet.
    addRoute(R"({"name": "act.framed", "path": "/web/act/framed.html", "contentType": "text/html; charset=utf-8",
        "body": "<html><body><script>function answer(t) { return t === undefined ? 'none' : t; } function fromFrame(t) { window.frameAnswer = answer(t); } function fromPage(t) { window.pageAnswer = answer(t); }</script><iframe src=')"
        + elsewhere + R"(/web/act/frame.html'></iframe><script>setTimeout(function () { location.href = 'apporvik.activity.webGetPassportToken?callback=fromPage'; }, 10);</script></body></html>"})");
    UIScreen::mainScreen().reset();
    auto window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();
    struct Case {
        std::string page;
        const char* pageAnswer;
    };
    // The same page is loaded twice. Under the portal's own address it gets the tokens; under
    // localhost, with the same port, it does not.
    const Case cases[] = {
        { url("/web/act/framed.html"), "ppinforvik＝i1&ppmdigorvik＝m2&pprdigorvik＝r3" },
        { elsewhere + "/web/act/framed.html", "none" },
    };
    for (const auto& c : cases) {
        auto screen = std::make_shared<ActivityViewController>();
        screen->setActivityURL(c.page);
        window->setRootViewController(std::make_shared<UINavigationController>(screen));
        auto read = [&](const char* name) {
            return screen->activityWebView()->stringByEvaluatingJavaScriptFromString(std::string("window.") + name + " || ''");
        };
        // The page runs in the web engine's own process, which starts slowly on a busy machine.
        ASSERT_TRUE(runUntil([&] { return !read("pageAnswer").empty() && !read("frameAnswer").empty(); }, 60)) << c.page;
        EXPECT_EQ(read("pageAnswer"), c.pageAnswer) << c.page;
        // The frame is refused in both rounds, even in the first, where the page around it is
        // given the tokens.
        EXPECT_EQ(read("frameAnswer"), "none") << c.page;
    }
    UIWindow::hideAllWindows();
    RunLoop::main().runUntilIdle();
}

TEST_F(ActivityBridgeTest, AScreenWhoseOwnAddressIsAStoreLinkOpensTheStoreAndGoes)
{
    // The address goes through the web view's navigation filter.
    SKIP_WITHOUT_DISPLAY();
    UIScreen::mainScreen().reset();
    auto window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();
    // A plain screen lies underneath, so that the activity screen has something to return to and
    // the test can see that it left.
    auto home = std::make_shared<UIViewController>();
    auto navigation = std::make_shared<UINavigationController>(home);
    window->setRootViewController(navigation);
    auto screen = std::make_shared<ActivityViewController>();
    // An ad that leads to a game's store page through the activity screen.
    screen->setActivityURL("https://apps.apple.example/cn/app/id1234567890");
    navigation->pushViewController_animated(screen, false);
    // Its reload would reach the store link again, for ever; the screen
    // leaves instead, with nothing loaded.
    EXPECT_TRUE(runUntil([&] { return navigation->topViewController() == home.get(); }));
    EXPECT_TRUE(screen->activityWebView()->request().URL().absoluteString().empty());
    UIWindow::hideAllWindows();
    RunLoop::main().runUntilIdle();
}
