/*
 * Tests the two requests behind the news screens, one for lists and one for single articles,
 * against the test portal. A source number picks the address and the method: columns are posted,
 * games and strategies are fetched with a query. Answers reach a recording delegate and are also
 * archived, and the tests compare what the delegate got with what the archive gives back. The
 * fixtures' fetch helpers send one request and wait for its outcome.
 */
#include "tests/news/NewsTestSupport.h"

#include "Protocol/News/NewsDetailRequest.h"
#include "Protocol/News/NewsListRequest.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/NewsDetailList.h"
#include "shell/Model/Advertisement.h"
#include "shell/Model/AdvertisementList.h"

#include <cstdlib>

namespace {

// An answer without a "content" model gives an empty list, so a missing page can be compared like
// any other.
std::vector<int64_t> idsOf(const RequestResult& answer)
{
    std::vector<int64_t> ids;
    if (auto content = answer.modelForKey<NewsDetailList>("content")) {
        for (const auto& element : *content)
            ids.push_back(static_cast<NewsDetail&>(*element).newsId);
    }
    return ids;
}

} // namespace

class NewsListRequestTest : public NewsRequestTest {
protected:
    std::shared_ptr<NewsListRequest> request = std::make_shared<NewsListRequest>();
    std::shared_ptr<RecordingDelegate> delegate = makeDelegate();

    void SetUp() override
    {
        NewsRequestTest::SetUp();
        request->delegate = delegate;
    }

    RequestResult fetch(const Dictionary& params, double orderts, int32_t id, int32_t source)
    {
        // The delegate collects outcomes over the whole test, so one more than before is waited
        // for.
        size_t before = delegate->outcomes();
        request->getNewsList_orderts_withID_source(params, orderts, id, source);
        EXPECT_TRUE(waitForOutcomes(*delegate, before + 1));
        EXPECT_EQ(delegate->events.back(), "success");
        // If nothing came, an empty answer is returned, so the caller's checks fail instead of
        // reading past the end.
        return delegate->results.empty() ? RequestResult {} : delegate->results.back();
    }
};

TEST_F(NewsListRequestTest, ColumnPostsItsParametersAndKeepsOnlyTheFirstPage)
{
    Dictionary params { { "page", "1" }, { "size", "20" }, { "orderts", "0" }, { "menu", "0" } };
    RequestResult first = fetch(params, 0, 101, NewsListRequest::Column);
    auto bodies = bodiesTo("/content/cms/v3/rest/ops/column/101/news");
    ASSERT_EQ(bodies.size(), 1u);
    // The parameters are text and are posted as text, not turned into numbers.
    EXPECT_EQ(bodies[0]["page"].stringValue(), "1");
    EXPECT_EQ(bodies[0]["size"].stringValue(), "20");
    EXPECT_EQ(idsOf(first).size(), 10u);
    EXPECT_EQ(request->columnID, 101);
    EXPECT_EQ(first.value["more"].intValue(), 1);
    EXPECT_EQ(first.value["rowCount"].intValue(), 40);

    // Page 2 gets a single article of its own, so if it replaced the archived first page the ids
    // compared below would differ.
    answerContent("page2", "POST", "rest/ops/column/101/news", R"({"result": {"more": 0, "content": [{"id": 1}]}})");
    params.set("page", "2");
    RequestResult second = fetch(params, 1432990000000, 101, NewsListRequest::Column);
    EXPECT_EQ(idsOf(second), (std::vector<int64_t> { 1 }));

    RequestResult kept = request->getCacheDataWithID_source_menu(101, NewsListRequest::Column, 0);
    EXPECT_EQ(idsOf(kept), idsOf(first));
    EXPECT_EQ(kept.value["sids"], first.value["sids"]);
}

TEST_F(NewsListRequestTest, SourceIdsAndAdsOfAnAnswer)
{
    answerContent("ids", "POST", "rest/ops/column/5/news", R"({
        "result": {"rowCount": 3, "more": 0, "content": [
            {"id": 1, "newsKey": "key_1", "newsClass": "3", "newsChannel": "10"},
            {"id": 2, "newsClass": "3", "newsChannel": "10", "newsTitle": "标题",
             "contentPicList": "[\"a.jpg\",\"b.jpg\"]", "contentVpicList": "[\"v.jpg\"]"},
            {"id": 3, "newsClass": "3", "newsChannel": 10.5, "newsKey": ""},
            {"id": 4, "newsClass": {"x": 1}}]},
        "adList": [{"turn": 1, "position": 3}, {"turn": 0, "position": 0}]})");
    RequestResult answer = fetch(Dictionary { { "page", "1" } }, 0, 5, NewsListRequest::Column);
    auto content = answer.modelForKey<NewsDetailList>("content");
    ASSERT_TRUE(content);
    // A key sent by the server is taken as the source id. Without one, or with an empty one, the
    // id is put together from article id, class and channel: 2, 3 and 10 give 2_3_10.
    EXPECT_EQ(content->objectAtIndex<NewsDetail>(0)->sid, "key_1");
    auto second = content->objectAtIndex<NewsDetail>(1);
    EXPECT_EQ(second->sid, "2_3_10");
    EXPECT_EQ(second->title, "标题");
    // The picture lists arrive as JSON arrays inside strings and are unpacked into two and one
    // entries.
    EXPECT_EQ(second->contentPicArray.size(), 2u);
    EXPECT_EQ(second->contentVpicArray.size(), 1u);
    // A number for the channel still arrives as text; a channel-less item
    // adds no id.
    EXPECT_EQ(content->objectAtIndex<NewsDetail>(2)->sid, "3_3_10.5");
    EXPECT_EQ(content->objectAtIndex<NewsDetail>(3)->sid, "");
    // The ids are joined by commas in list order, and the article without one leaves no gap.
    EXPECT_EQ(answer.value["sids"].stringValue(), "key_1,2_3_10,3_3_10.5");

    auto ads = answer.modelForKey<AdvertisementList>("adList");
    ASSERT_TRUE(ads);
    ASSERT_EQ(ads->count(), 2u);
    // Turn and position come out one lower than sent: 1 and 3 become 0 and 2. The second ad's
    // position 0 stays 0 and does not become negative.
    EXPECT_EQ(ads->objectAtIndex<Advertisement>(0)->turn, 0);
    EXPECT_EQ(ads->objectAtIndex<Advertisement>(0)->position, 2);
    EXPECT_EQ(ads->objectAtIndex<Advertisement>(1)->position, 0);
}

TEST_F(NewsListRequestTest, GameAndStrategySourcesAskByCursor)
{
    // The cursor is sent without its fraction, and the page size of 20 is added though the
    // parameters name none.
    RequestResult game = fetch(Dictionary { { "page", "3" } }, 1432990000000.4, 42, NewsListRequest::GameNews);
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/popgame/42/news"), "orderts=1432990000000&page=3&size=20");
    EXPECT_EQ(idsOf(game), (std::vector<int64_t> { 9101, 9102 }));
    EXPECT_EQ(request->pageIndex, 3);

    RequestResult menu = fetch(Dictionary { { "page", "1" }, { "menu", "8" } }, 0, 42, NewsListRequest::StrategyMenu);
    // No page number: the cursor alone pages a menu.
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/strategy/42/menu/8/news"), "orderts=0&size=20");
    // The key holds both the strategy and the menu, so the menus of one strategy do not overwrite
    // each other.
    EXPECT_EQ(request->cacheKey, "StrategyNewsListRequestTS_42_8");
    EXPECT_EQ(idsOf(request->getCacheDataWithID_source_menu(42, NewsListRequest::StrategyMenu, 8)), idsOf(menu));
    // Page 3 of the game was not kept.
    EXPECT_TRUE(idsOf(request->getCacheDataWithID_source_menu(42, NewsListRequest::GameNews, 0)).empty());
}

TEST_F(NewsListRequestTest, EmptyReplyGivesNothingButIsKept)
{
    answerContent("empty", "POST", "rest/ops/column/6/news", "{}");
    RequestResult answer = fetch(Dictionary { { "page", "1" } }, 0, 6, NewsListRequest::Column);
    EXPECT_TRUE(answer.value.isNull());
    EXPECT_TRUE(answer.modelsByKey.empty());
    // Even an empty reply is archived, under a key ending in the column id. Column 7 was never
    // asked for and gives an empty answer too.
    EXPECT_TRUE(request->getProtocolCacheDataWithKey("ColumnNewsListRequestTS_6").has_value());
    EXPECT_TRUE(request->getCacheDataWithID_source_menu(7, NewsListRequest::Column, 0).modelsByKey.empty());
}

TEST_F(NewsListRequestTest, FailureKeepsTheFirstPage)
{
    fetch(Dictionary { { "page", "1" } }, 0, 101, NewsListRequest::Column);
    addRoute(R"({"name": "broken", "method": "POST", "path": "/content/cms/v3/rest/ops/column/101/news", "status": 503, "body": {}})");
    // Called directly because fetch expects a success, and this one has to fail.
    request->getNewsList_orderts_withID_source(Dictionary { { "page", "1" } }, 0, 101, NewsListRequest::Column);
    ASSERT_TRUE(waitForOutcomes(*delegate, 2));
    EXPECT_EQ(delegate->codes, (std::vector<int32_t> { 503 }));
    // The 503 leaves the ten articles of the earlier success in the archive.
    EXPECT_EQ(idsOf(request->getCacheDataWithID_source_menu(101, NewsListRequest::Column, 0)).size(), 10u);
}

// Fetches single articles with the time zone fixed, since their times are shown in local time.
class NewsDetailRequestTest : public NewsRequestTest {
protected:
    std::shared_ptr<NewsDetailRequest> request = std::make_shared<NewsDetailRequest>();
    std::shared_ptr<RecordingDelegate> delegate = makeDelegate();

    void SetUp() override
    {
        NewsRequestTest::SetUp();
        request->delegate = delegate;
        // Local times depend on the process's zone. This one is eight hours ahead of GMT, which
        // the expected times below rely on.
        setenv("TZ", "Asia/Shanghai", 1);
    }

    void TearDown() override
    {
        // The zone belongs to the whole process, so it must not stay set for the tests that
        // follow.
        unsetenv("TZ");
        NewsRequestTest::TearDown();
    }

    std::shared_ptr<NewsDetail> fetch(const Dictionary& params, int32_t source)
    {
        size_t before = delegate->outcomes();
        request->NewsDetailWithParams_source(params, source);
        EXPECT_TRUE(waitForOutcomes(*delegate, before + 1));
        return delegate->results.empty() ? nullptr : delegate->results.back().modelAs<NewsDetail>();
    }
};

TEST_F(NewsDetailRequestTest, ColumnArticleIsPostedAndPrepared)
{
    auto article = fetch(Dictionary { { "newsId", "9001" }, { "columnId", "101" } }, 1);
    ASSERT_TRUE(article);
    auto bodies = bodiesTo("/content/cms/v3/rest/ops/news/9001");
    ASSERT_EQ(bodies.size(), 1u);
    // A posted article carries nts in the body, while the fetched ones in the next test carry it
    // in the query.
    EXPECT_EQ(bodies[0]["nts"].stringValue(), "0");
    EXPECT_EQ(bodies[0]["columnId"].stringValue(), "101");
    EXPECT_EQ(article->newsId, 9001);
    // 1433000000000 ms is 2015-05-30 15:33:20 GMT.
    EXPECT_EQ(article->addTime, "2015-05-30 23:33:20");
    EXPECT_EQ(article->sid, "9001_3_10");
}

TEST_F(NewsDetailRequestTest, GameAndStrategyArticlesAreFetched)
{
    ASSERT_TRUE(fetch(Dictionary { { "newsId", "9101" } }, 2));
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/popgame/news/9101"), "nts=0");
    ASSERT_TRUE(fetch(Dictionary { { "newsId", "9201" } }, 3));
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/strategy/news/9201"), "nts=0");
}

TEST_F(NewsDetailRequestTest, AddTimeIsConvertedOnlyFromMilliseconds)
{
    // The first value is midnight GMT in milliseconds and becomes 08:00 local time. The same
    // moment in seconds, and text that is already a date, come back unchanged.
    EXPECT_EQ(NewsDetailRequest::localTimeOfMilliseconds("1420070400000"), "2015-01-01 08:00:00");
    EXPECT_EQ(NewsDetailRequest::localTimeOfMilliseconds("1420070400"), "1420070400");
    EXPECT_EQ(NewsDetailRequest::localTimeOfMilliseconds("2015-01-01 8:0"), "2015-01-01 8:0");
}

TEST_F(NewsDetailRequestTest, ArchiveGivesTheComposedSourceIdAndNoZone)
{
    // The answer has a key, an empty title and a strategy, the three fields in which a fresh
    // article and an archived one are compared.
    answerContent("keyed", "POST", "rest/ops/news/77", R"({"result": {"id": 77, "newsKey": "key77", "newsClass": "3",
        "newsChannel": "10", "title": "", "newsTitle": "标题", "strategyInfo": {"id": 4}}})");
    auto fresh = fetch(Dictionary { { "newsId", "77" } }, 1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->sid, "key77");
    EXPECT_TRUE(fresh->strategyInfo);

    // A new request object can answer only from the archive, and it needs the cache id set before
    // it is asked.
    auto reader = std::make_shared<NewsDetailRequest>();
    reader->cacheId = "77";
    auto kept = reader->getCacheDataWithSource(1);
    ASSERT_TRUE(kept);
    // The archive does not give the server's key back but composes the id from 77, 3 and 10; the
    // strategy is gone as well. The empty title is filled from newsTitle.
    EXPECT_EQ(kept->sid, "77_3_10");
    EXPECT_EQ(kept->title, "标题");
    EXPECT_FALSE(kept->strategyInfo);
}

TEST_F(NewsDetailRequestTest, NullResultGivesNoArticleAndKeepsTheArchive)
{
    // This first fetch puts an article into the archive for the null answer to leave alone.
    ASSERT_TRUE(fetch(Dictionary { { "newsId", "9004" } }, 1));
    answerContent("gone", "POST", "rest/ops/news/9004", R"({"result": null})");
    EXPECT_FALSE(fetch(Dictionary { { "newsId", "9004" } }, 1));
    // A null result still counts as a success, so callers have to check for a missing article
    // themselves.
    EXPECT_EQ(delegate->events.back(), "success");
    EXPECT_TRUE(request->getCacheDataWithSource(1));
}
