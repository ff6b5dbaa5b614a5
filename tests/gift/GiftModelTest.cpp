/*
 * Checks how a gift derives its grab and draw states from its times, how filling from JSON treats
 * missing and unusable values, and how times become text. The states compare the gift's times with
 * the current moment, so the fixture pins the clock to kNow before a test and takes it out
 * afterwards. State tests set fields directly on a Gift, while the filling tests go through parsed
 * JSON.
 */
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Model/Gift/GiftUpdateCount.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

namespace {

// Times below are written as offsets from this moment; it is a whole number, so kNow + 1 and its
// like are exact and the boundary cases are reliable.
constexpr double kNow = 1'800'000'000.0;

class GiftModelTest : public testing::Test {
protected:
    // The clock is shared by the whole process, which is why TearDown has to remove it: a later
    // test would otherwise run at this frozen time.
    void SetUp() override { Clock::setCurrent(std::make_shared<TestClock>(kNow, 1000.0)); }
    void TearDown() override { Clock::setCurrent(nullptr); }

    static std::shared_ptr<Gift> giftOf(const char* json)
    {
        return ModelBase::createWithDictionary<Gift>(JSON::parseOrNull(json));
    }
};

} // namespace

TEST_F(GiftModelTest, GrabStateFollowsTheCodeAndTheTimes)
{
    struct Case {
        const char* account;
        double sendTime;
        double endTime;
        int64_t status;
    };
    // Both ends of the period belong to it: a start or an end exactly at kNow gives 1, and one
    // second past the end gives 2. A missing send time gives -1, and an end before the start gives
    // 4.
    const Case cases[] = {
        { "CODE", kNow + 100, kNow - 100, 3 }, // a code wins over inconsistent times
        { "", 0, kNow + 100, -1 },
        { "", kNow - 10, kNow - 20, 4 },
        { "", kNow + 1, kNow + 100, 0 },
        { "", kNow, kNow + 100, 1 },
        { "", kNow - 100, kNow, 1 },
        { "", kNow - 100, kNow - 1, 2 },
    };
    for (const auto& c : cases) {
        Gift gift;
        gift.account = c.account;
        gift.sendTime = c.sendTime;
        gift.endTime = c.endTime;
        EXPECT_EQ(gift.giftStatus(), c.status) << c.account << " " << c.sendTime - kNow << " " << c.endTime - kNow;
    }
}

TEST_F(GiftModelTest, DrawStateFollowsTheDrawPeriodAndTheGiftsEnd)
{
    struct Case {
        double taoStart;
        double taoEnd;
        double endTime;
        int64_t status;
    };
    // A missing bound gives -1. A draw that starts after the gift's own end gives 3, and this is
    // decided before "not yet open": start +200 with gift end +100 is 3, not 0.
    const Case cases[] = {
        { 0, kNow + 10, kNow + 100, -1 },
        { kNow - 10, 0, kNow + 100, -1 },
        { kNow + 200, kNow + 300, kNow + 100, 3 },
        { kNow - 100, kNow + 100, kNow - 1, 2 }, // the gift has ended inside the draw period
        { kNow + 10, kNow + 100, kNow + 200, 0 },
        { kNow, kNow + 100, kNow + 200, 1 },
        { kNow - 100, kNow - 1, kNow + 200, 2 },
    };
    for (const auto& c : cases) {
        Gift gift;
        gift.account = "HELD"; // not looked at
        gift.taoStartTime = c.taoStart;
        gift.taoEndTime = c.taoEnd;
        gift.endTime = c.endTime;
        EXPECT_EQ(gift.giftTaoStatus(), c.status) << c.taoStart - kNow << " " << c.taoEnd - kNow << " " << c.endTime - kNow;
    }
}

TEST_F(GiftModelTest, RefillingWritesEveryKeyAndClearsAStaleCode)
{
    auto gift = giftOf(R"({"giftId": 7, "giftName": "礼包", "account": "ABC", "password": "P", "qiangShow": "1",
        "sendTime": "1700000000.5", "rate": 2, "captcha": null})");
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->giftStatus(), 3);
    EXPECT_TRUE(gift->canQiang());
    EXPECT_EQ(gift->sendTime, 1700000000.5);

    // This fill names no account, password or sendTime, and they are reset, not kept. Rate "x" is
    // no number and becomes 0. With code and send time both gone, the state falls from 3 to -1.
    gift->fillDataWithDictionary(JSON::parseOrNull(R"({"giftId": "8", "giftName": "", "rate": "x", "taoShow": 1,
        "endTime": 1900000000, "gameName": null})"));
    EXPECT_EQ(gift->giftId, 8);
    EXPECT_EQ(gift->giftName, "");
    EXPECT_EQ(gift->account, "");
    EXPECT_EQ(gift->password, "");
    EXPECT_EQ(gift->sendTime, 0);
    EXPECT_EQ(gift->rate, 0);
    EXPECT_FALSE(gift->canQiang());
    EXPECT_TRUE(gift->canTao());
    EXPECT_EQ(gift->giftStatus(), -1);

    // Something other than a dictionary leaves the gift as it was, so the id stays 8.
    gift->fillDataWithDictionary(Value("not a dictionary"));
    EXPECT_EQ(gift->giftId, 8);
}

TEST_F(GiftModelTest, ListsCountsAndTimeTexts)
{
    auto list = ModelList::createWithArray<GiftList>(JSON::parseOrNull(R"([{"giftId": 1}, {"giftId": 2}])"));
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->objectAtIndex<Gift>(1)->giftId, 2);

    auto counts = ModelBase::createWithDictionary<GiftUpdateCount>(JSON::parseOrNull(R"({"perday": 3, "totalQiang": 40})"));
    EXPECT_EQ(counts->todayUpdateCount, 3);
    EXPECT_EQ(counts->todayQiangCount, 40);
    // A figure missing from the answer reads -1, which keeps "not told" apart from a real 0.
    EXPECT_EQ(counts->todayTaoCount, -1);

    Gift gift;
    // A time of 0 means not set. Two of the functions answer with nullopt and the others with
    // empty text, so callers have to check in different ways.
    EXPECT_EQ(gift.endDateString(), "");
    EXPECT_EQ(Gift::timeStringForGiftDetailView(0), std::nullopt);
    EXPECT_EQ(Gift::timeStringForGiftPromptView(0), std::nullopt);
    EXPECT_EQ(Gift::timeString(0), "");
    EXPECT_EQ(Gift::timeStringInTwoLines(0), "");
    gift.endTime = kNow;
    EXPECT_EQ(gift.endDateString().size(), 10u);
    EXPECT_EQ(*Gift::timeStringForGiftDetailView(kNow), gift.endDateString());
    EXPECT_TRUE(Gift::timeStringForGiftPromptView(kNow)->ends_with("开始发放"));
    EXPECT_NE(Gift::timeStringInTwoLines(kNow).find('\n'), std::string::npos);
}
