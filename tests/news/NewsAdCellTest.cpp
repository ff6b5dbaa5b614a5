/*
 * Draws an ad cell against local counter routes and checks that the impression is reported once to
 * each address, then checks how the tracker address gets its query pairs. The counting test
 * depends on the requests recorded by the fixture, the address test only on the model.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/News/NewsAdCell.h"
#include "platform/ui/UILabel.h"
#include "shell/Model/HyAd.h"

class NewsAdCellTest : public NewsRequestTest {
protected:
    void SetUp() override
    {
        NewsRequestTest::SetUp();
        // One pattern answers both show and track, the two addresses makeAd hands out.
        addRoute(R"({"name": "ad.counter", "method": "GET", "path": "/ad/count/{kind}", "body": {}})");
    }

    std::shared_ptr<HyAd> makeAd()
    {
        auto ad = ModelBase::createWithDictionary<HyAd>(JSON::parseOrNull(R"({"custom": {"ad_title": "夏日新游", "ad_url": "", "openudid": "ou"}})"));
        // The blanks and line break around the address must be gone by the time it is requested.
        ad->sc = "  " + url("/ad/count/show") + "\n";
        ad->trd_show = url("/ad/count/track");
        return ad;
    }
};

TEST_F(NewsAdCellTest, RedrawingCountsTheImpressionOnce)
{
    auto ad = makeAd();
    auto cell = NewsAdCell::loadFromXib();
    for (int drawing = 0; drawing < 3; ++drawing)
        cell->loadDataWithModel(ad);
    EXPECT_EQ(cell->titleLabel()->text(), "夏日新游");
    ASSERT_TRUE(runUntil([&] { return requestsTo("/ad/count/show").size() == 1 && requestsTo("/ad/count/track").size() == 1; }));
    // A late repeat would arrive after the wait above has ended, so the counts are taken again
    // after settling.
    settle();
    EXPECT_EQ(requestsTo("/ad/count/show").size(), 1u);
    auto tracker = requestsTo("/ad/count/track");
    ASSERT_EQ(tracker.size(), 1u);
    // The tracker gets the shared device id under the name the ad asks for.
    ASSERT_EQ(tracker[0].queryItems.size(), 1u);
    EXPECT_EQ(tracker[0].queryItems[0].first, "ou");
    EXPECT_FALSE(tracker[0].queryItems[0].second.empty());
    EXPECT_TRUE(ad->hasShow);
}

TEST_F(NewsAdCellTest, TrackerAddressesGetTheirPairsAfterTheQuery)
{
    auto ad = makeAd();
    ad->custom->mac_address = "";
    // An existing query ending in "&" is continued, a bare address gets "?" first, and the result
    // ends in "&".
    EXPECT_TRUE(ad->trackerAddress("http://t.example/i?a=1&").starts_with("http://t.example/i?a=1&ou="));
    EXPECT_TRUE(ad->trackerAddress("http://t.example/i").starts_with("http://t.example/i?ou="));
    EXPECT_TRUE(ad->trackerAddress("http://t.example/i").ends_with("&"));
}
