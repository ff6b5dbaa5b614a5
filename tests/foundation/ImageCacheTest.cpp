/*
 * Tests the picture cache, which keeps pictures in memory and as files in two folders, a disk
 * cache and a permanent store. The tests put files straight into a folder or go through the store
 * calls, then check what queries, synchronous reads, removals and cleaning leave behind. Queued
 * queries answer through a recording delegate while a helper waits for the answer. Writes are
 * queued too, so a test that checks for a file the cache should or should not have written first
 * waits for the queue to drain. The cache is a shared instance, hence the reset before each test.
 */
#include "foundation/ApplicationNotifications.h"
#include "foundation/imageloader/ImageScaledForAddress.h"
#include "foundation/imageloader/KVImageCache.h"
#include "foundation/imageloader/KVWebImageRequestInfo.h"
#include "foundation/imageloader/UIImage+GIF.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TestClock.h"
#include "platform/ui/ImageDecoder.h"
#include "tests/foundation/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace ImageTestSupport;

namespace {

// Every answer a query gave, in order.
class CacheAnswers : public KVImageCacheDelegate {
public:
    // A null image stands for "not found", so hits and misses share one list and their order is
    // kept.
    struct Answer {
        std::string key;
        std::shared_ptr<UIImage> image;
        std::shared_ptr<KVWebImageRequestInfo> userInfo;
    };

    void imageCache_didFindImage_forKey_userInfo(KVImageCache&, const std::shared_ptr<UIImage>& image, const std::string& key,
        const std::shared_ptr<KVWebImageRequestInfo>& userInfo) override
    {
        answers.push_back({ key, image, userInfo });
    }
    void imageCache_didNotFindImageForKey_userInfo(KVImageCache&, const std::string& key, const std::shared_ptr<KVWebImageRequestInfo>& userInfo) override
    {
        answers.push_back({ key, nullptr, userInfo });
    }

    std::vector<Answer> answers;
};

// The members are initialised before SetUp runs, so the shared cache is fetched first and the
// reset comes after it.
class ImageCacheTest : public testing::Test {
protected:
    void SetUp() override { resetImageLoader(); }

    KVImageCache& cache() { return *m_cache; }

    // The answer of one queued query.
    CacheAnswers::Answer query(const std::string& key, int options = 0)
    {
        // A fresh object for each query lets the pointer comparison below prove that the answer
        // belongs to this query.
        auto info = std::make_shared<KVWebImageRequestInfo>();
        info->options = options;
        // Clear before asking, not after: a memory hit answers inside the call itself, and a later
        // clear would throw that answer away.
        m_answers->answers.clear();
        cache().queryDiskCacheForKey_delegate_userInfo(key, m_answers, info);
        EXPECT_TRUE(runUntil([&] { return !m_answers->answers.empty(); }));
        // EXPECT_TRUE does not stop the function, so after a timeout this return keeps front()
        // from being called on an empty vector.
        if (m_answers->answers.empty())
            return {};
        EXPECT_EQ(m_answers->answers.front().userInfo, info) << "the query's object comes back unchanged";
        return m_answers->answers.front();
    }

    // Writes run one at a time in order: once a later one is on disk, every
    // earlier one is done.
    void finishWrites()
    {
        auto marker = std::make_shared<const Bytes>(png());
        cache().storeImage_imageData_forKey_toDisk_isPermanentStore(kv_ImageWithData(*marker), marker, "marker", true, false);
        // The marker goes to the disk cache, behind the writes queued so far. A failed ASSERT here
        // leaves only this helper; the calling test runs on.
        ASSERT_TRUE(runUntil([&] { return FileSystem::exists(cache().cachePathForKey("marker")); }));
        // Without this the marker would show up in later checks of the memory count and the number
        // of disk files.
        cache().removeImageForKey("marker");
    }

    static void writeFile(const std::string& path, const Bytes& bytes) { ASSERT_TRUE(FileSystem::writeFileAtomically(path, bytes)); }

    std::shared_ptr<KVImageCache> m_cache = KVImageCache::sharedImageCache();
    // The fixture owns the delegate. Queries can be handed a weak pointer, so something outside
    // the cache has to keep the recorder alive until the answer arrives.
    std::shared_ptr<CacheAnswers> m_answers = std::make_shared<CacheAnswers>();
};

}

TEST_F(ImageCacheTest, StoresLiveInCachesAndFileNamesAreTheMD5OfTheKey)
{
    EXPECT_EQ(cache().diskCachePath(), Sandbox::cachesDirectory() + "/ImageCache");
    EXPECT_EQ(cache().permanentStorePath(), Sandbox::cachesDirectory() + "/ImagePermanentStore");
    EXPECT_TRUE(FileSystem::isDirectory(cache().diskCachePath()));
    EXPECT_TRUE(FileSystem::isDirectory(cache().permanentStorePath()));

    // The key holds slashes, dots and a query string. Since the file name is 32 hex digits of a
    // hash, none of these can reach the path and lead out of the folder.
    std::string key = "http://img.example.com/a/../../etc/passwd?x=1";
    std::string name = cache().cacheFileNameForKey(key);
    EXPECT_EQ(name, Crypto::md5Hex(key));
    EXPECT_EQ(name.size(), 32u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(cache().cacheFileNameForKey(key), name);
    EXPECT_NE(cache().cacheFileNameForKey(key + "2"), name);
    EXPECT_EQ(cache().cachePathForKey(key), cache().diskCachePath() + "/" + name);
    EXPECT_EQ(cache().permanentStorePathForKey(key), cache().permanentStorePath() + "/" + name);
}

TEST_F(ImageCacheTest, QueriesPreferThePermanentStoreAndSynchronousReadsTheDiskCache)
{
    std::string key = "http://h/both.png";
    // The colours tell which file was read: opaque red lies in the permanent store, opaque blue in
    // the disk cache, both under the same key.
    writeFile(cache().permanentStorePathForKey(key), png(0xffff0000));
    writeFile(cache().cachePathForKey(key), png(0xff0000ff));

    auto answer = query(key);
    ASSERT_TRUE(answer.image);
    EXPECT_EQ(answer.key, key);
    EXPECT_EQ(centerPixel(*answer.image), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(cache().memoryCount(), 1u) << "a found picture stays in memory";

    // The query left the red picture in memory under this key; it has to go so that the next read
    // takes a file.
    cache().clearMemory();
    auto read = cache().imageFromKey(key);
    ASSERT_TRUE(read);
    EXPECT_EQ(centerPixel(*read), (CGPixel { 0, 0, 255, 255 }));
    // With false no file is read, so getting the same object back proves that the synchronous read
    // also fills the memory store.
    EXPECT_EQ(cache().imageFromKey_fromDisk(key, false), read) << "now in memory";
}

TEST_F(ImageCacheTest, MemoryHitAnswersBeforeTheQueryReturns)
{
    auto image = kv_ImageWithData(png());
    cache().storeImage_forKey_toDisk(image, "http://h/m.png", false);
    // Nothing waits between this call and the check, so the test fails if a memory hit is answered
    // through the queue.
    cache().queryDiskCacheForKey_delegate_userInfo("http://h/m.png", m_answers, nullptr);
    ASSERT_EQ(m_answers->answers.size(), 1u);
    EXPECT_EQ(m_answers->answers[0].image, image);

    // An empty key counts as a miss and is also answered within the call, with the empty key
    // passed back.
    cache().queryDiskCacheForKey_delegate_userInfo("", m_answers, nullptr);
    ASSERT_EQ(m_answers->answers.size(), 2u);
    EXPECT_EQ(m_answers->answers[1].key, "");
    EXPECT_EQ(m_answers->answers[1].image, nullptr);

    // The recorder dies at the end of the inner block, which leaves an expired weak pointer to
    // pass as the delegate.
    std::weak_ptr<KVImageCacheDelegate> gone;
    {
        auto shortLived = std::make_shared<CacheAnswers>();
        gone = shortLived;
    }
    // The key is still in memory, so there would be something to report, but nobody is left to
    // receive it.
    cache().queryDiskCacheForKey_delegate_userInfo("http://h/m.png", gone, nullptr);
    EXPECT_EQ(query("http://h/none.png").image, nullptr) << "and the query without delegate did nothing";
}

TEST_F(ImageCacheTest, QueryWithPermanentOptionCopiesADiskCachePictureAsJPEG)
{
    std::string key = "http://h/ad.png";
    writeFile(cache().cachePathForKey(key), png(0xff00ff00));

    ASSERT_TRUE(query(key, KVWebImagePermanentStore).image);
    // The query's answer does not show that the copy has been written, so wait for the queue
    // before reading the file.
    finishWrites();
    auto copy = FileSystem::readFile(cache().permanentStorePathForKey(key));
    ASSERT_TRUE(copy);
    // The source file is a PNG, so finding a JPEG shows that the picture was encoded anew and the
    // file not just duplicated.
    EXPECT_EQ(ImageDecoder::sniff(copy->data(), copy->size()), ImageDecoder::Format::JPEG);
    EXPECT_TRUE(FileSystem::exists(cache().cachePathForKey(key))) << "the disk-cache file stays";

    // The same steps without the option. Waiting for the writes first makes the missing file mean
    // "never written" and not "not yet written".
    std::string other = "http://h/plain.png";
    writeFile(cache().cachePathForKey(other), png());
    ASSERT_TRUE(query(other).image);
    finishWrites();
    EXPECT_FALSE(FileSystem::exists(cache().permanentStorePathForKey(other)));
}

TEST_F(ImageCacheTest, StoringWritesTheBytesOrAJPEGToTheChosenStore)
{
    auto bytes = std::make_shared<const Bytes>(png(0xffcc6633));
    auto image = kv_ImageWithData(*bytes);
    // The last two flags are toDisk and isPermanentStore: true, false writes to the disk cache,
    // and true, true to the permanent store alone. Given bytes are written as they are; the call
    // without bytes below has to encode the picture, and comes out as JPEG.
    cache().storeImage_imageData_forKey_toDisk_isPermanentStore(image, bytes, "http://h/bytes.png", true, false);
    cache().storeImage_imageData_forKey_toDisk_isPermanentStore(image, bytes, "http://h/kept.png", true, true);
    cache().storeImage_forKey(image, "http://h/encoded.png");
    cache().storeImage_forKey_toDisk(image, "http://h/memory.png", false);
    finishWrites();

    EXPECT_EQ(FileSystem::readFile(cache().cachePathForKey("http://h/bytes.png")), *bytes);
    EXPECT_EQ(FileSystem::readFile(cache().permanentStorePathForKey("http://h/kept.png")), *bytes);
    EXPECT_FALSE(FileSystem::exists(cache().cachePathForKey("http://h/kept.png")));
    auto encoded = FileSystem::readFile(cache().cachePathForKey("http://h/encoded.png"));
    ASSERT_TRUE(encoded);
    EXPECT_EQ(ImageDecoder::sniff(encoded->data(), encoded->size()), ImageDecoder::Format::JPEG);
    EXPECT_FALSE(FileSystem::exists(cache().cachePathForKey("http://h/memory.png")));
    EXPECT_EQ(cache().imageFromKey_fromDisk("http://h/memory.png", false), image);
}

TEST_F(ImageCacheTest, StoringWithoutPictureOrKeyChangesNothing)
{
    cache().storeImage_forKey(nullptr, "http://h/nothing.png");
    cache().storeImage_forKey(kv_ImageWithData(png()), "");
    // Valid bytes do not make up for a missing picture: even with both flags set nothing is
    // written.
    cache().storeImage_imageData_forKey_toDisk_isPermanentStore(nullptr, std::make_shared<const Bytes>(png()), "http://h/nothing.png", true, true);
    finishWrites();
    EXPECT_EQ(cache().memoryCount(), 0u);
    EXPECT_EQ(cache().getDiskCount(), 0);
    EXPECT_EQ(FileSystem::contentsOfDirectory(cache().permanentStorePath())->size(), 0u);
}

TEST_F(ImageCacheTest, At2xKeysReadBackAtScaleTwoFromEitherStore)
{
    std::string disk = "http://h/icon@2x.png";
    std::string permanent = "http://h/logo@2x.png";
    // 8 x 6 pixels at scale 2 make 4 x 3 points, the size expected below.
    writeFile(cache().cachePathForKey(disk), png(0xff000000, 8, 6));
    writeFile(cache().permanentStorePathForKey(permanent), png(0xff000000, 8, 6));

    for (const auto& key : { disk, permanent }) {
        SCOPED_TRACE(key);
        auto queried = query(key).image;
        ASSERT_TRUE(queried);
        EXPECT_EQ(queried->scale(), 2);
        EXPECT_EQ(queried->size(), (CGSize { 4, 3 }));
        // With memory empty, the synchronous read has to take a file. For the second key the test
        // put one only in the permanent store, so that folder must be searched too.
        cache().clearMemory();
        auto read = cache().imageFromKey(key);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->scale(), 2);
    }
    // The address now ends in the query string and not in the extension, so the @2x rule does not
    // apply and the scale stays 1.
    writeFile(cache().cachePathForKey("http://h/icon@2x.png?v=2"), png());
    EXPECT_EQ(cache().imageFromKey("http://h/icon@2x.png?v=2")->scale(), 1);
}

TEST_F(ImageCacheTest, GIFFilesComeBackAnimatedAndBadFilesAsNotFound)
{
    std::string key = "http://h/anim.gif";
    writeFile(cache().cachePathForKey(key), gif({ { 0xff0000, 10 }, { 0x00ff00, 10 } }));
    auto animated = query(key).image;
    ASSERT_TRUE(animated);
    EXPECT_TRUE(animated->isAnimated()) << "an animated picture is not forced into a still one";

    // The bombs are small files that claim huge pictures: 100,000 x 100,000 is ten billion pixels.
    // They must end as a plain miss, both for the queued query and for the synchronous read.
    const std::pair<const char*, Bytes> bad[] = {
        { "text", { 'o', 'o', 'p', 's' } },
        { "bomb", pngClaimingSize(100000, 100000) },
        { "zero", pngClaimingSize(0, 0) },
        { "GIF bomb", gifClaimingSize(65535, 65535) },
    };
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        std::string badKey = std::string("http://h/") + name;
        writeFile(cache().cachePathForKey(badKey), bytes);
        EXPECT_EQ(query(badKey).image, nullptr);
        EXPECT_EQ(cache().imageFromKey(badKey), nullptr);
    }
}

TEST_F(ImageCacheTest, ClearDiskEmptiesTheDiskCacheAndLeavesThePermanentStore)
{
    writeFile(cache().cachePathForKey("a"), png());
    writeFile(cache().cachePathForKey("b"), jpeg());
    writeFile(cache().permanentStorePathForKey("c"), png());
    EXPECT_EQ(cache().getDiskCount(), 2);
    EXPECT_GT(cache().getSize(), 0);

    cache().clearDisk();
    EXPECT_EQ(cache().getDiskCount(), 0);
    EXPECT_EQ(cache().getSize(), 0);
    // The folder itself must still be there after clearing, so that later writes have a place to
    // go.
    EXPECT_TRUE(FileSystem::isDirectory(cache().diskCachePath()));
    EXPECT_TRUE(FileSystem::exists(cache().permanentStorePathForKey("c")));
}

TEST_F(ImageCacheTest, CleanDiskDeletesFilesAtOrBeyondTheMaximumAge)
{
    constexpr double now = 1'700'000'000;
    // With the clock fixed, a file's age is exactly now minus its modification date, and the
    // one-second boundary cases cannot drift while the test runs.
    Clock::setCurrent(std::make_shared<TestClock>(now, 1000));
    struct Case {
        int64_t maxAge;
        double age;
        bool deleted;
    };
    // The limit is inclusive: with the default of 604,800 seconds (seven days) a file of exactly
    // that age goes, and one a second younger stays.
    const Case cases[] = {
        { KVImageCache::defaultMaxCacheAge, 604800, true },
        { KVImageCache::defaultMaxCacheAge, 604799, false },
        { KVImageCache::defaultMaxCacheAge, 0, false },
        { 60, 60, true },
        { 60, 59, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.maxAge << " " << test.age);
        KVImageCache::setMaxCacheAge(test.maxAge);
        // Both files are written anew each round, because the round before may have deleted the
        // disk-cache one.
        writeFile(cache().cachePathForKey("file"), png());
        writeFile(cache().permanentStorePathForKey("file"), png());
        ASSERT_TRUE(FileSystem::setModificationDate(cache().cachePathForKey("file"), now - test.age));
        // The permanent file is made a million seconds older still, about eleven and a half days,
        // which is past each limit in the table.
        ASSERT_TRUE(FileSystem::setModificationDate(cache().permanentStorePathForKey("file"), now - test.age - 1e6));
        cache().cleanDisk();
        EXPECT_EQ(FileSystem::exists(cache().cachePathForKey("file")), !test.deleted);
        EXPECT_TRUE(FileSystem::exists(cache().permanentStorePathForKey("file"))) << "the permanent store is never cleaned";
    }
    // The maximum age and the clock are set through static functions and outlive this fixture, so
    // both are put back for the tests that follow.
    KVImageCache::setMaxCacheAge(KVImageCache::defaultMaxCacheAge);
    Clock::setCurrent(nullptr);
}

TEST_F(ImageCacheTest, SizeCountsBeyondTwoGigabytes)
{
    std::string path = cache().cachePathForKey("huge");
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // 3,221,225,472 bytes, above the 2,147,483,647 a signed 32-bit number can hold. The LL suffix
    // matters, as shifting a plain int this far would overflow.
    constexpr int64_t threeGigabytes = 3LL << 30;
    // A sparse file: its size is counted, no disk space is taken.
    ASSERT_EQ(::ftruncate(fd, threeGigabytes), 0);
    ::close(fd);
    writeFile(cache().cachePathForKey("small"), Bytes(100, 1));
    EXPECT_EQ(cache().getSize(), threeGigabytes + 100);
    EXPECT_EQ(cache().getDiskCount(), 2);
}

TEST_F(ImageCacheTest, RemovingDeletesFromMemoryAndTheNamedStore)
{
    auto image = kv_ImageWithData(png());
    std::string key = "http://h/r.png";
    writeFile(cache().cachePathForKey(key), png());
    writeFile(cache().permanentStorePathForKey(key), png());
    cache().storeImage_forKey_toDisk(image, key, false);

    // With false only the memory entry goes. The call without the flag, further down, deletes the
    // disk-cache file as well, but not the permanent one.
    cache().removeImageForKey_fromDisk(key, false);
    EXPECT_EQ(cache().imageFromKey_fromDisk(key, false), nullptr);
    EXPECT_TRUE(FileSystem::exists(cache().cachePathForKey(key)));
    cache().removeImageForKey(key);
    EXPECT_FALSE(FileSystem::exists(cache().cachePathForKey(key)));
    EXPECT_TRUE(FileSystem::exists(cache().permanentStorePathForKey(key)));
    // Put the picture back in memory, so that the null read at the end also shows that removal
    // from the permanent store clears the memory entry.
    cache().storeImage_forKey_toDisk(image, key, false);
    cache().removeImageFromPermanentStoreForKey(key);
    EXPECT_FALSE(FileSystem::exists(cache().permanentStorePathForKey(key)));
    EXPECT_EQ(cache().imageFromKey(key), nullptr);
}

TEST_F(ImageCacheTest, CopyToPermanentStoreTakesTheDiskCachePictureAsJPEG)
{
    std::string key = "http://h/c.gif";
    // Nothing is stored under this key yet, and the next key is empty. Neither call may fail or
    // leave a file, which the count of one at the end confirms.
    cache().copyImageToPermanentStoreForKey(key);
    cache().copyImageToPermanentStoreForKey("");
    writeFile(cache().cachePathForKey(key), gif({ { 0x0000ff, 10 }, { 0xff0000, 10 } }, 8, 8));
    cache().copyImageToPermanentStoreForKey(key);
    finishWrites();
    auto copy = FileSystem::readFile(cache().permanentStorePathForKey(key));
    ASSERT_TRUE(copy);
    auto image = kv_ImageWithData(*copy);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->isAnimated());
    // JPEG is lossy, so the blue of the first frame is checked against a bound and not for an
    // exact value.
    EXPECT_GT(centerPixel(*image).blue, 200) << "the first frame";
    EXPECT_EQ(FileSystem::contentsOfDirectory(cache().permanentStorePath())->size(), 1u);
}

TEST_F(ImageCacheTest, MemoryStoreKeepsItsLimitsAndEmptiesOnNotices)
{
    // 100 x 100 points at scale 1: a cost of 10,000 each.
    for (int index = 0; index < 25; ++index)
        cache().storeImage_forKey_toDisk(kv_ImageWithData(png(0xff000000, 100, 100)), "k" + std::to_string(index), false);
    // Of 25 pictures the last 20 stay, k5 to k24. Their cost of 200,000 is far below the 3,000,000
    // reached later, so here the count limit is at work.
    EXPECT_EQ(cache().memoryCount(), KVImageCache::memoryCountLimit);
    EXPECT_EQ(cache().memoryCost(), 20u * 10'000);
    EXPECT_TRUE(cache().imageFromKey_fromDisk("k24", false));
    EXPECT_FALSE(cache().imageFromKey_fromDisk("k0", false)) << "the oldest go first";

    // 1000 x 750 points at scale 2 (@2x): 1,500,000 each, so two fit, not three.
    auto big = imageScaledForAddress("b@2x.png", kv_ImageWithData(png(0xff000000, 2000, 1500)));
    for (const char* key : { "big1@2x.png", "big2@2x.png", "big3@2x.png" })
        cache().storeImage_forKey_toDisk(big, key, false);
    // One entry costs 1000 x 750 x 2 = 1,500,000, counted for each key although all three share
    // one picture. The total is exactly two of them, so the older small pictures have been pushed
    // out as well.
    EXPECT_EQ(cache().memoryCost(), 3'000'000u);
    EXPECT_TRUE(cache().imageFromKey_fromDisk("big3@2x.png", false));
    EXPECT_FALSE(cache().imageFromKey_fromDisk("big1@2x.png", false));

    NSNotificationCenter::defaultCenter().postNotification(kApplicationMemoryWarningNotification);
    EXPECT_EQ(cache().memoryCount(), 0u);
    // Memory is empty after the first notice, so it needs a new entry before the second one can
    // prove anything.
    cache().storeImage_forKey_toDisk(big, "big1@2x.png", false);
    NSNotificationCenter::defaultCenter().postNotification("UIApplicationDidEnterBackgroundNotification");
    EXPECT_EQ(cache().memoryCount(), 0u);
}
