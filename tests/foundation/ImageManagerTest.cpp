/*
 * Checks how the shared image manager answers its requesters from memory, from the two stores on
 * disk or from a transfer, and how requests for one address share a download. Manager and cache
 * are shared objects that outlive a test, so SetUp empties the loader first. Where timing matters,
 * a held reply keeps a download open while the manager's counts show that the requests have
 * reached the wanted state; letGo() then lets the answer through. To show that something did not
 * happen, settle() or finishWrites() sends a later request or write through and takes its end as
 * the sign that earlier work is over.
 */
#include "devportal/PortalTest.h"
#include "foundation/imageloader/KVImageCache.h"
#include "foundation/imageloader/KVWebImageDownloader.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/ImageDecoder.h"
#include "tests/foundation/ImageTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ImageTestSupport;

namespace {

// Everything the manager told one requester, in order, as "finish <url>",
// "fail <url> <code or none>" and "partial <url>".
class Requester : public KVWebImageManagerDelegate {
public:
    void webImageManager_didProgressWithPartialImage_forURL(KVWebImageManager&, const std::shared_ptr<UIImage>&, const std::string& url) override
    {
        events.push_back("partial " + url);
    }
    void webImageManager_didFinishWithImage_forURL_userInfo(KVWebImageManager&, const std::shared_ptr<UIImage>& image, const std::string& url,
        const Value& userInfo) override
    {
        events.push_back("finish " + url);
        // Grows in step with userInfos: entry n of both belongs to the nth finish. Failures add to
        // neither.
        images.push_back(image);
        userInfos.push_back(userInfo);
        // Runs after the answer is recorded, so a block that withdraws this requester still leaves
        // the answer counted.
        if (onFinish)
            onFinish();
    }
    void webImageManager_didFailWithError_forURL_userInfo(KVWebImageManager&, const std::optional<NSError>& error, const std::string& url,
        const Value&) override
    {
        events.push_back("fail " + url + " " + (error ? std::to_string(error->code) : "none"));
    }

    // Counts finishes and failures, not progress: the events partial, partial, finish make one
    // answer.
    size_t answers() const
    {
        return std::count_if(events.begin(), events.end(), [](const std::string& event) { return !event.starts_with("partial"); });
    }

    std::vector<std::string> events;
    std::vector<std::shared_ptr<UIImage>> images;
    std::vector<Value> userInfos;
    // Called inside the manager's delivery, which lets a test change the waiting requests while
    // the others are still to be told.
    std::function<void()> onFinish;
};

class ImageManagerTest : public PortalTest {
protected:
    void SetUp() override
    {
        // Comes before the portal's own set-up, so that an earlier test's image work has ended
        // before this test's portal is prepared.
        resetImageLoader();
        PortalTest::SetUp();
    }

    KVWebImageManager& manager() { return *KVWebImageManager::sharedManager(); }
    KVImageCache& cache() { return *KVImageCache::sharedImageCache(); }
    std::string picture(std::string_view name) const { return url("/pictures/" + std::string(name)); }
    // Counts what reached the portal, so an answer from memory or disk adds nothing.
    size_t transfers(std::string_view name) { return portal().requestsTo("/pictures/" + std::string(name)).size(); }

    // Holds the next answer of a picture route back until letGo(), so that
    // requests surely meet while its download runs.
    void holdBack(const std::string& route)
    {
        // Takes the name of a route, not an address: the tests hold "pictures.jpeg" to stop
        // photo.jpg. With times at 1, later answers of the route pass freely.
        ASSERT_TRUE(portal().setFault(route, PortalFault { .kind = PortalFault::Kind::Hold, .times = 1 }));
    }

    void letGo() { portal().releaseHeldReply(); }

    // The count is the requester's total since it was made, not the number of new answers: waiting
    // for a second one takes 2.
    static bool waitFor(const std::shared_ptr<Requester>& requester, size_t answers = 1)
    {
        return runUntil([&] { return requester->answers() >= answers; });
    }

    // Writes run in order: once a later one is on disk, the earlier ones are.
    void finishWrites()
    {
        auto marker = std::make_shared<const Bytes>(png());
        // Written to disk but not to the permanent store, since the wait below looks for the file
        // at its disk cache path.
        cache().storeImage_imageData_forKey_toDisk_isPermanentStore(UIImage::imageWithData(*marker), marker, "marker", true, false);
        ASSERT_TRUE(runUntil([&] { return FileSystem::exists(cache().cachePathForKey("marker")); }));
        // Removed again so that it does not show up in counts of the disk cache, such as the
        // single file the sharing test expects.
        cache().removeImageForKey("marker");
    }

    // Waits for a download that nobody should hear about; a later request of
    // the same requester marks the point where everything earlier arrived.
    void settle(const std::shared_ptr<Requester>& requester)
    {
        size_t before = requester->answers();
        // Retrying is allowed so that the request is not turned away should the address be listed
        // as failed.
        manager().downloadWithURL_delegate_options(picture("photo.png"), requester, KVWebImageRetryFailed);
        ASSERT_TRUE(waitFor(requester, before + 1));
        // Takes back the three entries that a finish adds, so that the caller sees just what came
        // before. A failure would add an event alone, so this relies on photo.png loading.
        requester->events.pop_back();
        requester->images.pop_back();
        requester->userInfos.pop_back();
    }
};

}

TEST_F(ImageManagerTest, AsksMemoryThenPermanentStoreThenDiskCacheThenTheNetwork)
{
    std::string address = picture("photo.png");
    // Red in the permanent store, blue in the disk cache and the portal's own colour on the
    // network: the centre pixel tells which source answered.
    ASSERT_TRUE(FileSystem::writeFileAtomically(cache().permanentStorePathForKey(address), png(0xffff0000)));
    ASSERT_TRUE(FileSystem::writeFileAtomically(cache().cachePathForKey(address), png(0xff0000ff)));
    std::vector<std::pair<CGPixel, bool>> results;
    auto requester = std::make_shared<Requester>();
    auto ask = [&] {
        manager().downloadWithURL_delegate_options_success_failure(address, requester, 0,
            [&](const std::shared_ptr<UIImage>& image, bool cached) { results.emplace_back(centerPixel(*image), cached); }, nullptr);
    };

    ask();
    ASSERT_TRUE(waitFor(requester, 1));
    // Each source that has answered is emptied so that the next ask must go one further. Memory
    // goes every time, as it is asked first.
    cache().clearMemory();
    cache().removeImageFromPermanentStoreForKey(address);
    ask();
    ASSERT_TRUE(waitFor(requester, 2));
    cache().clearMemory();
    cache().clearDisk();
    ask();
    ASSERT_TRUE(waitFor(requester, 3));
    ask();
    // No run loop turns between the ask and this check, so the answer must have come inside the
    // call.
    EXPECT_EQ(requester->answers(), 4u) << "a memory hit answers before the call returns";

    // The flag is true for memory and for both stores on disk; just the third answer, fresh from
    // the network, has it false.
    const std::pair<CGPixel, bool> expected[] = {
        { { 255, 0, 0, 255 }, true },
        { { 0, 0, 255, 255 }, true },
        { { 0x33, 0x66, 0xcc, 255 }, false },
        { { 0x33, 0x66, 0xcc, 255 }, true },
    };
    ASSERT_EQ(results.size(), 4u);
    for (size_t index = 0; index < results.size(); ++index) {
        EXPECT_EQ(results[index].first, expected[index].first) << index;
        EXPECT_EQ(results[index].second, expected[index].second) << index;
    }
    EXPECT_EQ(transfers("photo.png"), 1u);
    finishWrites();
    // The disk cache was cleared before the download, so the file found here is the one the
    // download wrote. finishWrites() has to come first, since writing goes on after the answer.
    auto stored = FileSystem::readFile(cache().cachePathForKey(address));
    ASSERT_TRUE(stored);
    EXPECT_EQ(ImageDecoder::sniff(stored->data(), stored->size()), ImageDecoder::Format::PNG) << "the bytes as downloaded";
}

TEST_F(ImageManagerTest, TwoRequestersShareOneTransferAndOneFile)
{
    holdBack("pictures.jpeg");
    auto first = std::make_shared<Requester>();
    auto second = std::make_shared<Requester>();
    manager().downloadWithURL_delegate(picture("photo.jpg"), first);
    // The first request must have its download running before the second asks, or there would be
    // nothing to join.
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 1; }));
    manager().downloadWithURL_delegate_options_userInfo(picture("photo.jpg"), second, 0, Value::dictionary({ { "row", 7 } }));
    // The second asks the cache first; it meets the download only once the
    // cache has not found the picture.
    ASSERT_TRUE(runUntil([&] { return manager().cacheQueryCount() == 0 && manager().waitingRequestCount() == 2; }));
    letGo();
    ASSERT_TRUE(waitFor(first) && waitFor(second));

    EXPECT_EQ(transfers("photo.jpg"), 1u);
    // Compares pointers: both get the very same picture object, not two decoded copies.
    EXPECT_EQ(first->images.front(), second->images.front());
    // The user info belongs to the request, not to the shared download: the second gets its row
    // back and the first, which gave none, gets null.
    EXPECT_EQ(second->userInfos.front()["row"], Value(7));
    EXPECT_TRUE(first->userInfos.front().isNull());
    finishWrites();
    EXPECT_EQ(cache().getDiskCount(), 1);
    EXPECT_EQ(manager().waitingRequestCount(), 0u);
    EXPECT_EQ(manager().downloadCount(), 0u);
}

TEST_F(ImageManagerTest, WithdrawalDropsAnswersAndCancelsDownloadsNobodyWaitsFor)
{
    std::vector<const void*> stops;
    // The observer has to be kept in a variable for the test's length, as the notices it collects
    // are read near the end.
    auto observer = NSNotificationCenter::defaultCenter().addObserver(KVWebImageDownloader::stopNotification, nullptr,
        [&](const NSNotification& notice) { stops.push_back(notice.object); });
    holdBack("pictures.jpeg");
    auto reused = std::make_shared<Requester>();
    auto other = std::make_shared<Requester>();

    // A cell reused for another row before its first picture came.
    manager().downloadWithURL_delegate(picture("photo.jpg"), reused);
    manager().downloadWithURL_delegate(picture("photo.jpg"), other);
    ASSERT_TRUE(runUntil([&] {
        // A negative index with two requests still waiting means that the other requester's cache
        // query is over and it has joined the download.
        return manager().indexOfDelegate_waitingForURL(other.get(), picture("photo.jpg")) < 0 && manager().waitingRequestCount() == 2;
    })) << "both wait for the download";
    manager().cancelForDelegate(reused.get());
    EXPECT_EQ(manager().downloadCount(), 1u) << "another request still waits for it";
    manager().downloadWithURL_delegate(picture("photo.png"), reused);
    letGo();
    ASSERT_TRUE(waitFor(reused) && waitFor(other));
    // The list holds the second address alone: the withdrawn request for photo.jpg gave no answer,
    // although its download went on for the other requester.
    EXPECT_EQ(reused->events, std::vector<std::string> { "finish " + picture("photo.png") });
    EXPECT_EQ(other->events, std::vector<std::string> { "finish " + picture("photo.jpg") });

    // Withdrawn while its cache query is open, and while its download runs.
    auto gone = std::make_shared<Requester>();
    manager().downloadWithURL_delegate(picture("photo.gif"), gone);
    // Withdrawn before the run loop turns, so the query's result finds nobody waiting and no
    // transfer starts; the count at the end of the test is 0.
    manager().cancelForDelegate(gone.get());
    manager().downloadWithURL_delegate(picture("slow.jpg"), gone);
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 1; }));
    // Forgets the stops of the downloads that ended above, so that the one counted below is the
    // cancelled download's.
    stops.clear();
    manager().cancelForDelegate(gone.get());
    // Cancelled once the run loop's turn is over, with nobody asking again.
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 0; }));
    ASSERT_EQ(stops.size(), 1u);
    // A download that ends by itself posts its stop with a null object, so a pointer here proves a
    // cancel.
    EXPECT_NE(stops[0], nullptr) << "a cancelled download names itself";
    // Gives a late answer time to arrive before the empty list is checked.
    settle(gone);
    EXPECT_TRUE(gone->events.empty());
    EXPECT_EQ(transfers("photo.gif"), 0u);
}

TEST_F(ImageManagerTest, AddressesWithoutPictureAreNotAskedAgainUnlessRetrying)
{
    auto requester = std::make_shared<Requester>();
    std::string notPicture = picture("not-a-picture.png");
    // Starts out holding an error, so that finding it empty proves the block ran and was given
    // none. An empty start would pass even if the block had not been called.
    std::optional<NSError> blockError = NSError {};
    manager().downloadWithURL_delegate_options_success_failure(notPicture, requester, 0, nullptr,
        [&](const std::optional<NSError>& error) { blockError = error; });
    ASSERT_TRUE(waitFor(requester));
    EXPECT_EQ(requester->events.back(), "fail " + notPicture + " none");
    EXPECT_FALSE(blockError) << "the failure block gets no error either";
    EXPECT_TRUE(manager().isFailedURL(notPicture));

    // Nothing can be waited for here, as no answer is due; settle() marks the point where one
    // would have come.
    manager().downloadWithURL_delegate(notPicture, requester);
    settle(requester);
    EXPECT_EQ(requester->answers(), 1u) << "refused at the door, without any answer";
    EXPECT_EQ(transfers("not-a-picture.png"), 1u);

    // Asking to retry gets past the list of failed addresses, which shows as a second transfer.
    manager().downloadWithURL_delegate_retryFailed(notPicture, requester, true);
    ASSERT_TRUE(waitFor(requester, 2));
    EXPECT_EQ(transfers("not-a-picture.png"), 2u);

    // A failed transfer is tried again next time.
    std::string missing = picture("missing.png");
    manager().downloadWithURL_delegate(missing, requester);
    ASSERT_TRUE(waitFor(requester, 3));
    EXPECT_EQ(requester->events.back(), "fail " + missing + " 404");
    // An error status does not put the address on the failed list, so a plain request sends a
    // second transfer. Only bytes that arrived but made no picture do so in this test.
    EXPECT_FALSE(manager().isFailedURL(missing));
    manager().downloadWithURL_delegate(missing, requester);
    ASSERT_TRUE(waitFor(requester, 4));
    EXPECT_EQ(transfers("missing.png"), 2u);
}

TEST_F(ImageManagerTest, OptionsChooseWhereADownloadedPictureIsStored)
{
    struct Case {
        std::string name;
        int options;
        bool inDiskCache;
        bool inPermanentStore;
    };
    // The second case adds flags that have no say in the storing, to show that the permanent store
    // flag is still picked out of the combined value.
    const Case cases[] = {
        { "photo.png", 0, true, false },
        { "photo.jpg", KVWebImagePermanentStore | KVWebImageLowPriority | KVWebImageRetryFailed, false, true },
        { "icon@2x.png", KVWebImageCacheMemoryOnly, false, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto requester = std::make_shared<Requester>();
        manager().downloadWithURL_delegate_options(picture(test.name), requester, test.options);
        ASSERT_TRUE(waitFor(requester));
        // Needed for the cases that expect no file: without it a missing file could just mean one
        // not written yet.
        finishWrites();
        EXPECT_EQ(FileSystem::exists(cache().cachePathForKey(picture(test.name))), test.inDiskCache);
        EXPECT_EQ(FileSystem::exists(cache().permanentStorePathForKey(picture(test.name))), test.inPermanentStore);
        // The last argument keeps the lookup off the disk, so a hit must come from memory.
        EXPECT_TRUE(cache().imageFromKey_fromDisk(picture(test.name), false)) << "always kept in memory";
    }
}

// The request that started the download decides where it is stored. Here that is the plain one, so
// the picture goes to the disk cache although a permanent request also receives it.
TEST_F(ImageManagerTest, AJoiningRequestDoesNotChangeWhereTheDownloadIsStored)
{
    holdBack("pictures.jpeg");
    auto plain = std::make_shared<Requester>();
    auto permanent = std::make_shared<Requester>();
    manager().downloadWithURL_delegate(picture("photo.jpg"), plain);
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 1; }));
    manager().downloadWithURL_delegate_options(picture("photo.jpg"), permanent, KVWebImagePermanentStore);
    // Joined only once its cache query has found nothing: a query still
    // open when the download is written finds the picture on disk instead,
    // and a permanent request copies what it finds into the permanent store.
    ASSERT_TRUE(runUntil([&] { return manager().cacheQueryCount() == 0; }));
    letGo();
    ASSERT_TRUE(waitFor(plain) && waitFor(permanent));
    finishWrites();
    EXPECT_TRUE(FileSystem::exists(cache().cachePathForKey(picture("photo.jpg"))));
    EXPECT_FALSE(FileSystem::exists(cache().permanentStorePathForKey(picture("photo.jpg"))));
}

TEST_F(ImageManagerTest, ARequesterWithdrawingInItsCallbackLeavesTheOthersTheirAnswer)
{
    holdBack("pictures.jpeg");
    auto first = std::make_shared<Requester>();
    auto second = std::make_shared<Requester>();
    auto third = std::make_shared<Requester>();
    for (const auto& requester : { first, second, third })
        manager().downloadWithURL_delegate(picture("photo.jpg"), requester);
    // Three waiting requests and one download mean that everyone shares the held transfer before
    // it is let go.
    ASSERT_TRUE(runUntil([&] { return manager().waitingRequestCount() == 3 && manager().downloadCount() == 1; }));
    // Told last-first: the third withdraws itself and the first.
    third->onFinish = [&] {
        manager().cancelForDelegate(third.get());
        manager().cancelForDelegate(first.get());
    };
    letGo();
    ASSERT_TRUE(waitFor(second));
    EXPECT_EQ(third->answers(), 1u);
    EXPECT_EQ(second->answers(), 1u);
    // Withdrawn before its turn, so it hears nothing although its picture had already arrived.
    EXPECT_EQ(first->answers(), 0u);
    EXPECT_EQ(manager().waitingRequestCount(), 0u);
}

// Asking for a second address does not replace the first: both requests of one requester stay open
// until each has its answer.
TEST_F(ImageManagerTest, OneRequesterHearsAboutEachOfItsAddressesOnce)
{
    auto requester = std::make_shared<Requester>();
    manager().downloadWithURL_delegate(picture("slow.jpg"), requester);
    manager().downloadWithURL_delegate(picture("photo.png"), requester);
    ASSERT_TRUE(waitFor(requester, 2));
    // Leaves room for a doubled answer to show up before the list is compared.
    settle(requester);
    // In whichever order the two transfers end.
    EXPECT_THAT(requester->events, testing::UnorderedElementsAre("finish " + picture("photo.png"), "finish " + picture("slow.jpg")));
}

TEST_F(ImageManagerTest, PartialPicturesGoOnceToEachRequester)
{
    auto requester = std::make_shared<Requester>();
    manager().downloadWithURL_delegate_options(picture("slow.jpg"), requester, KVWebImageProgressiveDownload);
    // The same requester asks twice for one address. The two requests share a single transfer yet
    // are answered separately, which is why the wait is for two answers.
    manager().downloadWithURL_delegate_options(picture("slow.jpg"), requester, KVWebImageProgressiveDownload);
    ASSERT_TRUE(waitFor(requester, 2));
    auto partials = std::count(requester->events.begin(), requester->events.end(), "partial " + picture("slow.jpg"));
    EXPECT_GT(partials, 0);
    EXPECT_EQ(transfers("slow.jpg"), 1u);
}

TEST_F(ImageManagerTest, RequestsWithoutAddressOrRequesterAreIgnored)
{
    auto requester = std::make_shared<Requester>();
    bool called = false;
    // The generic blocks take whatever arguments come, so the same body serves for success and for
    // failure.
    for (const char* address : { "", "not an address", "http://bad host/a.png" })
        manager().downloadWithURL_delegate_options_success_failure(address, requester, 0, [&](auto&&...) { called = true; }, [&](auto&&...) { called = true; });
    manager().downloadWithURL_delegate(picture("photo.png"), nullptr);
    // Checked straight after the calls: such requests are dropped at once and do not wait for a
    // cache query.
    EXPECT_EQ(manager().waitingRequestCount(), 0u);

    // A hostile scheme is asked for, but never loaded.
    manager().downloadWithURL_delegate(std::string("file:///etc/passwd"), requester);
    // This address passes the manager's own check and is turned down later by the downloader, so
    // it ends in a failure without an error instead of silence.
    ASSERT_TRUE(waitFor(requester));
    EXPECT_EQ(requester->events, std::vector<std::string> { "fail file:///etc/passwd none" });
    EXPECT_FALSE(called);
    // Covers the whole test: neither the ignored requests nor the refused one reached the portal.
    EXPECT_EQ(portal().requestCount(), 0u);
}

TEST_F(ImageManagerTest, AMissForAPictureThatArrivedMeanwhileAsksTheCacheAgain)
{
    auto requester = std::make_shared<Requester>();
    // Empty until the block runs, so the comparison with true below also fails if the block was
    // not called.
    std::optional<bool> cached;
    manager().downloadWithURL_delegate_options_success_failure(picture("photo.png"), requester, 0,
        [&](const std::shared_ptr<UIImage>&, bool fromCache) { cached = fromCache; }, nullptr);
    // As if the address's download ended while the query looked on disk:
    // in memory only, so the disk query surely misses.
    auto arrived = UIImage::imageWithData(png(0xff00ff00));
    // Stored after the request was made but before the run loop turns: the first look in memory
    // has already missed, and the disk query will miss too. The picture is found because memory is
    // asked again before a download starts.
    cache().storeImage_forKey_toDisk(arrived, picture("photo.png"), false);
    ASSERT_TRUE(waitFor(requester));
    // The same object as the one stored above, not a picture decoded from a transfer.
    EXPECT_EQ(requester->images.front(), arrived);
    EXPECT_EQ(cached, true);
    EXPECT_EQ(transfers("photo.png"), 0u);
}
