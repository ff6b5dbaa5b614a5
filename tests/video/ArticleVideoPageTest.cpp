#include "tests/games/GameScreenTest.h"

#include "Controller/Video/NewsVideoViewController.h"
#include "Controller/Video/VideoPlayerController.h"
#include "Model/Video/Video.h"
#include "devportal/PortalFault.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIButton.h"
#include "shell/Config.h"

namespace {

constexpr const char* preRollPath = "/ad/main/s";
// Only a bound: real playback (and a stream failing through its retries)
// is slow on a loaded machine under the sanitizers.
constexpr double kPlaybackBound = 120;

// The landscape page of an article's video link in the launched app,
// playing the stand-in's media with the real player while the test clock
// stands still (the controls stay shown).
class ArticleVideoPageTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        Config::setEnableAD(false);
    }

    void TearDown() override
    {
        Reachability::setStatusOverride(std::nullopt);
        navigation().popToRootViewControllerAnimated(false);
        driver.runUntilIdle();
        GameScreenTest::TearDown();
    }

    std::shared_ptr<NewsVideoViewController> openPage(const std::string& path)
    {
        auto page = std::make_shared<NewsVideoViewController>();
        page->setVedioID("1234");
        page->playVideoWithUrl_Title_AndDefinitions(url(path), "文章的视频", "");
        push(page);
        return page;
    }

    void back()
    {
        navigation().popViewControllerAnimated(false);
        layOut();
    }

    // Real playback: the loop runs without moving the test clock.
    static bool waitForState(VideoPlayerController& control, int32_t state)
    {
        return RunLoop::main().runUntil([&] { return control.curPlayerState() == state; }, kPlaybackBound);
    }
};

} // namespace

// Online the page streams the address it was given, as it is, also when
// it names no definition and when the video was downloaded on the device.
TEST_F(ArticleVideoPageTest, OnlineItStreamsItsOwnAddressEvenWhenTheVideoWasDownloaded)
{
    auto downloaded = ModelBase::createWithJson<Video>(R"({"id": 1234, "title": "文章的视频"})");
    downloaded->addToDownloadDBWithIsPause(false);
    Video::updateDownloadLocalPath_videoID(url("/media/video/clip-4.m3u8"), 1234);
    Video::updateDownloadState_videoID(Video::DownloadComplete, 1234);
    ASSERT_TRUE(downloaded->videoLocalURLString());
    for (const char* path : { "/media/video/clip-2.m3u8", "/media/video/long.m3u8" }) {
        SCOPED_TRACE(path);
        auto page = openPage(path);
        auto control = page->playerControl();
        ASSERT_TRUE(waitForState(*control, VideoPlayerController::Playing));
        EXPECT_EQ(control->entranceType(), 0);
        EXPECT_FALSE(requestsTo(path).empty());
        back();
    }
    EXPECT_TRUE(requestsTo("/media/video/clip-4.m3u8").empty());
}

// Whatever the lists of columns and videos without ads say, the page asks
// for a pre-roll when ads are on; playing the video again asks for none.
TEST_F(ArticleVideoPageTest, ItAsksForAPreRollWheneverAdsAreOnAndNoneToPlayAgain)
{
    Config::setEnableAD(true);
    Config::setHiddenVideoAd("1234");
    auto page = openPage("/media/video/long.m3u8");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return requestsTo(preRollPath).size() == 1; }, kPlaybackBound));
    back();

    // The stream and the pre-roll's film fail, however often they are asked
    // for, until the faults are cleared: the play button tries again.
    portal().setFault("static /media/", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 });
    page = openPage("/media/video/long.m3u8");
    auto control = page->playerControl();
    ASSERT_TRUE(waitForState(*control, VideoPlayerController::Failed));
    portal().clearFaults();
    size_t asked = requestsTo(preRollPath).size();
    ASSERT_TRUE(driver.tap(control->landscapePlayButton()));
    ASSERT_TRUE(waitForState(*control, VideoPlayerController::Playing));
    EXPECT_EQ(requestsTo(preRollPath).size(), asked);
}

TEST_F(ArticleVideoPageTest, ItsDownloadButtonQueuesTheVideoAndReportsItsTitle)
{
    // On a mobile network the video waits, paused, for the user's choice.
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWWAN);
    auto page = openPage("/media/video/long.m3u8");
    auto control = page->playerControl();
    ASSERT_TRUE(waitForState(*control, VideoPlayerController::Playing));
    ASSERT_TRUE(driver.tap(control->landscapeDownloadButton()));
    EXPECT_TRUE(Video::isInDownloadQueueWithVideoID(1234));
    EXPECT_FALSE(control->landscapeDownloadButton()->isEnabled());
    EXPECT_TRUE(hasEvent(Value::dictionary({ { "event", "下载图片" }, { "params", Value::dictionary({ { "具体标题", "文章的视频" } }) } })));
}
