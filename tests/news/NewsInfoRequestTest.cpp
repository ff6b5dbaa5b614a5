/*
 * Runs the column tree request against the test portal and checks that the delegate's answer and
 * the archived copy hold the same tree. It also stores a column list under a kind's id and reads
 * it back without any request.
 */
#include "tests/news/NewsTestSupport.h"

#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "Protocol/News/NewsInfoRequest.h"

class NewsInfoRequestTest : public NewsRequestTest { };

TEST_F(NewsInfoRequestTest, TheColumnTreeIsPostedArchivedAndReadBack)
{
    auto delegate = makeDelegate();
    auto request = std::make_shared<NewsInfoRequest>();
    request->delegate = delegate;
    request->getNewsInfo();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    auto bodies = bodiesTo("/content/cms/v3/rest/ops/column/info/newsTree");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["param"]["column"]["cmax"].intValue(), 999);
    EXPECT_EQ(bodies[0]["param"]["column"]["column"]["nmax"].intValue(), 999);

    // The archived copy goes through the same checks as the live answer, so a field lost in
    // archiving fails here.
    for (const RequestResult& answer : { delegate->results.at(0), request->getCacheData() }) {
        auto kinds = answer.modelForKey<ColumnList>("columns");
        ASSERT_NE(kinds, nullptr);
        ASSERT_EQ(kinds->count(), 2u);
        auto mobile = std::dynamic_pointer_cast<Column>(kinds->objectAtIndex(0));
        EXPECT_EQ(mobile->name, "手游");
        ASSERT_NE(mobile->column, nullptr);
        EXPECT_EQ(mobile->column->count(), 4u);
    }
}

TEST_F(NewsInfoRequestTest, AKindsColumnListIsKeptAndAnEmptyTreeGivesNothing)
{
    auto request = std::make_shared<NewsInfoRequest>();
    // Nothing is stored under 100 yet; after the save below the same id gives one column.
    EXPECT_TRUE(request->getCacheWithColumnID(100).empty());
    auto first = std::make_shared<Column>();
    first->columnId = 101;
    first->name = "头条";
    first->typeId = 15;
    request->saveSubscribedColumns_withID({ first }, 100);
    auto kept = request->getCacheWithColumnID(100);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->columnId, 101);
    EXPECT_EQ(kept[0]->name, "头条");
    EXPECT_EQ(kept[0]->typeId, 15);

    // An empty column array leaves no "columns" model at all, not a model with zero entries.
    EXPECT_TRUE(NewsInfoRequest::getResultObjectFromJsonDic(JSON::parseOrNull(R"({"column": []})")).modelsByKey.empty());
}
