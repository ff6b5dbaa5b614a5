/*
 * Checks how BubbleRequest merges answers into its cached counts, lowers them when a menu is
 * opened, and turns a count into a bubble title. The cache feeds the next request, since the stamp
 * stored for a zone is sent back with it. The steps of the merge test therefore build on one
 * another and must keep their order.
 */
#include "StrategyRequestTest.h"

#include "tests/foundation/DatabaseTestSupport.h"

#include "Protocol/Strategy/BubbleRequest.h"
#include "platform/foundation/JSON.h"

namespace {

class StrategyBubbleTest : public StrategyRequestTest {
protected:
    void SetUp() override
    {
        // The sandbox is reset before the base set-up runs, so that it starts without the cache a
        // former test left behind.
        resetDatabaseSandbox();
        StrategyRequestTest::SetUp();
    }

    Value ask(BubbleRequest& request, const std::string& answer)
    {
        addContentRoute("test.bubble", "rest/cont/strategy/bubble", answer);
        auto delegate = recorder();
        request.delegate = delegate;
        // The item for zone 12 is built from the cache as it is just before the ask; with no cache
        // a null value is passed, which yields the stamp "0".
        return run(*delegate, [&] { request.requsetUpdateCountWithIDList(Array { BubbleRequest::zoneItem(12, request.getCachedStrategyBubble() ? *request.getCachedStrategyBubble() : Value::null()) }); }).value;
    }
};

TEST_F(StrategyBubbleTest, AnswersMergeAndOpenedMenusLowerTheCounts)
{
    auto shared = std::make_shared<BubbleRequest>();
    BubbleRequest& request = *shared;
    EXPECT_FALSE(request.getCachedStrategyBubble());
    // Zone 13 comes back with a count of 0 and must not enter the cache: only a positive count
    // makes an entry.
    Value merged = ask(request, R"({"result": {"strategy": [{"id": 12, "count": 3, "ts": 1400000000000, "menu": [{"id": 5, "count": 2}, {"id": 6, "count": 1}]}, {"id": 13, "count": 0}]}})");
    EXPECT_EQ(JSON::parseOrNull(requestsTo("/content/cms/v3/rest/cont/strategy/bubble").back().bodyText()),
        JSON::parseOrNull(R"({"params": {"strategy": [{"id": "12", "ts": "0"}]}})"));
    Value first = JSON::parseOrNull(R"({"12": {"id": 12, "count": 3, "ts": 1400000000000, "menu": [{"id": 5, "count": 2}, {"id": 6, "count": 1}]}})");
    EXPECT_EQ(merged, first);
    EXPECT_EQ(*request.getCachedStrategyBubble(), first);

    // Opening menu 5 takes its 2 off the zone's 3, leaving 1, and removes the menu's own count.
    // The second call finds no count there and so lowers nothing.
    request.updateBubbleCountWithStrategyID_menuID(12, 5);
    Value cached = *request.getCachedStrategyBubble();
    EXPECT_EQ(cached["12"]["count"].longValue(), 1);
    EXPECT_FALSE(cached["12"]["menu"][0].contains("count"));
    request.updateBubbleCountWithStrategyID_menuID(12, 5);
    EXPECT_EQ((*request.getCachedStrategyBubble())["12"]["count"].longValue(), 1);
    // A zone that is not in the cache must not gain an entry by being opened.
    request.updateBubbleCountWithStrategyID_menuID(99, 5);
    EXPECT_FALSE(request.getCachedStrategyBubble()->contains("99"));

    // The next ask sends the stamp back; a positive count replaces the
    // entry whole.
    Value replaced = ask(request, R"({"result": {"strategy": [{"id": 12, "count": 4, "ts": 1500000000000, "menu": [{"id": 5, "count": 4}]}]}})");
    EXPECT_EQ(JSON::parseOrNull(requestsTo("/content/cms/v3/rest/cont/strategy/bubble").back().bodyText()),
        JSON::parseOrNull(R"({"params": {"strategy": [{"id": "12", "ts": "1400000000000"}]}})"));
    EXPECT_EQ(replaced["12"]["menu"][0]["count"].longValue(), 4);
    EXPECT_EQ(replaced["12"]["count"].longValue(), 4);
}

TEST_F(StrategyBubbleTest, AFailedAskLeavesTheCache)
{
    auto shared = std::make_shared<BubbleRequest>();
    BubbleRequest& request = *shared;
    request.storeStrategyBubble(JSON::parseOrNull(R"({"12": {"id": 12, "count": 3}})"));
    addRoute(R"({"name": "test.down", "method": "POST", "path": "/content/cms/v3/rest/cont/strategy/bubble", "status": 500, "body": {}})");
    auto delegate = recorder();
    request.delegate = delegate;
    // An empty list is still sent, so the 500 reaches the delegate as its only code.
    run(*delegate, [&] { request.requsetUpdateCountWithIDList(Array {}); });
    EXPECT_EQ(delegate->codes, std::vector<int32_t> { 500 });
    EXPECT_EQ((*request.getCachedStrategyBubble())["12"]["count"].longValue(), 3);
}

TEST_F(StrategyBubbleTest, BubblesShowCountsUpToNinetyNine)
{
    struct Case {
        long count;
        std::optional<std::string> title;
    };
    // A count below 1 has no title at all, rather than an empty one. 99 is the last number written
    // out; from 100 on it is "99+".
    for (const Case& each : { Case { 0, std::nullopt }, Case { -2, std::nullopt }, Case { 7, "7" }, Case { 42, "42" }, Case { 99, "99" }, Case { 100, "99+" }, Case { 150, "99+" } })
        EXPECT_EQ(BubbleRequest::bubbleTitle(each.count), each.title) << each.count;
}

} // namespace
