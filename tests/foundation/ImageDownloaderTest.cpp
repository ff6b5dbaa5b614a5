/*
 * Runs single downloads against the portal's picture routes and checks what the downloader tells
 * its delegate, which notices it posts and what it still holds afterwards. The fixture's
 * download() starts one downloader with the current m_log as delegate and turns the run loop until
 * that log has seen a finish or a failure, so the checks after it look at a settled result. A log
 * only grows, so a test puts a fresh one into m_log before it calls download() again; otherwise
 * the old ending would satisfy the wait at once. Tests that must act before or during a transfer
 * build the downloader themselves and wait on their own condition.
 */
#include "devportal/PortalTest.h"
#include "foundation/imageloader/KVWebImageDownloader.h"
#include "foundation/imageloader/KVWebImageRequestInfo.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/ImageDecoder.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/foundation/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Everything one download told its delegate.
class DownloadLog : public KVWebImageDownloaderDelegate {
public:
    // Logged apart from the finish, so that a test can see the bytes complete before the picture
    // is handed over.
    void imageDownloaderDidFinish(KVWebImageDownloader&) override { events.push_back("transferred"); }
    void imageDownloader_didUpdatePartialImage(KVWebImageDownloader&, const std::shared_ptr<UIImage>& image) override
    {
        // Kept out of events, so that the event lists can be compared exactly whether or not
        // partial pictures came.
        partials.push_back(image);
    }
    void imageDownloader_didFinishWithImage(KVWebImageDownloader&, const std::shared_ptr<UIImage>& finished) override
    {
        events.push_back("finished");
        image = finished;
    }
    void imageDownloader_didFailWithError(KVWebImageDownloader&, const std::optional<NSError>& failure) override
    {
        events.push_back("failed");
        error = failure;
    }

    // A transfer that has completed is not yet an end: the log counts as ended when its latest
    // event is a finish or a failure.
    bool ended() const { return !events.empty() && (events.back() == "finished" || events.back() == "failed"); }

    std::vector<std::string> events;
    std::vector<std::shared_ptr<UIImage>> partials;
    // Stays null when the download finished without a picture, so events must tell that apart from
    // a download that has not ended.
    std::shared_ptr<UIImage> image;
    // Empty both when nothing failed and when a failure came without an error; the "failed" event
    // tells the two apart.
    std::optional<NSError> error;
};

// The downloader's start and stop notices, with their objects.
class NoticeLog {
public:
    // Both blocks capture this, so the log must stay where it was built for as long as the
    // observers are registered.
    NoticeLog()
    {
        auto& center = NSNotificationCenter::defaultCenter();
        m_start = center.addObserver(KVWebImageDownloader::startNotification, nullptr, [this](const NSNotification& notice) {
            notices.emplace_back("start", notice.object);
        });
        m_stop = center.addObserver(KVWebImageDownloader::stopNotification, nullptr, [this](const NSNotification& notice) {
            notices.emplace_back("stop", notice.object);
        });
    }

    // Pointers kept for their identity: the tests compare them with a downloader's address and do
    // not read through them.
    std::vector<std::pair<std::string, const void*>> notices;

private:
    // The observers are declared after notices and so are destroyed before the vector their blocks
    // write to.
    NotificationObserver m_start;
    NotificationObserver m_stop;
};

class ImageDownloaderTest : public PortalTest {
protected:
    std::string picture(std::string_view name) const { return url("/pictures/" + std::string(name)); }

    // Returns the downloader after its end, so that the caller can look at the connection and
    // bytes it has left.
    std::shared_ptr<KVWebImageDownloader> download(const std::string& address, int options = 0, bool progressive = false)
    {
        auto info = std::make_shared<KVWebImageRequestInfo>();
        info->options = options;
        // The last argument asks for low priority, which only the scroll view test turns on.
        auto downloader = std::make_shared<KVWebImageDownloader>(address, m_log, info, false);
        downloader->setProgressive(progressive);
        downloader->start();
        // The condition reads m_log afresh on each check. A timeout is recorded with EXPECT
        // because ASSERT cannot be used in a function that returns a value; the caller still gets
        // its downloader.
        EXPECT_TRUE(runUntil([&] { return m_log->ended(); })) << address;
        return downloader;
    }

    std::shared_ptr<DownloadLog> m_log = std::make_shared<DownloadLog>();
};

}

TEST_F(ImageDownloaderTest, FinishesWithAPictureAtTheAddressScale)
{
    NoticeLog notices;
    auto downloader = download(picture("photo.jpg"));
    EXPECT_EQ(m_log->events, (std::vector<std::string> { "transferred", "finished" }));
    ASSERT_TRUE(m_log->image);
    // A name without a scale mark gives scale 1, so the size in points equals the size in pixels.
    EXPECT_EQ(m_log->image->size(), (CGSize { 64, 48 }));
    EXPECT_EQ(downloader->connection(), nullptr);
    ASSERT_TRUE(downloader->imageData());
    // The downloader keeps the bytes as they arrived, still a JPEG, next to the decoded picture.
    EXPECT_EQ(ImageDecoder::sniff(downloader->imageData()->data(), downloader->imageData()->size()), ImageDecoder::Format::JPEG);
    // A download that ends by itself posts its stop without an object, while the start names the
    // downloader. A cancelled one names itself in the stop too, as the cancel test checks.
    EXPECT_EQ(notices.notices, (std::vector<std::pair<std::string, const void*>> { { "start", downloader.get() }, { "stop", nullptr } }));

    auto icon = std::make_shared<DownloadLog>();
    m_log = icon;
    download(picture("icon@2x.png"));
    ASSERT_TRUE(icon->image);
    EXPECT_EQ(icon->image->scale(), 2);
    // The size is in points: at scale 2, 20 by 20 points stand for 40 by 40 pixels.
    EXPECT_EQ(icon->image->size(), (CGSize { 20, 20 }));
}

TEST_F(ImageDownloaderTest, SendsTheConnectionUserAgentOrTheClientDefault)
{
    download(picture("photo.png"));
    KVWebImageDownloader::setConnectionUA("OrvikPictures/1.0 (channel 01234567890)");
    m_log = std::make_shared<DownloadLog>();
    download(picture("photo.png"));
    // The setting belongs to the class, not to one downloader. It is cleared before the first
    // ASSERT below, so that leaving the test early cannot carry the string into later tests.
    KVWebImageDownloader::setConnectionUA("");

    auto received = portal().requestsTo("/pictures/photo.png");
    // Must hold before the two entries are indexed; they stand in the order of the downloads,
    // without and then with the string set.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].header("User-Agent"), HttpRequest::defaultUserAgent());
    EXPECT_EQ(received[1].header("User-Agent"), "OrvikPictures/1.0 (channel 01234567890)");
}

TEST_F(ImageDownloaderTest, RefusesErrorStatusesAndRedirectsUnlessAllowed)
{
    struct Case {
        std::string name;
        int options;
        // The code expected with a refusal; empty where the download should finish with a picture.
        std::optional<long> errorCode;
    };
    const Case cases[] = {
        { "missing.png", 0, 404 },
        { "odd-status.png", 0, std::nullopt },
        // Refused after the redirect was followed: the code is the final status.
        { "moved.jpg", 0, 200 },
        { "moved.jpg", KVWebImageAcceptRedirects, std::nullopt },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name + " " + std::to_string(test.options));
        m_log = std::make_shared<DownloadLog>();
        auto downloader = download(picture(test.name), test.options);
        if (test.errorCode) {
            // A refusal is the sole event: the log has no "transferred" before it.
            EXPECT_EQ(m_log->events, std::vector<std::string> { "failed" });
            ASSERT_TRUE(m_log->error);
            EXPECT_EQ(m_log->error->domain, NSURLErrorDomain);
            EXPECT_EQ(m_log->error->code, *test.errorCode);
            EXPECT_EQ(downloader->imageData(), nullptr) << "the bytes are dropped";
        } else {
            EXPECT_EQ(m_log->events.back(), "finished");
            EXPECT_TRUE(m_log->image);
        }
    }
    // Reads the log of the last case, the redirect that was accepted, so that case has to stay at
    // the end of the table.
    EXPECT_EQ(m_log->image->size(), (CGSize { 64, 48 })) << "the redirect's target";
}

// Bytes that do not decode count as a finish with a null picture, not as a failure, so a delegate
// has to check the picture. The manager turns this same outcome into a failure without an error.
TEST_F(ImageDownloaderTest, BytesThatAreNoPictureFinishWithoutOne)
{
    download(picture("not-a-picture.png"));
    EXPECT_EQ(m_log->events, (std::vector<std::string> { "transferred", "finished" }));
    EXPECT_EQ(m_log->image, nullptr);
    EXPECT_FALSE(m_log->error);
}

TEST_F(ImageDownloaderTest, AnimatedGIFsFinishAnimated)
{
    download(picture("animated.gif"));
    ASSERT_TRUE(m_log->image);
    EXPECT_TRUE(m_log->image->isAnimated());
    EXPECT_EQ(m_log->image->images().size(), 3u);
    // Compared with a tolerance, since 0.35 has no exact binary form.
    EXPECT_NEAR(m_log->image->duration(), 0.35, 1e-9);

    m_log = std::make_shared<DownloadLog>();
    download(picture("still.gif"));
    ASSERT_TRUE(m_log->image);
    // The format alone does not make a picture animated.
    EXPECT_FALSE(m_log->image->isAnimated());
}

TEST_F(ImageDownloaderTest, TransportFailuresCarryTheLoadingErrorAndBadAddressesNone)
{
    // Counts on nothing listening at port 1 of the local machine, so that the connection itself
    // fails.
    download("http://127.0.0.1:1/pictures/nobody.png");
    ASSERT_TRUE(m_log->error);
    EXPECT_EQ(m_log->error->code, -1004);

    for (const char* address : { "file:///etc/passwd", "ftp://127.0.0.1/a.png", "not an address" }) {
        SCOPED_TRACE(address);
        m_log = std::make_shared<DownloadLog>();
        // Built by hand because download() would turn the run loop before the check that start()
        // has told the delegate nothing yet.
        auto downloader = std::make_shared<KVWebImageDownloader>(address, m_log, nullptr, false);
        downloader->start();
        EXPECT_TRUE(m_log->events.empty()) << "told on the next turn of the loop";
        ASSERT_TRUE(runUntil([&] { return m_log->ended(); }));
        EXPECT_EQ(m_log->events, std::vector<std::string> { "failed" });
        EXPECT_FALSE(m_log->error);
    }
}

TEST_F(ImageDownloaderTest, ProgressiveDownloadsReportPartialPicturesOfTheFullSize)
{
    download(picture("slow.jpg"), 0, true);
    ASSERT_TRUE(m_log->image);
    // Without this check an empty list would let the loop below pass with nothing compared.
    ASSERT_FALSE(m_log->partials.empty());
    for (const auto& partial : m_log->partials) {
        ASSERT_TRUE(partial);
        EXPECT_EQ(partial->size(), (CGSize { 320, 240 }));
    }

    m_log = std::make_shared<DownloadLog>();
    auto plain = download(picture("slow.jpg"), 0, false);
    EXPECT_TRUE(m_log->partials.empty());
    // Outside progressive mode width() stays zero, even after the same picture has come in whole.
    EXPECT_EQ(plain->width(), 0u);
}

TEST_F(ImageDownloaderTest, CancelPostsTheStopWithTheDownloaderAndTellsNothing)
{
    NoticeLog notices;
    auto downloader = std::make_shared<KVWebImageDownloader>(picture("slow.jpg"), m_log, nullptr, false);
    downloader->setProgressive(true);
    downloader->start();
    // Waits for the first bytes, so that the cancel meets a transfer that is truly running. The
    // pointer is tested first because there may be no data object yet.
    ASSERT_TRUE(runUntil([&] { return downloader->imageData() && !downloader->imageData()->empty(); }));
    // Partial pictures may already have come by now, so the test compares the count rather than
    // expecting none.
    size_t partialsBefore = m_log->partials.size();
    downloader->cancel();
    EXPECT_EQ(downloader->connection(), nullptr);
    // One start and one stop: cancelling posts its notice before cancel() returns, as the run loop
    // has not turned since.
    ASSERT_EQ(notices.notices.size(), 2u);
    EXPECT_EQ(notices.notices[1], (std::pair<std::string, const void*>("stop", downloader.get())));

    // Another download to its end: the cancelled one had every chance to talk.
    auto other = std::make_shared<DownloadLog>();
    auto second = std::make_shared<KVWebImageDownloader>(picture("slow.jpg"), other, nullptr, false);
    second->start();
    ASSERT_TRUE(runUntil([&] { return other->ended(); }));
    EXPECT_TRUE(m_log->events.empty());
    EXPECT_EQ(m_log->partials.size(), partialsBefore);
}

TEST_F(ImageDownloaderTest, AnswersLongerThanAnyPictureStopTheTransfer)
{
    PortalRoute endless;
    endless.name = "endless";
    endless.pathPattern = "/pictures/endless.jpg";
    endless.contentType = "image/jpeg";
    // One byte past the limit is enough to be stopped. Without the limit these bytes would simply
    // finish without a picture, like the other bytes that do not decode.
    endless.body = std::string(KVWebImageDownloader::maximumPictureBytes + 1, 'x');
    portal().addRoute(std::move(endless));
    auto downloader = download(picture("endless.jpg"));
    EXPECT_EQ(m_log->events, std::vector<std::string> { "failed" });
    ASSERT_TRUE(m_log->error);
    EXPECT_EQ(m_log->error->code, -1103);
    EXPECT_EQ(downloader->imageData(), nullptr);
}

TEST_F(ImageDownloaderTest, ErrorPagesAndRedirectsAreRefusedAtTheirHeaders)
{
    // Bodies that would take far longer to arrive than any wait of the test.
    auto slowRoute = [](std::string name, std::string path, int status) {
        PortalRoute route;
        route.name = std::move(name);
        route.pathPattern = std::move(path);
        route.status = status;
        route.contentType = "image/jpeg";
        route.body = std::string(1 << 20, 'x');
        // The 1 << 20 bytes go out as 1024 chunks of 1024 bytes, which is what makes the body
        // outlast the wait in download().
        route.fault = PortalFault { .kind = PortalFault::Kind::Trickle, .seconds = 1, .chunkSize = 1024 };
        return route;
    };
    portal().addRoute(slowRoute("slowMissing", "/pictures/slow-missing.jpg", 404));
    portal().addRoute(slowRoute("slowTarget", "/pictures/slow-target.jpg", 200));
    PortalRoute moved;
    moved.name = "movedToSlow";
    moved.pathPattern = "/pictures/moved-to-slow.jpg";
    moved.status = 302;
    moved.headers = { { "Location", "/pictures/slow-target.jpg" } };
    portal().addRoute(std::move(moved));

    struct Case {
        const char* name;
        long errorCode;
    };
    // The second case answers 302 and then 200 at the target, and the refusal carries the final
    // 200. Ending within the wait shows that neither body was read to its end.
    for (const auto& test : { Case { "slow-missing.jpg", 404 }, Case { "moved-to-slow.jpg", 200 } }) {
        m_log = std::make_shared<DownloadLog>();
        auto downloader = download(picture(test.name), 0, true);
        EXPECT_EQ(m_log->events, std::vector<std::string> { "failed" }) << test.name;
        ASSERT_TRUE(m_log->error) << test.name;
        EXPECT_EQ(m_log->error->code, test.errorCode) << test.name;
        EXPECT_TRUE(m_log->partials.empty()) << test.name;
        EXPECT_EQ(downloader->connection(), nullptr) << test.name;
    }
}

TEST_F(ImageDownloaderTest, LowPriorityPicturesWaitWhileAFingerTracksAScrollView)
{
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 480));
    // Content of 2000 points in a table 480 high leaves room to scroll, so the drag is tracked.
    table->setContentSize(CGSizeMake(320, 2000));
    window->addSubview(table);
    window->makeKeyAndVisible();
    UITestDriver driver;

    auto low = std::make_shared<DownloadLog>();
    auto lowDownload = std::make_shared<KVWebImageDownloader>(picture("photo.png"), low, nullptr, true);
    // The block runs while the finger is still down. The download() inside it turns the run loop,
    // which gives the low-priority download every chance to start too early.
    driver.drag(CGPointMake(160, 300), CGPointMake(160, 200), 10, 0.2, window.get(), [&] {
        ASSERT_TRUE(table->isTracking());
        lowDownload->start();
        // A picture of normal priority still loads meanwhile; the waiting
        // one has not been asked for.
        download(picture("photo.jpg"));
        EXPECT_TRUE(low->events.empty());
        EXPECT_TRUE(portal().requestsTo("/pictures/photo.png").empty());
    });
    EXPECT_FALSE(table->isTracking());
    // With the finger lifted, the waiting download goes ahead without a second start().
    ASSERT_TRUE(runUntil([&] { return low->ended(); }));
    EXPECT_EQ(low->events.back(), "finished");
    // Takes the window off the screen, so that later tests do not meet it.
    UIWindow::hideAllWindows();
}
