/*
 * Exercises the sign-in screen from the address it opens to the token it obtains. Most tests
 * create a screen, load its view, hand addresses or load errors straight to its web view
 * callbacks, and then read the outcome from the shared RecordingSignIn. A caught redirect leads to
 * a token request against the test portal, so those tests have to keep running the loop until a
 * grant or an error arrives. The last test goes through the real web engine instead and needs a
 * display.
 */
#include "tests/news/CommentTestSupport.h"

#include "Controller/ZRSDK/ZRAccessToken.h"
#include "Controller/ZRSDK/ZROAuthController.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/web/UIWebView.h"
#include "tests/support/NeedsDisplay.h"

#include <gmock/gmock.h>

namespace {

constexpr const char* redirect = "http://app.orvik.example/comment/oauth-callback";

// The value is fixed because the tests tell cookies apart by name and domain alone.
HttpCookie cookie(const std::string& name, const std::string& domain)
{
    HttpCookie made;
    made.name = name;
    made.value = "v";
    made.domain = domain;
    return made;
}

// Outcomes are kept in lists rather than flags, so a test can also notice a second report for the
// same sign-in.
class RecordingSignIn : public ZROAuthDelegate {
public:
    void onOAuthSucceededWithParams(const Value& params) override { granted.push_back(params); }
    void onOAuthFailedWithError(const NSError& error) override { errors.push_back(error); }
    std::vector<Value> granted;
    std::vector<NSError> errors;
};

}

class ZROAuthControllerTest : public CommentScreenTest {
protected:
    // Every screen made by one test reports to the same signIn, so a test that loops over cases
    // clears the lists first, and one that does not has to count on from the earlier entries. A
    // platformId of 0 stands for no platform.
    std::shared_ptr<ZROAuthController> makeScreen(std::string redirectUri = redirect, int32_t platformId = 0)
    {
        auto screen = std::make_shared<ZROAuthController>(setting("commentClientId"), setting("commentClientSecret"), std::move(redirectUri), platformId);
        screen->authDelegate = signIn;
        return screen;
    }

    // The screen as the client presents it, over the navigation's root.
    void present(const std::shared_ptr<ZROAuthController>& screen)
    {
        navigation->presentViewController_animated_completion(std::make_shared<UINavigationController>(screen), false, nullptr);
        driver.runUntilIdle();
    }

    // Asks the screen what the web view would ask before loading an address. True lets the load go
    // ahead; false means the screen has stopped it, as it does when it catches its redirect.
    bool loadOf(ZROAuthController& screen, const std::string& address)
    {
        return screen.webView_shouldStartLoadWithRequest_navigationType(*screen.authWebView(), NSURLRequest(URL(address)), UIWebViewNavigationType::Other);
    }

    std::shared_ptr<RecordingSignIn> signIn = std::make_shared<RecordingSignIn>();
};

TEST_F(ZROAuthControllerTest, TheAuthorisationPageAddressCarriesThePlatformOnlyWhenThereIsOne)
{
    std::string plain = makeScreen()->authorizeAddress();
    EXPECT_THAT(plain, testing::StartsWith(url("/comment/api/oauth2/authorize?")));
    EXPECT_THAT(plain, testing::HasSubstr("display=mobile"));
    EXPECT_THAT(plain, testing::HasSubstr("response_type=code"));
    // The redirect travels as a query value, so its own separators must be escaped: ":" becomes
    // %3A and "/" becomes %2F.
    EXPECT_THAT(plain, testing::HasSubstr("redirect_uri=http%3A%2F%2Fapp.orvik.example%2Fcomment%2Foauth-callback"));
    EXPECT_THAT(plain, testing::Not(testing::HasSubstr("platform_id")));
    EXPECT_THAT(makeScreen(redirect, 7)->authorizeAddress(), testing::HasSubstr("platform_id=7"));
}

TEST_F(ZROAuthControllerTest, EachOpeningAsksOnTheSecureAddressWithItsOwnState)
{
    // Both screens are alive at once, so the states compared belong to two separate openings made
    // with identical arguments.
    auto first = makeScreen();
    auto second = makeScreen();
    EXPECT_GE(first->state().size(), 32u) << "at least 128 bits in hex";
    EXPECT_NE(first->state(), second->state());
    EXPECT_THAT(first->authorizeAddress(), testing::HasSubstr("state=" + first->state()));
}

// With the bundled hosts (no stand-in), every address that carries the
// access token or a signature is a secure one.
TEST_F(ZROAuthControllerTest, WithTheBundledSettingsEveryCommentServiceAddressIsSecure)
{
    // ServiceSettings is shared by the whole process, so the portal in use is remembered here and
    // put back before the addresses are checked. Left changed, it would send the requests of later
    // tests elsewhere.
    std::string portalBase = ServiceSettings::shared().portal();
    ASSERT_TRUE(ServiceSettings::shared().setPortal(""));
    auto delegate = std::make_shared<RecordingZRDelegate>();
    // The requests are built for their addresses and nothing here queues them.
    std::vector<std::string> addresses {
        shareApi()->getTopicInfo_TopicTitle_TopicSourceId_TopicKeywords_TopicDesc_OrderBy_LayoutStyle_PageSize_RequestDelegate("t", std::nullopt, "1_QG_90124",
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, 20, delegate)->request()->url(),
        shareApi()->getCommentCountWithSID_client_id_requestKey_RequestDelegate("1", std::nullopt, std::nullopt, delegate)->request()->url(),
        shareApi()->getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate("9", std::nullopt, 1, 20, std::nullopt, delegate)->request()->url(),
        oauthApi()->postComment_CommentContent_ShareContent_ReplyCommentId_AttachmentUrl_ShareList_RequestDelegate("9", "好", std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, delegate)->request()->url(),
        makeScreen()->authorizeAddress(),
    };
    ASSERT_TRUE(ServiceSettings::shared().setPortal(portalBase));
    for (const auto& address : addresses)
        EXPECT_THAT(address, testing::StartsWith("https://"));
}

TEST_F(ZROAuthControllerTest, OnlyTheExactRedirectWithThisOpeningsStateTradesItsCode)
{
    // The addresses stop at "state=" because the state is new for each screen and can be appended
    // only once the screen exists. Scheme and host match in any letter case, while the path must
    // match exactly: "/Comment" and a trailing "/more" are not caught, and neither is port 8080
    // where the redirect names none.
    struct Case {
        const char* address;
        bool caught;
    };
    // The screen's redirect is "HTTP://APP.orvik.example/comment/oauth-callback".
    const Case cases[] = {
        { "http://app.orvik.example/comment/oauth-callback?code=c0de%201&state=", true },
        { "HTTP://App.Orvik.Example/comment/oauth-callback?code=c0de%201&state=", true },
        { "http://app.orvik.example/Comment/oauth-callback?code=c0de%201&state=", false },
        { "http://app.orvik.example/comment/oauth-callback/more?code=c0de%201&state=", false },
        { "http://app.orvik.example:8080/comment/oauth-callback?code=c0de%201&state=", false },
        { "http://app.orvik.example/?code=c0de%201&state=", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.address);
        signIn->granted.clear();
        signIn->errors.clear();
        auto screen = makeScreen("HTTP://APP.orvik.example/comment/oauth-callback");
        screen->view();
        // The two values are opposites: a caught redirect makes loadOf return false, an address
        // that is not caught makes it return true.
        EXPECT_NE(loadOf(*screen, test.address + screen->state()), test.caught);
        if (!test.caught)
            continue;
        EXPECT_FALSE(loadOf(*screen, "http://www.orvik.example/")) << "nothing loads once the redirect was caught";
        // The grant comes only after the token request has been answered. Waiting for an error as
        // well ends the wait at once when the exchange fails.
        ASSERT_TRUE(runUntil([&] { return !signIn->granted.empty() || !signIn->errors.empty(); }));
        ASSERT_EQ(signIn->granted.size(), 1u);
    }
    // Two of the six addresses are caught, so exactly two exchanges may have gone out. The code is
    // decoded from the address and encoded again for the form: "c0de%201" is read as "c0de 1" and
    // sent as "c0de+1".
    auto exchange = requestsTo("/comment/api/oauth2/token");
    ASSERT_EQ(exchange.size(), 2u);
    EXPECT_THAT(exchange[0].bodyText(), testing::HasSubstr("code=c0de+1"));
    EXPECT_THAT(exchange[0].bodyText(), testing::HasSubstr("grant_type=authorization_code"));
    // The new token has to be in both places: held by the client for its next requests, and stored
    // for the next launch.
    EXPECT_EQ(oauthApi()->accessToken->accessToken, "Qm8wRKIjAUIjc9KmOZNbk31gUWJ3dQ7seUCawIlqqhV");
    EXPECT_EQ(ZRUtil::loadAccessToken()->accessToken, "Qm8wRKIjAUIjc9KmOZNbk31gUWJ3dQ7seUCawIlqqhV");
}

TEST_F(ZROAuthControllerTest, ARedirectWithAWrongOrMissingStateFailsAndTradesNothing)
{
    // Covers a wrong state, one without a value and one that is absent. The redirect is still
    // caught, so the page does not load, but the error is reported immediately and the code is not
    // used.
    for (const char* state : { "&state=x", "&state=", "" }) {
        SCOPED_TRACE(state);
        signIn->errors.clear();
        auto screen = makeScreen();
        screen->view();
        EXPECT_FALSE(loadOf(*screen, std::string(redirect) + "?code=stolen" + state));
        ASSERT_EQ(signIn->errors.size(), 1u);
        EXPECT_EQ(signIn->errors[0].code, 990104);
    }
    // Gives a wrongly started exchange the chance to reach the portal, since checking straight
    // away could miss it.
    driver.runUntilIdle();
    EXPECT_TRUE(requestsTo("/comment/api/oauth2/token").empty());
    EXPECT_TRUE(signIn->granted.empty());
}

TEST_F(ZROAuthControllerTest, ARedirectWithoutACodeFailsWithTheServicesCodeOrItsOwn)
{
    auto screen = makeScreen();
    screen->view();
    // The service's error_code becomes the code of the reported error, here 21330, and its error
    // text is carried along in userInfo.
    EXPECT_FALSE(loadOf(*screen, std::string(redirect) + "?error_code=21330&error=access_denied&state=" + screen->state()));
    ASSERT_EQ(signIn->errors.size(), 1u);
    EXPECT_EQ(signIn->errors[0].domain, "OAuth failure");
    EXPECT_EQ(signIn->errors[0].code, 21330);
    EXPECT_EQ(signIn->errors[0].userInfo["error"].stringValue(), "access_denied");
    EXPECT_EQ(signIn->errors[0].userInfo["user_friendly_msg"].stringValue(), "认证失败，请重试");

    auto second = makeScreen();
    second->view();
    // With neither a code nor an error_code the screen falls back to its own 990104, with a
    // different message for the user. The list was not cleared, so this error is the second entry.
    EXPECT_FALSE(loadOf(*second, std::string(redirect) + "?state=" + second->state()));
    ASSERT_EQ(signIn->errors.size(), 2u);
    EXPECT_EQ(signIn->errors[1].code, 990104);
    EXPECT_EQ(signIn->errors[1].userInfo["user_friendly_msg"].stringValue(), "获取数据失败，请重试");
}

TEST_F(ZROAuthControllerTest, PageLoadFailuresAreReportedUnlessCancelled)
{
    // An unset code means that nothing may be reported.
    struct Case {
        NSError error;
        std::optional<long> code;
    };
    // A negative code in the URL error domain has its sign dropped and is added to 993000, so
    // -1009 gives 994009; the domain is compared without regard to letter case. Another domain, or
    // a positive code such as 404, gives the general 990105. Cancellation, -999, is passed over in
    // silence.
    const Case cases[] = {
        { { NSURLErrorDomain, -999, "cancelled" }, std::nullopt },
        { { "nsurlerrordomain", -1009, "offline" }, 993000 + 1009 },
        { { "WebKitErrorDomain", 102, "frame load interrupted" }, 990105 },
        { { NSURLErrorDomain, 404, "not found" }, 990105 },
    };
    for (const auto& test : cases) {
        signIn->errors.clear();
        auto screen = makeScreen();
        screen->view();
        screen->webView_didFailLoadWithError(*screen->authWebView(), test.error);
        if (!test.code) {
            EXPECT_TRUE(signIn->errors.empty());
            continue;
        }
        ASSERT_EQ(signIn->errors.size(), 1u) << test.error.domain;
        EXPECT_EQ(signIn->errors[0].code, *test.code);
        EXPECT_EQ(signIn->errors[0].userInfo["sdkerror_info"].stringValue(), "OAuth webview open url failed");
        EXPECT_EQ(signIn->errors[0].userInfo["user_friendly_msg"].stringValue(), "连接失败，请重试");
    }

    // Once the redirect is caught the outcome depends on the token exchange, so a load failure
    // that comes afterwards must not be reported as the sign-in's result.
    auto caught = makeScreen();
    caught->view();
    signIn->errors.clear();
    loadOf(*caught, std::string(redirect) + "?code=1&state=" + caught->state());
    caught->webView_didFailLoadWithError(*caught->authWebView(), { NSURLErrorDomain, -1009, "offline" });
    EXPECT_TRUE(signIn->errors.empty());
}

TEST_F(ZROAuthControllerTest, WithoutARedirectAddressTheScreenFailsAndCloses)
{
    // This one is presented and not merely loaded, because the closing can be seen only in what
    // the navigation still presents.
    auto screen = makeScreen("");
    present(screen);
    ASSERT_EQ(signIn->errors.size(), 1u);
    EXPECT_EQ(signIn->errors[0].domain, "OAuth Error");
    EXPECT_EQ(signIn->errors[0].code, 990101);
    EXPECT_EQ(signIn->errors[0].userInfo["user_friendly_msg"].stringValue(), "认证失败");
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(ZROAuthControllerTest, TheBackButtonCancels)
{
    auto screen = makeScreen();
    screen->view();
    // Going back counts as a failure with a code of its own, 990103. It carries no
    // user_friendly_msg, so whoever shows these errors must allow for that key being absent.
    screen->onBackClicked();
    ASSERT_EQ(signIn->errors.size(), 1u);
    EXPECT_EQ(signIn->errors[0].code, 990103);
    EXPECT_EQ(signIn->errors[0].userInfo["sdkerror_info"].stringValue(), "user canceled");
    EXPECT_FALSE(signIn->errors[0].userInfo.contains("user_friendly_msg"));
}

TEST_F(ZROAuthControllerTest, AFailedTokenExchangeIsReported)
{
    // The refusal's HTTP status is added to 991000, so 401 arrives as 991401, and no token is
    // stored.
    addRoute(R"({"name": "test.tokenRefused", "method": "POST", "path": "/comment/api/oauth2/token", "status": 401, "body": {"error": "invalid_grant"}})");
    auto screen = makeScreen();
    screen->view();
    loadOf(*screen, std::string(redirect) + "?code=stale&state=" + screen->state());
    ASSERT_TRUE(runUntil([&] { return !signIn->errors.empty(); }));
    EXPECT_EQ(signIn->errors[0].code, 991401);
    EXPECT_EQ(ZRUtil::loadAccessToken(), nullptr);
}

TEST_F(ZROAuthControllerTest, ASignInInTheWebViewEndsWithAStoredToken)
{
    SKIP_WITHOUT_DISPLAY();
    auto& cookies = HttpCookieStorage::shared();
    cookies.setCookie(cookie("ppinforvik", ".orvik.example"));
    cookies.setCookie(cookie("zr_session", "127.0.0.1"));
    auto sdk = ZRSDK::getInstance();
    sdk->initWithClientId_ClientSecret_RedirectUri(setting("commentClientId"), setting("commentClientSecret"), redirect);
    sdk->getStatus();
    oauthApi()->startAuthorizeWithController_authDelegate(*navigation, signIn);
    driver.runUntilIdle();
    // The client wraps the sign-in screen in a navigation controller of its own, whose bar it
    // styles.
    auto presented = std::dynamic_pointer_cast<UINavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(presented->navigationBar()->backgroundImageForBarMetrics(UIBarMetrics::Default));
    EXPECT_EQ(presented->navigationBar()->barStyle(), UIBarStyle::Black);

    // The sign-in page loads in the web engine, signs in and is redirected.
    ASSERT_TRUE(driver.waitUntil([&] { return !signIn->granted.empty() || !signIn->errors.empty(); }, NeedsDisplay::kWebPageTimeout));
    // The size check also fails on two grants, when there may be no error to describe, hence the
    // test before errors[0] is read.
    ASSERT_EQ(signIn->granted.size(), 1u) << (signIn->errors.empty() ? "" : signIn->errors[0].localizedDescription);
    EXPECT_EQ(signIn->granted[0]["token_type"].stringValue(), "bearer");
    EXPECT_EQ(ZRUtil::loadAccessToken()->accessToken, "Qm8wRKIjAUIjc9KmOZNbk31gUWJ3dQ7seUCawIlqqhV");
    EXPECT_EQ(requestsTo("/comment/api/oauth2/authorize").size(), 1u);
    // The closing is awaited separately, as it need not be finished when the delegate hears of the
    // grant.
    ASSERT_TRUE(driver.waitUntil([&] { return !navigation->presentedViewController(); }, NeedsDisplay::kWebPageTimeout));
    // The earlier sign-in's cookie went; the portal's passport cookie is
    // not the sign-in's to clear.
    ASSERT_EQ(cookies.cookies().size(), 1u);
    EXPECT_EQ(cookies.cookies()[0].name, "ppinforvik");
}
