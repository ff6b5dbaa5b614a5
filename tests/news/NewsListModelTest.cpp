/*
 * Checks the key map NewsList hands out for reading dictionaries, and that a model made from one
 * writes nothing back.
 */
#include "Model/News/NewsList.h"

#include "platform/foundation/JSON.h"

#include <gtest/gtest.h>

TEST(NewsListModel, ReadsTheOlderCapitalisedKeysAndKeepsNothingOfItsOwn)
{
    NewsList list;
    const ModelKeyMap* renamed = list.dictionaryMap();
    ASSERT_TRUE(renamed);
    const char* keys[] = { "newsAuthor", "newsChannel", "newsComment", "newsContent", "newsContent_wap", "newsDate", "newsKind",
        "newsKindValue", "newsKeyWord", "newsLead", "newsPic", "newsPicTitle", "newsSource", "newsStyle", "newsTemplate", "newsTitle",
        "newsUrl", "newsState", "newsID", "newsClass" };
    // Only the first letter changes: "newsTitle" maps to "NewsTitle".
    for (std::string key : keys) {
        std::string capitalised = key;
        capitalised[0] = 'N';
        ASSERT_TRUE(renamed->count(key)) << key;
        EXPECT_EQ(renamed->at(key), capitalised);
    }
    // This key also gains an "s", so it stands outside the loop; with the twenty above it makes
    // 21.
    EXPECT_EQ(renamed->at("newGameCode"), "NewsGameCode");
    EXPECT_EQ(renamed->size(), 21u);

    auto made = ModelBase::createWithDictionary<NewsList>(JSON::parseOrNull(R"({"newsTitle": "标题", "newsID": 7, "newGameCode": 1201})"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->dictionary().empty());
}
