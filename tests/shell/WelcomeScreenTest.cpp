/*
 * Runs the app through its start-up splash and checks what is shown, when the tab bar takes over
 * and which analytics events result. A test prepares the flags, the archived ad reply and the
 * cached picture first, since the splash makes its choice during launch(); advance() and driver
 * then supply time and taps. Without an ad whose picture is ready in the right size, the tab bar
 * comes at once.
 */
#include "AppLaunchTest.h"

#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIImageView.h"
#include "shell/Model/HyAd.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/TabBarViewController.h"

namespace {

// Part of both the ad reports and the download report, which are compared as text, so it must
// match the app's wording exactly.
constexpr const char* startupPosition = "开机广告/全屏";

} // namespace

class WelcomeScreenTest : public AppLaunchTest {
protected:
    // After the base set-up, isFisrtLaunch() is called for its side effect and its result is
    // dropped.
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        // Not the very first launch, which never has a local ad yet.
        Config::isFisrtLaunch();
        // No app properties: the tab bar is built (and its tab reported)
        // once.
        addRoute(R"({"name": "test.noProperties", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "status": 500})");
        // Turns a clicked ad into an entry in calls, where the cached-ad test looks for it.
        FeatureHooks::shared().clickAd = [this](HyAd& ad) { calls.push_back("click " + ad.originalityId); };
    }

    // Builds the whole event line, because tests compare it as text with what analyticsEvents()
    // returns. The action is display or click.
    static std::string adReport(const HyAd& ad, const char* action)
    {
        Value fields = Value::dictionary({ { "action", "ad" }, { "adpos", startupPosition }, { "adid", ad.originalityId }, { "adname", "开机广告" },
            { "adact", action } });
        return "distribute " + JSON::write(fields).value_or("");
    }

    // An earlier run's start-up ad reply in the archive, which the ad server
    // repeats; answers the ad as the splash reads it (its picture address
    // sized for this screen).
    std::shared_ptr<HyAd> archiveStartupAd(const std::string& pictureAddress, const std::string& duration)
    {
        Config::setStartAd(true);
        Value custom = Value::dictionary({ { "ad_url", pictureAddress }, { "ad_title", "开机广告" }, { "ad_duration", duration },
            { "redirect_type", "2" }, { "redirect_url", "http://www.orvik.example/act/summer?id=88&type=1&name=orvik" } });
        Value chan = Value::dictionary({ { "name", "开机|全屏|home_full_AD_0009" }, { "tfid", 1301 },
            { "sc", "http://ad.orvik.example/sc?p=2&c=202,302,40002" }, { "cc", "http://ad.orvik.example/cc?p=2&c=202" }, { "custom", custom } });
        Value reply = Value::dictionary({ { "root", Value::array({ Value::dictionary({ { "chan", chan } }) }) } });
        // The route's body is the same reply that is archived below, so a fetch during launch
        // can't bring in a different ad.
        addRoute(R"({"name": "test.adGroup", "method": "GET", "path": "/ad/", "body": )" + JSON::write(reply).value_or("null") + "}");
        auto requester = std::make_shared<HYRequester>();
        requester->isPersistenceCache = true;
        // Stored under the startup group's key and read back through the same requester, so the
        // returned ad has been through the app's own parsing. It is null when no cached ads come
        // back, hence the callers' ASSERT_TRUE.
        requester->cacheProtocol_withKey(reply, requester->cacheKeyWithGroup(HYRequester::startupGroup));
        auto ads = requester->getHYADCacheWithGroup(HYRequester::startupGroup);
        return ads ? ads->at(WelcomeViewController::startupAdPosition) : nullptr;
    }

    static void cachePicture(const HyAd& ad, CGFloat width, CGFloat height)
    {
        // Keyed by the address in the parsed ad, which has been sized for the screen, and not by
        // the plain one handed to archiveStartupAd().
        KVImageCache::sharedImageCache()->storeImage_forKey_toDisk(pictureOfPixels(width, height, UIColor(0.8, 0.2, 0.2, 1)), ad.custom->ad_url, false);
    }

    // Gives null once the splash has faded out, so a test that looks at the splash afterwards
    // keeps its own pointer.
    std::shared_ptr<WelcomeViewController> welcome() const { return app->welcomeViewController(); }
};

TEST_F(WelcomeScreenTest, TheLocalAdCountsDownThreeSecondsThenTheTabBarTakesOver)
{
    Config::setLocalAd(true);
    launch();
    auto splash = welcome();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->haveToShowAdImage());
    EXPECT_FALSE(splash->durationImageView()->isHidden());
    EXPECT_EQ(splash->adImageView()->image(), UIImage::imageNamed("localAd-568h@2x"));

    // Second 1 shows 3, second 2 shows 2 and second 3 shows 1. The fourth second shows 0 and
    // brings the tab bar, so three counts take four advances.
    for (long shown : { 3, 2, 1 }) {
        advance(1);
        EXPECT_EQ(splash->durationImageView()->image(), UIImage::imageNamed("ShowDuration_" + std::to_string(shown)));
        EXPECT_FALSE(app->isLaunched());
    }
    advance(1);
    EXPECT_EQ(splash->durationImageView()->image(), UIImage::imageNamed("ShowDuration_0"));
    EXPECT_TRUE(app->isLaunched());
    EXPECT_TRUE(app->tabBarViewController());
    // The app already counts as launched while the splash fades; its view leaves the hierarchy
    // when the fade is over.
    advance(WelcomeViewController::fadeOutDuration);
    EXPECT_FALSE(welcome());
    EXPECT_FALSE(splash->view()->superview());
}

TEST_F(WelcomeScreenTest, ATapOnTheLocalAdClosesAtOnceAndReportsNothing)
{
    Config::setLocalAd(true);
    launch();
    auto splash = welcome();
    ASSERT_TRUE(splash);
    // Stops in the middle of the countdown, so the launch that follows comes from the tap and not
    // from the timer.
    advance(1.5);
    ASSERT_TRUE(driver.tap(splash->adImageView()));
    EXPECT_TRUE(app->isLaunched());
    // The tap closes the splash but doesn't count as an ad tap, so no distribute event may appear.
    EXPECT_FALSE(splash->isAdvertisementTapped());
    for (const auto& event : analyticsEvents())
        EXPECT_FALSE(event.starts_with("distribute")) << event;
}

TEST_F(WelcomeScreenTest, ACachedServerAdShowsWithItsImpressionAndATapFollowsItOnceTheTabBarIsThere)
{
    auto ad = archiveStartupAd("http://img.orvik.example/ad/startup.png", "15");
    ASSERT_TRUE(ad);
    // 750 by 1334 pixels fits the test screen. The picture is cached before launch(), so the ad
    // can show without a download.
    cachePicture(*ad, 750, 1334);
    launch();

    auto splash = welcome();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(splash->effectiveAdvertisement());
    EXPECT_EQ(splash->effectiveAdvertisement()->custom->ad_url, ad->custom->ad_url);
    // The reply's duration of 15 is cut to 9, while the 3 used in the download test stays 3.
    EXPECT_EQ(splash->adShowTime(), 9);
    EXPECT_TRUE(splash->adImageView()->image());
    EXPECT_EQ(stored(WelcomeViewController::lastShownAdvertisementKey), Value(ad->custom->ad_url));
    EXPECT_EQ(analyticsEvents(), std::vector<std::string> { adReport(*ad, "display") });

    advance(2);
    ASSERT_TRUE(driver.tap(splash->adImageView()));
    EXPECT_TRUE(app->isLaunched());
    EXPECT_TRUE(splash->isAdvertisementTapped());
    // A second press, after the splash has closed. It must add nothing: the expected events hold a
    // single click.
    splash->buttonPressed();

    EXPECT_EQ(calls.back(), "click " + ad->originalityId);
    // The id 88 and the name orvik match the query of the ad's redirect_url.
    Value download = Value::dictionary({ { "action", "dist" }, { "distid", "88" }, { "distname", "orvik" }, { "disttype", "game" },
        { "distpos", startupPosition }, { "distact", "click" } });
    // The order matters: the tab bar's report stands between display and click, which shows that
    // the ad is followed after the tab bar is built.
    std::vector<std::string> expected { adReport(*ad, "display"), "define 1级tab头条", adReport(*ad, "click"),
        "distribute " + JSON::write(download).value_or("") };
    EXPECT_EQ(analyticsEvents(), expected);
    // A tapped ad leaves the alert ad for another time.
    EXPECT_FALSE(app->isAdAlertCanShow());
}

TEST_F(WelcomeScreenTest, AnAdPictureOfAnotherScreenSizeIsNotShown)
{
    auto ad = archiveStartupAd("http://img.orvik.example/ad/startup.png", "5");
    ASSERT_TRUE(ad);
    // The wrong size for a 750 by 1334 screen, so the ad is passed over and no display event is
    // sent.
    cachePicture(*ad, 640, 1136);
    launch();

    EXPECT_TRUE(app->isLaunched());
    EXPECT_EQ(analyticsEvents(), std::vector<std::string> { "define 1级tab头条" });
}

TEST_F(WelcomeScreenTest, AnAdWhosePictureIsMissingIsDownloadedAndShownAtTheNextLaunch)
{
    auto first = archiveStartupAd(url("/pictures/startup.png"), "3");
    ASSERT_TRUE(first);
    // The path is taken from the parsed ad because its address has been sized; a route on the
    // plain path might not match the request.
    addRoute(R"({"name": "test.startupPicture", "path": ")" + URL(first->custom->ad_url).path()
        + R"(", "picture": {"format": "png", "width": 750, "height": 1334, "color": "#cc3333"}})");
    launch();
    EXPECT_TRUE(app->isLaunched());
    // Restarting before the download reaches the cache would leave the second launch without a
    // picture too.
    ASSERT_TRUE(runUntil([&] { return KVImageCache::sharedImageCache()->imageFromKey(first->custom->ad_url) != nullptr; }));

    closeApp();
    launch();
    ASSERT_TRUE(welcome());
    ASSERT_TRUE(welcome()->effectiveAdvertisement());
    EXPECT_EQ(welcome()->adShowTime(), 3);
}

TEST_F(WelcomeScreenTest, WithoutAnyAdTheSplashClosesAtOnceAndTheAlertAdMayShowLater)
{
    launch();
    EXPECT_TRUE(app->isLaunched());
    // The opposite of the tapped-ad case, where this answer is false.
    EXPECT_TRUE(app->isAdAlertCanShow());
    advance(WelcomeViewController::fadeOutDuration);
    EXPECT_FALSE(welcome());
}
