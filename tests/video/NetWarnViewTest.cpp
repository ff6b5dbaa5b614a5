/*
 * Shows the cellular warning in a real window, taps its buttons and checks what is left behind in
 * three shared places: the stored list of videos kept for wifi, the download queue and the
 * notification centre. Each test puts up a warning for a video id through the fixture and then
 * reads that shared state. The downloader is disposed of before and after each test so that no
 * queue carries over.
 */
#include "tests/video/VideoTestSupport.h"

#include "Controller/Video/NetWarnView.h"
#include "Model/Video/VideoDownloader.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/Config.h"

// The cellular warning over a window, its buttons tapped.
class NetWarnViewTest : public VideoTableTest {
protected:
    void SetUp() override
    {
        VideoTableTest::SetUp();
        UIScreen::mainScreen().reset();
        VideoDownloader::dispose();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        VideoDownloader::dispose();
        UIWindow::hideAllWindows();
        window.reset();
        // Runs what is still queued after the window has gone and before the base teardown takes
        // its own things away.
        RunLoop::main().runUntilIdle();
        VideoTableTest::TearDown();
    }

    std::shared_ptr<NetWarnView> show(int32_t videoId)
    {
        auto warning = NetWarnView::loadFromXib(window->bounds());
        warning->setVideoId(videoId);
        warning->setIsShowNetWarn(true);
        window->addSubview(warning);
        // The warning is laid out by the run loop, and its buttons can be tapped after that.
        driver.runUntilIdle();
        return warning;
    }

    std::shared_ptr<UIWindow> window;
    UITestDriver driver;
};

TEST_F(NetWarnViewTest, KeepingForWifiHoldsAnIdOnceUntilItIsDeleted)
{
    // The id 5 comes twice. The stored list must still read 5, 8, with the repeat neither added
    // again nor moved to the end.
    for (int32_t id : { 5, 8, 5 }) {
        auto warning = show(id);
        ASSERT_TRUE(driver.tap(warning->wifiButton()));
        EXPECT_FALSE(warning->isShowNetWarn());
        EXPECT_FALSE(warning->superview());
    }
    EXPECT_EQ(Config::getVideoFromWifiDownLoadForKey(NetWarnView::wifiVideosKey), (Array { Value(5), Value(8) }));

    // Dropping a kept download forgets it; the last one takes the list.
    VideoDownloader::downloader()->addToDownloadQueueWithVideo_downloadURL_isPause(video(5), "http://127.0.0.1:9/5.m3u8", true);
    ASSERT_TRUE(driver.tap(show(5)->cancelButton()));
    EXPECT_EQ(Config::getVideoFromWifiDownLoadForKey(NetWarnView::wifiVideosKey), (Array { Value(8) }));
    VideoDownloader::downloader()->addToDownloadQueueWithVideo_downloadURL_isPause(video(8), "http://127.0.0.1:9/8.m3u8", true);
    // Deleted through the downloader with no warning shown, so the kept id must be forgotten on
    // this path too. With the last id gone the entry is absent, not an empty list.
    VideoDownloader::downloader()->deleteDownloadWithVideoid(8);
    EXPECT_EQ(Config::getVideoFromWifiDownLoadForKey(NetWarnView::wifiVideosKey), std::nullopt);
}

TEST_F(NetWarnViewTest, CancellingDropsTheDownloadAndAlwaysTells)
{
    int posted = 0;
    auto observer = NSNotificationCenter::defaultCenter().addObserver(NetWarnView::cancelNotification, nullptr,
        [&](const NSNotification&) { ++posted; });
    auto queued = video(6);
    // Added as paused, so the test does not depend on anything answering at that address.
    VideoDownloader::downloader()->addToDownloadQueueWithVideo_downloadURL_isPause(queued, "http://127.0.0.1:9/6.m3u8", true);
    ASSERT_TRUE(Video::isInDownloadQueueWithVideoID(6));
    ASSERT_TRUE(driver.tap(show(6)->cancelButton()));
    EXPECT_FALSE(Video::isInDownloadQueueWithVideoID(6));
    EXPECT_EQ(VideoDownloader::downloader()->totalCount(), 0);
    EXPECT_EQ(posted, 1);
    // A video that was never queued still tells the observers.
    ASSERT_TRUE(driver.tap(show(7)->cancelButton()));
    EXPECT_EQ(posted, 2);
    // The observer's block refers to the local counter, so it is removed before the counter goes
    // out of scope.
    observer.remove();
}
