/*
 * Checks how the PC-game models are filled from JSON and how detail rows get their heights. JSON
 * goes through the model factories, and the tests then read plain fields or small derived answers
 * such as the online state. The subscription answer also depends on the local database, so each
 * test begins with a reset database sandbox and closes the shared connection at its end.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "Model/PCGame/PCGameDeatilsModel.h"
#include "Model/PCGame/PCGameModel.h"
#include "Model/PCGame/PCGameModelList.h"
#include "Model/PCGame/PopGamePicture.h"
#include "Model/PCGame/PopGamePictureList.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/Sqlite/DBConnection.h"
#include "platform/foundation/JSON.h"

#include <gtest/gtest.h>

class PCGameModelsTest : public testing::Test {
protected:
    void SetUp() override { resetDatabaseSandbox(); }
    void TearDown() override { DBConnection::closeSharedDatabase(); }
};

TEST_F(PCGameModelsTest, EitherSpellingOfTheCodeFillsIt)
{
    // The two inputs differ in key spelling and in value type: a number under one key, a string
    // under the other. Both must end as the number 1234.
    for (const char* json : { R"({"gamecode": 1234})", R"({"gameCode": "1234"})" })
        EXPECT_EQ(ModelBase::createWithJson<PCGameModel>(json)->gameCode, 1234) << json;
    auto list = ModelList::createWithArray<PCGameModelList>(JSON::parseOrNull(R"([{"gameCode": 1, "gameName": "甲"}, {"gamecode": 2}])"));
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->objectAtIndex<PCGameModel>(0)->gameName, "甲");
    EXPECT_EQ(list->objectAtIndex<PCGameModel>(1)->gameCode, 2);
}

TEST_F(PCGameModelsTest, AGameIsOnlineWithAStageName)
{
    // A missing, a null and an empty stage name all count as offline.
    const std::pair<const char*, bool> cases[] = {
        { R"({})", false }, { R"({"currTestName": null})", false }, { R"({"currTestName": ""})", false }, { R"({"currTestName": "公测"})", true },
    };
    for (const auto& [json, online] : cases)
        EXPECT_EQ(ModelBase::createWithJson<PCGameModel>(json)->isOnline(), online) << json;
}

TEST_F(PCGameModelsTest, SubscribingTheGameEndsItsNeedWithoutRebuildingTheModel)
{
    auto game = ModelBase::createWithJson<PCGameModel>(R"({"gamecode": 5150, "gameName": "天涯明月"})");
    EXPECT_TRUE(game->isNeedSubscribe());
    // The game object from before the insert is asked again, so the answer has to come from the
    // database at call time and not from a value kept at creation.
    ASSERT_TRUE(DatabaseManager::sharedDatabaseManager()->insertGamecode(5150));
    EXPECT_FALSE(game->isNeedSubscribe());
}

TEST_F(PCGameModelsTest, RowsTakeTheirKindsHeightUnlessGivenOne)
{
    // The order is kind, given height, expected height. A given 0 falls back to the kind's own
    // height, so 8 yields 71, while a given 120 wins for kind 3. Kinds 7, 15 and -1 stay at 0.
    const std::tuple<long, long, long> cases[] = { { 8, 0, 71 }, { 3, 120, 120 }, { 7, 0, 0 }, { 0, 0, 295 }, { 14, 0, 50 }, { 15, 0, 0 }, { -1, 0, 0 } };
    for (const auto& [key, given, height] : cases)
        EXPECT_EQ(PCGameDeatilsModel(nullptr, Value(), key, given).height, height) << key;
}

TEST_F(PCGameModelsTest, APictureKeepsItsTimeStampAsTheNumberItWas)
{
    // This time stamp is larger than 32 bits can hold, so a narrower integer anywhere on the way
    // would change it.
    auto pictures = ModelList::createWithArray<PopGamePictureList>(JSON::parseOrNull(R"([{"orderts": 1433000000123, "title": "截图", "picUrl": "http://p/1.jpg"}])"));
    auto picture = pictures->objectAtIndex<PopGamePicture>(0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->orderts, 1433000000123);
    EXPECT_EQ(picture->title, "截图");
}
