/*
 * Checks how article records are filled from JSON, how their derived values are worked out and how
 * they are kept as favourites. The model tests need no database: they build a record from JSON and
 * call its methods, some of which change the record in place. The favourite test runs on the
 * database fixture with a clock it moves by hand, because the order of the favourites depends on
 * when they were stored.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/NewsDetailList.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<NewsDetail> newsFrom(std::string_view json)
{
    return ModelBase::createWithDictionary<NewsDetail>(JSON::parseOrNull(json));
}

// Turns the values into plain strings so that whole lists, order included, can be compared in one
// expectation.
std::vector<std::string> texts(const Array& values)
{
    std::vector<std::string> result;
    for (const auto& value : values)
        result.push_back(value.stringValue());
    return result;
}

} // namespace

TEST(NewsDetail, FillsRenamedKeysAndFallsBackToTheServerTitle)
{
    // The number and text types are mixed on purpose: "property" arrives as text and is read as
    // the number 2.
    auto news = newsFrom(R"({"id": 7, "newsTitle": "A", "newsSetTop": 1, "newsClass": 3, "property": "2",
        "strategyInfo": {"id": 5, "name": "攻略区"}, "gameLoadInfo": {"gameId": "88"}, "adList": [{"adPos": "x"}]})");
    EXPECT_EQ(news->newsId, 7);
    EXPECT_EQ(news->isNewsSetTop, 1);
    EXPECT_EQ(news->property, 2);
    // A number for a text field arrives as its text.
    EXPECT_EQ(news->newsClass, "3");
    ASSERT_TRUE(news->strategyInfo);
    EXPECT_EQ(news->strategyInfo->name, "攻略区");
    EXPECT_EQ(news->gameLoadInfo["gameId"].stringValue(), "88");
    EXPECT_EQ(news->adList.size(), 1u);
    // The title is empty until this call, which copies newsTitle into it. A title that is already
    // set wins, as the second article shows.
    news->dealNewsTitle();
    EXPECT_EQ(news->title, "A");

    auto titled = newsFrom(R"({"id": 7, "title": "B", "newsTitle": "A"})");
    titled->dealNewsTitle();
    EXPECT_EQ(titled->title, "B");
}

TEST(NewsDetail, SplitsListTexts)
{
    struct Case {
        const char* text;
        std::vector<std::string> items;
    };
    // Brackets and quotes are removed and the rest is split at the commas. Text without brackets
    // is one item, and empty text gives no items rather than one empty item.
    const Case cases[] = {
        { R"(["http://a/1.jpg","http://a/2.jpg"])", { "http://a/1.jpg", "http://a/2.jpg" } },
        { "", {} },
        { "http://a/only.jpg", { "http://a/only.jpg" } },
        // Spaces stay in the parts.
        { R"([ "x", "y"])", { " x", " y" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsDetail::getArrayWithString(c.text), c.items) << c.text;
}

TEST(NewsDetail, AppendsParsedPicturesToTheLists)
{
    auto news = newsFrom(R"({"id": 1, "contentPicList": "[\"p1\",\"p2\"]", "contentVpicList": "v1", "contentPicArray": ["p0"]})");
    news->appendListPictures();
    // The parsed pictures go behind those already in the array, so p0 stays first. The other list
    // starts out empty and takes its single plain text.
    EXPECT_EQ(texts(news->contentPicArray), (std::vector<std::string> { "p0", "p1", "p2" }));
    EXPECT_EQ(texts(news->contentVpicArray), (std::vector<std::string> { "v1" }));
}

TEST(NewsDetail, SourceIdComesFromTheKeyOrIsComposed)
{
    auto composed = newsFrom(R"({"id": 12, "newsClass": 3, "newsChannel": "10"})");
    // The parts are id, class and channel: 12, 3 and 10 give "12_3_10". If the channel is missing
    // the result is empty, not a shortened id.
    EXPECT_EQ(composed->getNewsSID(), "12_3_10");
    EXPECT_EQ(composed->topicSourceId(), "12_3_10");

    auto withoutChannel = newsFrom(R"({"id": 12, "newsClass": "3"})");
    EXPECT_EQ(withoutChannel->getNewsSID(), "");

    auto keyed = newsFrom(R"({"id": 12, "newsClass": "3", "newsChannel": "10", "newsKey": "orvik_12"})");
    // A newsKey takes precedence over the composed id, though id, class and channel are all
    // present.
    EXPECT_EQ(keyed->topicSourceId(), "orvik_12");
}

TEST(NewsDetail, ListBuildsOneItemPerObject)
{
    auto list = ModelList::createWithArray<NewsDetailList>(JSON::parseOrNull(R"([{"id": 1}, {"id": 2}])"));
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->objectAtIndex<NewsDetail>(1)->newsId, 2);
}

// The test moves the clock between favourites so that their order shows.
class NewsFavoriteTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The base class sets up first and is torn down last. The current clock is static state
        // that outlives a test, so TearDown resets it.
        Clock::setCurrent(clock);
    }
    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        DatabaseTest::TearDown();
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'700'000'000.0, 1000.0);
};

TEST_F(NewsFavoriteTest, StoresEachArticleOnceAndRemovesByItsId)
{
    auto news = newsFrom(R"({"id": 31, "title": "收藏的文章", "uri": "/ops/news/"})");
    EXPECT_FALSE(news->isFavorite());
    EXPECT_TRUE(news->setFavorite(true));
    // Storing an article again reports false and adds no second row, which the count of 1
    // confirms.
    EXPECT_FALSE(news->setFavorite(true));
    EXPECT_TRUE(news->isFavorite());
    EXPECT_EQ(NewsDetail::getFavoriteCount(), 1);

    // Without this step both favourites could carry the same time, and the newest-first order
    // checked below would not be determined.
    clock->advance(5);
    auto later = newsFrom(R"({"id": 32, "title": "后收藏的"})");
    later->setFavorite(true);
    auto favourites = NewsDetail::getFavoriteArray();
    ASSERT_EQ(favourites.size(), 2u);
    EXPECT_EQ(favourites[0]->newsId, 32);
    EXPECT_EQ(favourites[1]->uri, "/ops/news/");

    EXPECT_TRUE(news->setFavorite(false));
    // Removing an article that is no longer stored still reports success, unlike storing one
    // twice.
    EXPECT_TRUE(news->setFavorite(false));
    EXPECT_FALSE(news->isFavorite());
    // Article 32 is still stored here, so the call has a row to clear.
    EXPECT_TRUE(NewsDetail::clearFavoriteNews());
    EXPECT_EQ(NewsDetail::getFavoriteCount(), 0);
}
