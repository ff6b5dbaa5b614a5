#include "GameScreenTest.h"

#include "Controller/Game/ClassifySelectView.h"
#include "Controller/Game/GameTableViewCell.h"
#include "Controller/Game/PhoneViewLogic.h"
#include "Controller/Game/RankTableFactory.h"
#include "Model/Game/Game.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIScrollView.h"
#include "shell/BaseUIViewController.h"

namespace {

// The filter's four groups, each an array of one-pair objects, because the order counts: a choice
// is a position in its group, and the first entry is the default.
Array optionGroups()
{
    return JSON::parseOrNull(R"([
        [{"全部评分": 6}, {"90+": 1}, {"80+": 2}, {"70+": 3}, {"60+": 4}, {"<60": 5}],
        [{"全部类型": -2}, {"休闲益智": 11}, {"动作冒险": 12}],
        [{"不限": 4}, {"单机": 1}, {"网游": 3}],
        [{"新游推荐": 1}, {"下载最多": 2}, {"评论最多": 3}, {"最新上架": 4}]
    ])").asArray();
}

class PhoneListsTest : public GameScreenTest {
protected:
    // The host is pushed before its view's bounds are read for the tables. The logic is created
    // with a plain pointer to the host, which the fixture keeps alive; declared after it, the
    // logic is destroyed first.
    void SetUp() override
    {
        GameScreenTest::SetUp();
        host = std::make_shared<BaseUIViewController>();
        push(host);
        logic = PhoneViewLogic::create(host.get());
        CGRect bounds = host->view()->bounds();
        logic->setNineTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, logic, "nine"));
        logic->setMainTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, logic, "main"));
        logic->setRiseTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, logic, "rise"));
        logic->setZhaoTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, logic, "zhao"));
    }

    std::shared_ptr<BaseUIViewController> host;
    std::shared_ptr<PhoneViewLogic> logic;
};

} // namespace

TEST_F(PhoneListsTest, TheFilterChoiceMakesTheFindGamesAddress)
{
    EXPECT_EQ(logic->urlORcacheKey(false), "classify/list?level=0&type=0&id=0&class=0");
    logic->setZhaoyouxiItems(optionGroups());
    // The defaults are the groups' first values, 6, -2, 4 and 1, which go to level, id, class and
    // type in that order. The cache key joins them in group order, while the address puts type
    // before id.
    EXPECT_EQ(logic->urlORcacheKey(false), "classify/list?level=6&type=1&id=-2&class=4");
    EXPECT_EQ(logic->urlORcacheKey(true), "6_-2_4_1");

    // The route has to stand before the selection, which sends the request by itself.
    addGameRoute("classify.list", "classify/list", R"({"errno": 0, "data": {"pageInfo": {"page": 1, "pageCount": 1}, "list": [{"gameId": 5, "gameName": "戊"}]}})");
    logic->selectView()->reloadData();
    // The array holds one position per group: 1 is "90+" with value 1, 2 is "动作冒险" with value 12,
    // and the two zeros keep 4 and 1. Hence the key "1_12_4_1".
    logic->selectRowAtIndexPath_selectArray(NSIndexPath(0, 1), Array { 1, 2, 0, 0 });
    EXPECT_EQ(logic->userChangeGameType(), 2);
    EXPECT_EQ(logic->urlORcacheKey(true), "1_12_4_1");
    ASSERT_TRUE(waitFor([&] { return !logic->phoneDataItemsIndex(3).empty(); }));
    auto sent = requestsTo("/mgame/qg/v1/classify/list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("level"), "1");
    EXPECT_EQ(sent[0].queryValue("id"), "12");
    EXPECT_EQ(sent[0].queryValue("page"), "1");
    EXPECT_EQ(logic->phoneListRequestIndex(3)->cacheKey, "1_12_4_1");
}

TEST_F(PhoneListsTest, FindGamesRowsHaveNoRankAndTheirPanelAsHeader)
{
    logic->setZhaoyouxiItems(optionGroups());
    auto& zhao = *logic->phoneTableViewIndex(3);
    EXPECT_DOUBLE_EQ(logic->tableView_heightForHeaderInSection(zhao, 0), PhoneViewLogic::kPanelHeight);
    EXPECT_EQ(zhao.tag(), 99999);
    EXPECT_EQ(logic->tableView_viewForHeaderInSection(zhao, 0), logic->selectView());
    EXPECT_EQ(logic->tableView_viewForHeaderInSection(*logic->phoneTableViewIndex(0), 0), nullptr);
    EXPECT_DOUBLE_EQ(logic->tableView_heightForRowAtIndexPath(zhao, NSIndexPath(0, 0)), 93);

    // A drag towards the end of a list closes an open panel.
    logic->selectView()->reloadData();
    logic->showSelectView();
    EXPECT_TRUE(logic->selectView()->isShow());
    logic->scrollViewWillBeginDragging(zhao);
    // The offset moves between the two delegate calls, so the scroll call sees the list 40 points
    // further than where the drag began.
    zhao.setContentOffset(CGPointMake(0, 40));
    logic->scrollViewDidScroll(zhao);
    EXPECT_FALSE(logic->selectView()->isShow());

    // A row the list doesn't hold yields a blank game with id 0 rather than null.
    auto empty = logic->takeValueIndexPath_tableView(NSIndexPath(0, 7), zhao);
    EXPECT_EQ(empty->gameId, 0);
}

TEST_F(PhoneListsTest, RankListsLoadTheirPagesAndRankTheirRows)
{
    logic->phoneListRequestIndex(1)->enLoad();
    auto& main = *logic->phoneTableViewIndex(1);
    ASSERT_TRUE(waitFor([&] { return !logic->phoneDataItemsIndex(1).empty(); }));
    EXPECT_FALSE(requestsTo("/mgame/qg/v1/rank/main").empty());
    layOut();
    // Asks the logic for the cell directly, so the row need not be on screen.
    auto row = std::dynamic_pointer_cast<GameTableViewCell>(logic->tableView_cellForRowAtIndexPath(main, NSIndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->labels[0].title, "山海秘境");
    EXPECT_EQ(row->labels[0].frame.origin.x, row->iconImageView()->frame().origin.x + row->iconImageView()->frame().size.width + 8);
    EXPECT_EQ(logic->nameTableView(main), "总排行排行榜");
    EXPECT_EQ(PhoneViewLogic::shangbaoKeyIndex(4), "游戏/分类/角色扮演");
    EXPECT_EQ(PhoneViewLogic::shangbaoKeyIndex(12), "游戏/分类/全部类型");
}
