/*
 * Fills one multi-ad cell with three PC games and checks the title and button text of the
 * resulting cards. The button follows the game's state: a game with a test name offers its
 * details, one whose code is stored in the database shows as subscribed, and the remaining one can
 * be subscribed to. The database sandbox is reset before the test, and the card fillers are
 * removed after it.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "Controller/PCGame/PCGameFeature.h"
#include "Model/PCGame/PCGameModel.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/Sqlite/DBConnection.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "shell/MultiAdvertisementTableViewCell.h"
#include "shell/VideoCommentADInfoView.h"

#include <gtest/gtest.h>

// The promotion card of a PC game in the video screens' multi-ad row.
class PCGameCardTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetDatabaseSandbox();
        registerPCGameFeature();
    }

    void TearDown() override
    {
        MultiAdvertisementTableViewCell::removeAllCardFillers();
        DBConnection::closeSharedDatabase();
    }
};

TEST_F(PCGameCardTest, TheButtonSaysWhatATapDoes)
{
    auto online = ModelBase::createWithJson<PCGameModel>(R"({"gamecode": 1, "gameName": "天涯明月", "gameIntro": "武侠", "currTestName": "公测"})");
    auto subscribed = ModelBase::createWithJson<PCGameModel>(R"({"gamecode": 2, "gameName": "剑侠世界"})");
    auto toSubscribe = ModelBase::createWithJson<PCGameModel>(R"({"gamecode": 3, "gameName": "星辰之海"})");
    // Code 2 must be stored before the cell is filled. The second and third games carry the same
    // fields, so this row is what makes one read 已订阅 and the other 订阅游戏.
    ASSERT_TRUE(DatabaseManager::sharedDatabaseManager()->insertGamecode(2));
    auto cell = MultiAdvertisementTableViewCell::loadFromXib();
    cell->setFrame(CGRectMake(0, 0, 320, 80));
    cell->updateAdvertisementArray({ online, subscribed, toSubscribe });
    const std::tuple<long, const char*, const char*> cases[] = { { 0, "天涯明月", "了解详情" }, { 1, "剑侠世界", "已订阅" }, { 2, "星辰之海", "订阅游戏" } };
    for (const auto& [page, title, button] : cases) {
        // Page 0 is the first game of the array, so its card has the tag kCardTagBase + 0.
        auto* card = dynamic_cast<VideoCommentADInfoView*>(cell->scrollView()->viewWithTag(MultiAdvertisementTableViewCell::kCardTagBase + page));
        ASSERT_TRUE(card);
        EXPECT_EQ(card->titleLabel()->text(), title);
        EXPECT_EQ(card->rightButton()->titleForState(UIControlStateNormal), button);
    }
    cell->stopAutoScroll();
}
