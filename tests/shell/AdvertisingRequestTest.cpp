/*
 * Checks the ad list request together with what it leaves behind: the archived list and the
 * pictures in the image cache. Each test sets the reply with answerWith(), runs fetch() and reads
 * the archive through a new AdvertisingRequest, so the result cannot depend on the object that
 * made the request.
 */
#include "ShellRequestTest.h"

#include "foundation/imageloader/KVImageCache.h"
#include "platform/ui/ImageEncoder.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "shell/Model/Advertisement.h"
#include "shell/Model/AdvertisementList.h"
#include "shell/Protocol/AdvertisingRequest.h"

class AdvertisingRequestTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        Config::setCurrentUid(Config::generateUUID());
        Config::setIsActivateSuccess(true);
    }

    void answerWith(const std::string& reply)
    {
        // The reply is pasted in unquoted and must be a complete JSON value.
        addRoute(R"({"name": "test.adList", "method": "POST", "path": "/content/cms/v3/rest/sp/ad/list", "body": )" + reply + "}");
    }

    std::shared_ptr<RecordingDelegate> fetch()
    {
        auto delegate = makeDelegate();
        auto request = std::make_shared<AdvertisingRequest>();
        request->delegate = delegate;
        request->requestAdvertisement();
        EXPECT_TRUE(waitForOutcomes(*delegate));
        return delegate;
    }

    static void keepPicture(const std::string& address)
    {
        // The content does not matter, but the bytes must decode as a real picture, because
        // isKept() loads it again.
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 4), true, 1);
        auto picture = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        auto data = std::make_shared<const Bytes>(ImageEncoder::encodePNG(*picture->CGImage()));
        KVImageCache::sharedImageCache()->storeKeyWithDataToDisk(address, true, data);
    }

    static bool isKept(const std::string& address)
    {
        // With memory cleared first, a hit can only come from the disk.
        KVImageCache::sharedImageCache()->clearMemory();
        return KVImageCache::sharedImageCache()->imageFromKey_fromDisk(address, true) != nullptr;
    }
};

TEST_F(AdvertisingRequestTest, ANewListDropsThePicturesOfAdsItNoLongerHolds)
{
    // Both pictures are on disk before the first list names them, so the second list alone decides
    // which one goes.
    keepPicture("http://img.orvik.example/ad/a.png");
    keepPicture("http://img.orvik.example/ad/b.png");
    answerWith(R"({"adFlag": 1, "adList": [{"id": 1, "picId": "http://img.orvik.example/ad/a.png", "urlIos": "http://www.orvik.example/a", "turn": 2},
        {"id": 2, "picId": "http://img.orvik.example/ad/b.png"}]})");
    auto first = fetch();
    auto list = first->results.at(0).modelAs<AdvertisementList>();
    ASSERT_TRUE(list);
    auto ad = list->objectAtIndex<Advertisement>(0);
    EXPECT_EQ(ad->advertisementId, 1);
    EXPECT_EQ(ad->url, "http://www.orvik.example/a");
    EXPECT_EQ(ad->turn, 2);
    EXPECT_EQ(bodiesTo("/content/cms/v3/rest/sp/ad/list").at(0)["app"].stringValue(), "1");

    answerWith(R"({"adFlag": 1, "adList": [{"id": 1, "picId": "http://img.orvik.example/ad/a.png"}]})");
    fetch();
    EXPECT_TRUE(isKept("http://img.orvik.example/ad/a.png"));
    // Picture b is missing from the second list. Its removal may finish after the reply has been
    // delivered, so the test waits for it.
    EXPECT_TRUE(runUntil([] { return !isKept("http://img.orvik.example/ad/b.png"); }));
    EXPECT_EQ(AdvertisingRequest().getCachedAdvertisementList().size(), 1u);
}

TEST_F(AdvertisingRequestTest, AdsSwitchedOffOrAnEmptyListAnswerNothing)
{
    answerWith(R"({"adFlag": 1, "adList": [{"id": 5, "picId": "p"}]})");
    fetch();
    answerWith(R"({"adFlag": 0, "adList": [{"id": 6}]})");
    auto off = fetch();
    EXPECT_FALSE(off->results.at(0).model);
    // Switched off: the archive stays as it was.
    ASSERT_EQ(AdvertisingRequest().getCachedAdvertisementList().size(), 1u);
    // Still id 5 from the first reply; id 6 came with "adFlag" 0 and was not stored.
    EXPECT_EQ(AdvertisingRequest().getCachedAdvertisementList()[0]->advertisementId, 5);

    answerWith(R"({"adFlag": 1, "adList": []})");
    auto empty = fetch();
    EXPECT_FALSE(empty->results.at(0).model);
    // With "adFlag" 1 an empty list is a real answer and clears the archive, unlike the
    // switched-off reply above.
    EXPECT_TRUE(AdvertisingRequest().getCachedAdvertisementList().empty());
}
