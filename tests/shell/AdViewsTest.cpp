/*
 * Launches the app to its tab bar, puts the ad alert or the ad row on the key window and taps it
 * through the test driver. makeAd() builds the ad, pictureInMemory() makes its picture available
 * beforehand, and showAlert() loads and shows the alert and notes each followed ad in the caller's
 * list. What the alert reported is then read from the analytics log and compared, in order, with
 * texts built here.
 */
#include "AppLaunchTest.h"

#include "foundation/imageloader/KVImageCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "shell/AdvertisementAlertView.h"
#include "shell/AdvertisementTableViewCell.h"
#include "shell/Model/HyAd.h"

namespace {

// Builds the text in the form analyticsEvents() gives, module id and then compact JSON, so that
// whole records can be compared. The ad's `custom` must be set.
std::string alertReport(const HyAd& ad, bool tapped)
{
    Value fields = Value::dictionary({ { "action", "ad" }, { "adpos", AdvertisementAlertView::kReportPosition }, { "adid", ad.originalityId },
        { "adname", ad.custom->ad_title }, { "adact", tapped ? "click" : "display" } });
    return "distribute " + JSON::write(fields).value_or("");
}

std::vector<std::string> distributeEvents()
{
    std::vector<std::string> events;
    for (auto& event : analyticsEvents()) {
        // The prefix ends in a blank, so only this exact module id matches; events of other
        // modules, such as those of the launch, are left out.
        if (event.starts_with("distribute "))
            events.push_back(event);
    }
    return events;
}

} // namespace

class AdViewsTest : public AppLaunchTest {
protected:
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        // Both routes are added before the launch, so that requests made during it already meet
        // them.
        addRoute(R"({"name": "test.noProperties", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "status": 500})");
        addRoute(R"({"name": "test.adCounter", "method": "GET", "path": "/ad/count/{kind}", "body": {}})");
        launchToTabBar();
    }

    std::shared_ptr<HyAd> makeAd(const std::string& pictureAddress, const std::string& gameId = {})
    {
        auto ad = std::make_shared<HyAd>();
        ad->custom = std::make_shared<HyAdCustom>();
        ad->custom->ad_url = pictureAddress;
        ad->custom->ad_title = "开服礼包";
        ad->originalityId = "9001";
        // The test.adCounter route answers this address, and the portal's record of it shows how
        // often it was called.
        ad->sc = url("/ad/count/show");
        ad->gameId = gameId;
        ad->gameName = gameId.empty() ? "" : "星际";
        return ad;
    }

    static std::string pictureInMemory(const std::string& address)
    {
        // Kept in memory only, under the ad's own address. It must be stored before the alert
        // loads the ad, or the alert would not find it at once.
        KVImageCache::sharedImageCache()->storeImage_forKey_toDisk(pictureOfPixels(270, 360, UIColor(0.9, 0.5, 0.1, 1)), address, false);
        return address;
    }

    std::shared_ptr<AdvertisementAlertView> showAlert(const std::shared_ptr<HyAd>& ad, std::vector<std::string>& completed)
    {
        auto window = UIApplication::sharedApplication().keyWindow();
        auto alert = AdvertisementAlertView::loadFromXibWithFrame(window->frame());
        alert->loadAdvertiseData(ad);
        // The block holds a reference to the caller's list, so the list must outlive the alert's
        // use of it.
        alert->setCompleteBlock([&completed](const std::shared_ptr<HyAd>& tapped) { completed.push_back(tapped->originalityId); });
        window->addSubview(alert);
        alert->showWithBounceAnimation();
        return alert;
    }
};

TEST_F(AdViewsTest, APictureInMemoryShowsTheAlertAtOnceAndTheCloseControlFollowsNothing)
{
    auto ad = makeAd(pictureInMemory("http://img.orvik.example/ad/memory.png"));
    std::vector<std::string> completed;
    auto alert = showAlert(ad, completed);
    // Checked before the clock moves: a picture in memory needs no wait.
    EXPECT_FALSE(alert->isHidden());
    // The count request goes out on its own time, so the test waits for it instead of looking
    // once.
    EXPECT_TRUE(driver.waitUntil([&] { return requestsTo("/ad/count/show").size() == 1; }, 20));

    ASSERT_TRUE(driver.tap(alert->closeButton()));
    // The alert leaves its window only after the fade, which this second covers.
    driver.advance(1);
    EXPECT_FALSE(alert->superview());
    EXPECT_FALSE(alert->isRedirect());
    EXPECT_TRUE(completed.empty());
    // Closing adds no record; the one for the display is already there.
    EXPECT_EQ(distributeEvents(), std::vector<std::string> { alertReport(*ad, false) });
}

TEST_F(AdViewsTest, ATapOnTheBoxReportsTheTapAndTheGameAndFollowsTheAdAfterTheFade)
{
    auto ad = makeAd(pictureInMemory("http://img.orvik.example/ad/game.png"), "G100");
    ad->type = 2;
    std::vector<std::string> completed;
    auto alert = showAlert(ad, completed);
    ASSERT_TRUE(driver.tap(alert->advertisementView()));
    driver.advance(1);
    EXPECT_FALSE(alert->superview());
    EXPECT_EQ(completed, std::vector<std::string> { "9001" });
    Value download = Value::dictionary({ { "action", "dist" }, { "distid", "G100" }, { "distname", "星际" }, { "disttype", "app" },
        { "distpos", AdvertisementAlertView::kReportPosition }, { "distact", "click" } });
    // The order matters: the display, then the tap, then the game's own record, which has the same
    // module id but the action "dist".
    std::vector<std::string> expected { alertReport(*ad, false), alertReport(*ad, true), "distribute " + JSON::write(download).value_or("") };
    EXPECT_EQ(distributeEvents(), expected);
}

TEST_F(AdViewsTest, AnAlertWhosePictureNeverLoadsStaysHiddenAndTakesNoTouch)
{
    std::vector<std::string> completed;
    // An ad without a picture address: the loader has nothing to load.
    auto alert = showAlert(makeAd(""), completed);
    driver.advance(1);
    EXPECT_TRUE(alert->isHidden());
    // A hidden view takes no touch, so the driver reports that the tap did not land.
    EXPECT_FALSE(driver.tap(alert->advertisementView()));
    EXPECT_TRUE(completed.empty());
}

TEST_F(AdViewsTest, TheAdRowHandsItsButtonTapsToItsBlocksAndIgnoresThemWithoutBlocks)
{
    auto cell = AdvertisementTableViewCell::loadFromXib();
    cell->setFrame(CGRectMake(0, 100, 320, 70));
    auto window = UIApplication::sharedApplication().keyWindow();
    window->addSubview(cell);
    cell->layoutIfNeeded();
    // These two taps come before the blocks are set and must pass without effect.
    ASSERT_TRUE(driver.tap(cell->rightButton()));
    ASSERT_TRUE(driver.tap(cell->leftButton()));

    std::vector<std::string> taps;
    // The raw pointer is used only to compare. A shared pointer captured in a block that the cell
    // holds would keep the cell alive for good.
    cell->setDidTapLeftButton([&taps, raw = cell.get()](AdvertisementTableViewCell& tapped) { taps.push_back(&tapped == raw ? "left" : "other"); });
    cell->setDidTapRightButton([&taps, raw = cell.get()](AdvertisementTableViewCell& tapped) { taps.push_back(&tapped == raw ? "right" : "other"); });
    ASSERT_TRUE(driver.tap(cell->rightButton()));
    ASSERT_TRUE(driver.tap(cell->leftButton()));
    EXPECT_EQ(taps, (std::vector<std::string> { "right", "left" }));
    // The window belongs to the app and outlives this test's use of the cell.
    cell->removeFromSuperview();
}
