/*
 * Builds game records from JSON and checks how the values are converted, renamed and defaulted on
 * the way in. A dictionary or array is parsed, handed to the model factories and read back through
 * the typed fields, including the nested lists. The last test works out the height of the
 * information row, which depends on the shared main screen's size, so the fixture restores that
 * screen after each test.
 */
#include "Model/Game/Game.h"
#include "Model/Game/GameList.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "Model/Game/QGGameDownloadInfoList.h"
#include "Model/Game/QGGift4GameDetail.h"
#include "Model/Game/QGGift4GameDetailList.h"
#include "Model/Video/LiveDetailList.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIScreen.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<QGGameDetail> detailFrom(std::string_view json)
{
    return ModelBase::createWithDictionary<QGGameDetail>(JSON::parseOrNull(json));
}

class GameRecordsTest : public testing::Test {
protected:
    // The main screen is shared by the whole process, so bounds set in one test would otherwise
    // change the heights in the next.
    void TearDown() override { UIScreen::mainScreen().reset(); }
};

} // namespace

TEST_F(GameRecordsTest, GameSizeBecomesItsDisplayText)
{
    struct Case {
        Value size;
        std::string shown;
    };
    // Bytes are divided by 1048576 and shown with one decimal, so 1572864 gives 1.5 MB, also when
    // it arrives as text. Very small sizes read as unknown: 104858, a hair above 0.1 MB, still
    // does, while 109568, about 0.104 MB, is shown. Text that is not a plain number, such as
    // 35.2MB, is kept as it is.
    const Case cases[] = {
        { Value(100 * 1024 * 1024), "100.0 MB" },
        { Value(50000), "未知" },
        { Value(0), "未知" },
        { Value(104858), "未知" },
        { Value(109568), "0.1 MB" },
        { Value("1572864"), "1.5 MB" },
        { Value("35.2MB"), "35.2MB" },
    };
    for (const auto& expected : cases) {
        auto game = ModelBase::createWithDictionary<Game>(Value::dictionary({ { "gameSize", expected.size } }));
        EXPECT_EQ(game->gameSize, expected.shown) << JSON::write(expected.size).value_or("");
    }
    // This formatter ends in M where the field ends in MB, so the two texts are not
    // interchangeable.
    EXPECT_EQ(Game::stringWithGameSize(5 * 1024 * 1024), "5.0 M");
    EXPECT_EQ(Game::stringWithGameSize(1000), "未知");
}

TEST_F(GameRecordsTest, ListItemTakesItsKeysByName)
{
    // Numbers and numeric strings are both accepted for integer fields: gameId comes once as 1201
    // and once as "1202", and weekDownCount "7" becomes 7. The second item carries the two ways a
    // value can be absent, a JSON null and the literal text <null>; both must end as an empty
    // string.
    auto list = ModelList::createWithArray<GameList>(JSON::parseOrNull(R"([
        {"gameId": 1201, "gameName": "仙剑奇缘", "pic": "http://img/1.png", "packageUrl": "https://apps.apple.example/app/id1201",
         "chargeMode": 3, "chargeKind": "12", "isBindGift": 1, "gameScore": 88, "isGame": 1, "weekDownCount": "7"},
        {"gameId": "1202", "gameName": null, "packageUrl": "<null>", "isGame": 0}
    ])"));
    ASSERT_EQ(list->count(), 2u);
    auto first = list->objectAtIndex<Game>(0);
    EXPECT_EQ(first->gameId, 1201);
    EXPECT_EQ(first->gameName, "仙剑奇缘");
    EXPECT_EQ(first->chargeMode, 3);
    EXPECT_EQ(first->chargeKind, "12");
    EXPECT_EQ(first->isBindGift, 1);
    EXPECT_EQ(first->weekDownCount, 7);
    EXPECT_TRUE(first->isGame);
    auto second = list->objectAtIndex<Game>(1);
    EXPECT_EQ(second->gameId, 1202);
    EXPECT_EQ(second->gameName, "");
    EXPECT_EQ(second->packageUrl, "");
    EXPECT_FALSE(second->isGame);
}

TEST_F(GameRecordsTest, DetailRenamesItsKeys)
{
    // The key strategyId fills strategyCode, and the field that shares the key's name stays 0.
    auto only = detailFrom(R"({"strategyId": 12})");
    EXPECT_EQ(only->strategyCode, 12);
    EXPECT_EQ(only->strategyId, 0);

    // Several keys land in fields with other names: pic in logo, scoreLevel in score, iosUrl in
    // storeURL, downCount in downloadCount and iosGameSize in gameSize. The numbers 4.6 and 2 are
    // sent on purpose for fields that hold text.
    auto game = detailFrom(R"({"gameId": "3001", "pic": "http://img/a.png", "scoreLevel": 86, "iosUrl": "https://apps.apple.example/app/id3001",
        "downCount": 9100, "iosGameSize": 1048576, "gameScore": 4.6, "screenShots": ["s1", "s2"], "version": 2,
        "downloadInfo": [{"operationName": "官方", "gameSize": 2048}], "giftDispatching": [{"giftId": 77}, {"giftId": "78"}],
        "liveVideos": [{"id": 5, "liveTitle": "直播"}], "recommendList": [{"gameId": 9, "gameName": "相似"}],
        "serverList": [{"serverName": "一区", "serverTime": 1450000000}], "developerCompany": "<null>"})");
    EXPECT_EQ(game->gameID, 3001);
    EXPECT_EQ(game->logo, "http://img/a.png");
    EXPECT_EQ(game->score, 86);
    EXPECT_EQ(game->storeURL, "https://apps.apple.example/app/id3001");
    EXPECT_EQ(game->downloadCount, 9100);
    // Stays a byte count here, whereas the list record Game turns its size into display text.
    EXPECT_EQ(game->gameSize, 1048576);
    EXPECT_EQ(game->gameScore, "4.6");
    EXPECT_EQ(game->version, "2");
    EXPECT_EQ(game->developerCompany, "");
    EXPECT_EQ(game->screenshots, JSON::parseOrNull(R"(["s1", "s2"])").asArray());
    ASSERT_TRUE(game->downloadInfoList);
    EXPECT_EQ(game->downloadInfoList->count(), 1u);
    ASSERT_TRUE(game->giftDispatching);
    ASSERT_EQ(game->giftDispatching->count(), 2u);
    // Nested records convert in the same way, so the giftId sent as "78" is read as a number.
    EXPECT_EQ(game->giftDispatching->objectAtIndex<QGGift4GameDetail>(1)->giftID, 78);
    ASSERT_TRUE(game->liveVideos);
    EXPECT_EQ(game->liveVideos->count(), 1u);
    ASSERT_TRUE(game->recommendList);
    EXPECT_EQ(game->recommendList->objectAtIndex<Game>(0)->gameName, "相似");
    ASSERT_TRUE(game->serverList);
    // Servers are stored as QGGameDetail records too, and their numeric time becomes text.
    EXPECT_EQ(game->serverList->objectAtIndex<QGGameDetail>(0)->serverTime, "1450000000");

    // The logo is also accepted under its own name, not just as pic.
    EXPECT_EQ(detailFrom(R"({"logo": "http://img/b.png"})")->logo, "http://img/b.png");
    // An array in place of a dictionary still yields a record, left at its defaults.
    EXPECT_EQ(detailFrom("[1, 2]")->gameID, 0);
}

TEST_F(GameRecordsTest, GiftMarkFollowsEitherKey)
{
    EXPECT_EQ(detailFrom(R"({"isExistGift": 1})")->isExistGift, 1);
    // isBindGift alone also raises isExistGift. Once isExistGift is sent as well, its own value
    // stands, even when it is 0, and isBindGift keeps 1.
    auto bound = detailFrom(R"({"isBindGift": 1})");
    EXPECT_EQ(bound->isExistGift, 1);
    EXPECT_EQ(bound->isBindGift, 1);
    auto both = detailFrom(R"({"isBindGift": 1, "isExistGift": 0})");
    EXPECT_EQ(both->isExistGift, 0);
    EXPECT_EQ(both->isBindGift, 1);
}

TEST_F(GameRecordsTest, StoreLinkAndStrategyDecideTheBar)
{
    EXPECT_FALSE(QGGameDetail::isStoreLink(""));
    // A direct link to a package file does not count as a store link, and neither does an empty
    // address.
    EXPECT_FALSE(QGGameDetail::isStoreLink("http://dl.example/game.ipa"));
    EXPECT_TRUE(QGGameDetail::isStoreLink("https://apps.apple.example/app/id1"));
}

TEST_F(GameRecordsTest, InformationRowHeight)
{
    UIScreen::mainScreen().setBounds(CGRectMake(0, 0, 320, 568));
    // A record without any content still takes 132 points at this width.
    EXPECT_DOUBLE_EQ(detailFrom("{}")->contentCellHeight(), 132);

    std::string longText(400, 'x');
    auto game = detailFrom(R"({"screenShots": ["a", "b"], "serverList": [{}, {}, {}, {}, {}]})");
    // Set after the record was built, so the height has to be worked out from the fields at the
    // time of the call and not while the JSON is read.
    game->introduce = longText;
    EXPECT_DOUBLE_EQ(game->contentCellHeight(), 235 + 148 + 196);

    auto few = detailFrom(R"({"introduce": "短", "serverList": [{}, {}], "testList": [{}], "evaluationTitle": "评测", "recommendList": [{}]})");
    EXPECT_DOUBLE_EQ(few->contentCellHeight(), 32 + 100 + 58 + (29 * 2 + 61) + 70 + 210);

    UIScreen::mainScreen().setBounds(CGRectMake(0, 0, 414, 736));
    auto live = detailFrom(R"({"liveVideos": [{}, {}, {}], "videos": [{}]})");
    live->introduceExpand = 40;
    // The terms are kept apart to show the sum, 491 in total. One part grows with the screen: 80
    // points at a width of 320 become 103.5 at 414, plus a fixed 32. The 40 from introduceExpand
    // is added unscaled.
    EXPECT_DOUBLE_EQ(live->contentCellHeight(), 132 + 183.5 + (414.0 / 320 * 80 + 32) + 40);
}
