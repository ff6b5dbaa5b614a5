/*
 * Checks the texts that the installed card fillers put on promotion cards for an activity, games
 * and a gift list. The fixture installs the fillers and shows a cell in a window; the test hands
 * it one item per case, then reads each card back by page and compares title, introduction and
 * button.
 */
#include "tests/shell/ShellTestSupport.h"

#include "Controller/Features.h"
#include "Model/Activity/ActivityListModel.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Gift/GiftList.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "shell/MultiAdvertisementTableViewCell.h"
#include "shell/VideoCommentADInfoView.h"

namespace {

// An empty store address selects the subscription texts in the cases below; the fixed count of 12
// appears as "12次" on games that have one.
std::shared_ptr<QGGameDetail> game(int64_t code, const std::string& store, int64_t size)
{
    auto detail = std::make_shared<QGGameDetail>();
    detail->gameID = code;
    detail->gameName = "游戏" + std::to_string(code);
    detail->introduce = "简介";
    detail->storeURL = store;
    detail->gameSize = size;
    detail->downloadCount = 12;
    return detail;
}

} // namespace

// The cards of the video screens' promotion strip, filled by the fillers
// the program installs for each kind it shows.
class CardFillerTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Fillers are held by the class, not the cell, so they are cleared before registerFeatures
        // installs them, and again in TearDown to keep them from reaching other tests.
        MultiAdvertisementTableViewCell::removeAllCardFillers();
        registerFeatures();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        cell = MultiAdvertisementTableViewCell::loadFromXib();
        cell->setFrame(CGRectMake(0, 0, 320, 80));
        window->addSubview(cell);
    }

    void TearDown() override
    {
        cell->removeFromSuperview();
        window->setHidden(true);
        MultiAdvertisementTableViewCell::removeAllCardFillers();
        SettingsTest::TearDown();
    }

    std::shared_ptr<VideoCommentADInfoView> card(long page) const
    {
        // Finds the page's view by its tag, the base plus the page number; the cast gives null
        // when the shared view is of another type.
        return std::dynamic_pointer_cast<VideoCommentADInfoView>(cell->scrollView()->viewWithTag(MultiAdvertisementTableViewCell::kCardTagBase + page)->sharedView());
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<MultiAdvertisementTableViewCell> cell;
};

TEST_F(CardFillerTest, ActivitiesGamesAndGiftsFillTheirCards)
{
    auto activity = std::make_shared<ActivityListModel>();
    activity->name = "冬季活动";
    activity->introduction = "抽奖";
    // Records game 3 as subscribed before the cards are filled, which is why its button differs
    // from that of game 1, also without a store address.
    DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe("游戏3", "", 3, 2, true);
    auto gifts = ModelList::createWithArray<GiftList>(JSON::parseOrNull(R"([{"gameName": "剑影", "gameIntro": "礼包多"}])"));
    ASSERT_TRUE(gifts);

    struct Case {
        MultiAdvertisementTableViewCell::Item item;
        std::string title;
        std::string introduction;
        std::string button;
    };
    // The two sizes sit on either side of 1024 * 1024 = 1048576: one byte less is 1023.999 KB,
    // rounded to "1024.00 KB", while the exact value switches to "1.00 M".
    const Case cases[] = {
        { activity, "冬季活动", "抽奖", "有奖活动" },
        { game(1, "", 10), "游戏1", "简介", "订阅游戏" },
        { game(2, "https://apps.example/id2", 1048575), "游戏2", "1024.00 KB | 12次", "免费下载" },
        { game(4, "https://apps.example/id4", 1048576), "游戏4", "1.00 M | 12次", "免费下载" },
        { game(3, "", 10), "游戏3", "简介", "已订阅" },
        { gifts, "剑影", "礼包多", "领取礼包" },
    };
    std::vector<MultiAdvertisementTableViewCell::Item> items;
    for (const auto& c : cases)
        items.push_back(c.item);
    // Items go in case order, so page i must show case i.
    cell->updateAdvertisementArray(items);
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto shown = card(static_cast<long>(i));
        ASSERT_TRUE(shown) << i;
        EXPECT_EQ(shown->titleLabel()->text(), cases[i].title) << i;
        EXPECT_EQ(shown->introduceLabel()->text(), cases[i].introduction) << i;
        EXPECT_EQ(shown->rightButton()->titleForState(UIControlStateNormal), cases[i].button) << i;
    }
}
