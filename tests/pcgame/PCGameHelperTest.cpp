/*
 * Checks how PCGameHelper joins the replies of a gift request and a content request into marks
 * kept by game code, and tells its delegate once when both have ended. One test holds one reply
 * back while the other request succeeds or fails, then counts the notices. The other feeds a fixed
 * content reply and reads the zone, recommendation, live and gift marks.
 */
#include "tests/games/GameRequestTest.h"

#include "Controller/PCGame/PCGameHelper.h"
#include "Controller/PCGame/PCGameHelperDelegate.h"
#include "devportal/PortalFault.h"

namespace {

// Counts the notices instead of setting a flag, so that a second notice shows up as 2.
class CountingListener : public PCGameHelperDelegate {
public:
    void requestAllFinishPC() override { ++notices; }
    int notices = 0;
};

PortalFault faultOf(PortalFault::Kind kind)
{
    PortalFault fault;
    fault.kind = kind;
    fault.status = 500;
    fault.times = 1;
    return fault;
}

class PCGameHelperTest : public GameRequestTest {
protected:
    void SetUp() override
    {
        GameRequestTest::SetUp();
        helper = PCGameHelper::create();
        helper->delegate = listener;
        // The gift list is keyed by game code as text, and 1001 has one gift. The tests ask for it
        // by number with hasGift(1001).
        addRoute(R"({"name": "test.gifts", "path": "/mgame/api/v1/gift/GiftListByGameCode", "body":
            {"errno": 0, "data": {"list": {"1001": [{"giftId": 1, "giftName": "礼包", "gameCode": 1001}]}}}})");
    }

    std::shared_ptr<PCGameHelper> helper;
    std::shared_ptr<CountingListener> listener = std::make_shared<CountingListener>();
};

} // namespace

TEST_F(PCGameHelperTest, TheListenerHearsOnceWhenBothRequestsHaveEndedWhicheverFails)
{
    struct Case {
        const char* name;
        // The route whose reply is held until the other request has ended,
        // and the route that fails at once.
        const char* slowRoute;
        const char* failingRoute;
        bool gift;
        bool live;
    };
    // The last case makes the content service fail late.
    const Case cases[] = {
        { "gift first", "content.gameContent", nullptr, true, true },
        { "content first", "test.gifts", nullptr, true, true },
        { "the earlier one fails", "content.gameContent", "test.gifts", false, true },
        { "the later one fails", "test.failingContent", nullptr, true, false },
    };
    for (const auto& each : cases) {
        // A fresh helper and listener start each case without marks and with a count of 0.
        auto fresh = PCGameHelper::create();
        auto heard = std::make_shared<CountingListener>();
        fresh->delegate = heard;
        // Faults and the request log outlive a case. Without clearing them, the wait for exactly
        // two requests below would count earlier ones too.
        portal().clearFaults();
        portal().clearRequests();
        // The route is added on reaching its case and is not removed in the loop, so this case has
        // to stay last: a case after it would run with the failing content route still in place.
        if (std::string(each.slowRoute) == "test.failingContent")
            addRoute(R"({"name": "test.failingContent", "method": "POST", "path": "/content/cms/v3/rest/cont/game/content", "status": 500, "body": {}})");
        ASSERT_TRUE(portal().setFault(each.slowRoute, faultOf(PortalFault::Kind::Hold)));
        if (each.failingRoute) {
            ASSERT_TRUE(portal().setFault(each.failingRoute, faultOf(PortalFault::Kind::Status)));
        }
        // The codes come as a number and as text, and both forms have to be accepted.
        fresh->importNewGameCodes(Array { 1001, "1002" });
        fresh->loadGameCodes(Array { 1001, "1002" });
        // Both asked, the other one ended: only the held exchange is left.
        ASSERT_TRUE(runUntil([&] { return portal().requestCount() == 2 && OperationQueue::unfinishedOperationCount() == 1; })) << each.name;
        // Runs what is already queued on the main loop, so a notice sent too early is counted
        // before the check for 0.
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(heard->notices, 0) << each.name;
        portal().releaseHeldReply();
        ASSERT_TRUE(runUntil([&] { return heard->notices > 0; })) << each.name;
        // The wait above ends at the first notice. This gives a second one time to arrive before
        // the count is compared with 1.
        settle();
        EXPECT_EQ(heard->notices, 1) << each.name;
        // A failed request loses its own marks and leaves the other's: with the gift route
        // failing, 1001 has no gift but is still live.
        EXPECT_EQ(fresh->hasGift(1001), each.gift) << each.name;
        EXPECT_EQ(fresh->hasLive(1001), each.live) << each.name;
    }
}

TEST_F(PCGameHelperTest, ZonesAreKeptByIdAndAGameWithoutOneHasNone)
{
    // The strategy field comes in two shapes, an object with an id for 101 and a plain 0 for 102.
    // They have to read as zone 77 and zone 0.
    addRoute(R"({"name": "test.content", "method": "POST", "path": "/content/cms/v3/rest/cont/game/content", "body":
        {"result": {"101": {"strategy": {"id": 77}, "gameRec": 1}, "102": {"strategy": 0, "live": 1}}}})");
    // Before anything is loaded, a lookup gives 0 or false.
    EXPECT_EQ(helper->getGonglue(101), 0);
    EXPECT_FALSE(helper->hasGift(101));
    // The null entry is skipped, so three values leave two waiting codes.
    helper->importNewGameCodes(Array { 101, Value(), "102" });
    EXPECT_EQ(helper->waitGameCodes.size(), 2u);
    helper->loadGameCodes(Array { 101, "102" });
    ASSERT_TRUE(runUntil([&] { return listener->notices == 1; }));
    EXPECT_EQ(helper->getGonglue(101), 77);
    EXPECT_EQ(helper->getGonglue(102), 0);
    EXPECT_TRUE(helper->hasRecommend(101));
    EXPECT_TRUE(helper->hasLive(102));
    // 101 has no live field in the reply, and a missing mark reads as false.
    EXPECT_FALSE(helper->hasLive(101));
    EXPECT_FALSE(helper->hasGift(999));
}
