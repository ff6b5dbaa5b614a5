/*
 * Follows the game library from its filter choices to the requests they cause. Categories become
 * option groups, a row picked in each group stands for an id, and the ids go into the list's query
 * and cache key. Other tests cover the bar that switches lists, two library screens that swap
 * mobile and PC lists, and a refresh that fails. Loads and redraws come in later loop turns, so
 * the tests wait on a state and lay out before tapping. HeldAnimator can be made the current
 * animator, which is shared state and is reset in TearDown.
 */
#include "GameScreenTest.h"

#include "Controller/Game/ClassifySelectView.h"
#include "Controller/Game/FullSelectView.h"
#include "Controller/Game/GameFilterOptions.h"
#include "Controller/Game/GameLibrayViewController.h"
#include "Controller/Game/GameSystemView.h"
#include "Controller/Game/GameTableViewCell.h"
#include "Controller/Game/PhoneGameListViewController.h"
#include "Controller/Game/PhoneViewLogic.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/SSGameLibrayViewController.h"
#include "Controller/Game/SSGameSystemView.h"
#include "Controller/Game/SSHeadView.h"
#include "Controller/PCGame/PCGameListViewController.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "foundation/Model/DatabaseManager.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewAnimator.h"

#include <algorithm>
#include <numbers>

namespace {

// Keeps the animations it is given; they end when the test says.
class HeldAnimator : public UIViewAnimator {
public:
    void animate(UIViewAnimationRecord record, std::function<void(bool)> completion) override
    {
        durations.push_back(record.duration);
        completions.push_back(std::move(completion));
    }

    void addLayerAnimation(UIView&, const std::string&, const std::shared_ptr<CAAnimation>&) override { }

    void finishAll()
    {
        // Takes the list out before running it: a completion may start another animation, which
        // would add to the vector during the loop. Such new ones wait for the next finishAll. The
        // clear is there because a moved-from vector has no promised contents.
        auto pending = std::move(completions);
        completions.clear();
        for (auto& completion : pending) {
            if (completion)
                completion(true);
        }
    }

    std::vector<double> durations;
    std::vector<std::function<void(bool)>> completions;
};

// Categories with every kind of id the answers carry.
constexpr const char* kCategories = R"json({"errno": 0, "data": {"list": [
    {"id": 11, "title": "休闲益智"}, {"id": 0, "title": "零"}, {"id": -3, "title": "负"}, {"id": null, "title": "空"},
    {"id": "abc", "title": "字"}, {"title": "无"}, {"id": "12", "title": "动作冒险"}, {"id": 2.5, "title": "半"}, {"id": 13}]}})json";

class GameLibraryScreenTest : public GameScreenTest {
protected:
    void TearDown() override
    {
        // The current animator is global; one left behind would hold the next test's animations.
        // Clearing it here also covers a test that stopped early on a failed ASSERT.
        UIViewAnimator::setCurrent(nullptr);
        GameScreenTest::TearDown();
    }

    std::shared_ptr<GameLibrayViewController> openLibrary()
    {
        auto screen = std::make_shared<GameLibrayViewController>();
        push(screen);
        layOut();
        return screen;
    }

    bool rowsShown(PhoneGameListViewController& list, size_t rows)
    {
        // The row count alone is not enough, since two lists can both have 10 rows; the refresh
        // must have ended too.
        return waitFor([&] { return list.gameDataArray().size() == rows && !list.tableView()->isRefreshing(); });
    }

    void tap(const std::shared_ptr<UIButton>& button)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(driver.tap(button));
        layOut();
    }

    static std::vector<std::string> queryOf(const RecordedRequest& sent)
    {
        return { sent.queryValue("level"), sent.queryValue("type"), sent.queryValue("id"), sent.queryValue("class") };
    }
};

} // namespace

TEST(GameFilterOptions, KeepOnlyCategoriesWithAWholeIdAboveZero)
{
    Value categories = JSON::parseOrNull(kCategories)["data"]["list"];
    // Of the nine categories two are kept: 11, and the text "12", which becomes a number. The
    // others have an id that is zero, negative, null, not a number, absent or fractional, and 13
    // has an id but no title.
    Array groups = GameFilterOptions::mobileGroups(categories);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(Value(groups[1]), JSON::parseOrNull(R"([{"全部类型": -2}, {"休闲益智": 11}, {"动作冒险": 12}])"));
    EXPECT_EQ(Value(groups[0]), JSON::parseOrNull(R"([{"全部评分": 6}, {"90+": 1}, {"80+": 2}, {"70+": 3}, {"60+": 4}, {"<60": 5}])"));
    EXPECT_EQ(Value(groups[2]), JSON::parseOrNull(R"([{"不限": 4}, {"单机": 1}, {"网游": 3}])"));
    EXPECT_EQ(Value(groups[3]), JSON::parseOrNull(R"([{"新游推荐": 1}, {"下载最多": 2}, {"评论最多": 3}, {"最新上架": 4}])"));
    // Without categories the second group still has its entry for all types, so row 0 is there to
    // be chosen.
    EXPECT_EQ(GameFilterOptions::mobileGroups(Value()).at(1).size(), 1u);
}

TEST_F(GameLibraryScreenTest, TheBarPlacesReportsAndToggles)
{
    auto bar = GameSystemView::loadFromXib();
    bar->layoutIfNeeded();
    driver.runUntilIdle();
    const CGFloat xs[] = { 0, 106, 212 };
    for (long index = 0; index < 3; ++index)
        EXPECT_EQ(bar->btnsArray()[static_cast<size_t>(index)]->frame(), CGRectMake(xs[index], 0, 106, 30)) << index;
    EXPECT_TRUE(bar->zhaoGameBtn()->isHidden());
    EXPECT_TRUE(bar->zhaoBiaoImg()->isHidden());

    // The held animator goes in only after the bar has been laid out and gone idle, so it catches
    // just what follows.
    auto animator = std::make_shared<HeldAnimator>();
    UIViewAnimator::setCurrent(animator);
    bar->setGameSystemType(1);
    std::vector<long> pressed;
    std::vector<bool> toggles;
    bar->gameSystemButtonPressedBlock = [&](UIButton& button) { pressed.push_back(button.tag()); };
    bar->gameSystemZhaoButtonPressedBlock = [&](UIButton& toggle) { toggles.push_back(toggle.isSelected()); };
    animator->finishAll();
    // The first button's press, made as the bar loaded, came before the
    // block was set.
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(bar->oneBtn()->isEnabled());

    animator->durations.clear();
    bar->gameSystemBtnPressed(*bar->twoBtn());
    // The press is reported from the end of the animation, so nothing arrives until finishAll; the
    // tag 1 is the second button's.
    EXPECT_TRUE(pressed.empty());
    ASSERT_FALSE(animator->durations.empty());
    EXPECT_DOUBLE_EQ(animator->durations.back(), GameSystemView::kPressAnimation);
    animator->finishAll();
    EXPECT_EQ(pressed, std::vector<long> { 1 });
    EXPECT_FALSE(bar->twoBtn()->isEnabled());
    EXPECT_TRUE(bar->oneBtn()->isEnabled());

    bar->zhaoGameSystemBtnPressed(*bar->zhaoGameBtn());
    EXPECT_EQ(bar->zhaoBiaoImg()->transform(), CGAffineTransformMakeRotation(std::numbers::pi));
    // Pressing the filter toggle frees the second button, so its list can be picked again from
    // there.
    EXPECT_TRUE(bar->twoBtn()->isEnabled());
    bar->zhaoGameSystemBtnPressed(*bar->zhaoGameBtn());
    // The second turn goes on to 2π instead of back to 0. In floating point the sine of 2π is not
    // exactly 0, so the expected matrix is built from the same angle.
    EXPECT_EQ(bar->zhaoBiaoImg()->transform(), CGAffineTransformMakeRotation(2 * std::numbers::pi));
    EXPECT_EQ(toggles, (std::vector<bool> { true, false }));
}

TEST_F(GameLibraryScreenTest, ListsSwitchWithoutRepeatingRowsAndAFailedRefreshKeepsThem)
{
    auto screen = openLibrary();
    auto list = screen->phoneGameListVC();
    ASSERT_TRUE(rowsShown(*list, 10));
    EXPECT_EQ(list->phoneListDataType(), PhoneGameListViewController::kNinePicks);
    EXPECT_EQ(list->gameDataArray()[0]["gameId"].longValue(), 1201);
    EXPECT_EQ(list->tableView()->tableRefreshID(), "qg_nine_table_refresh_id_xxoo");
    layOut();
    auto first = std::dynamic_pointer_cast<GameTableViewCell>(list->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rankLabel()->text(), "NO.1");

    tap(list->gameSystemView()->twoBtn());
    // Both lists have 10 rows, so the first game tells them apart: 1201 in the picks, 1202 in the
    // total list.
    ASSERT_TRUE(waitFor([&] { return list->phoneListDataType() == PhoneGameListViewController::kTotal && list->gameDataArray()[0]["gameId"].longValue() == 1202; }));
    EXPECT_EQ(list->gameDataArray().size(), 10u);
    tap(list->gameSystemView()->oneBtn());
    ASSERT_TRUE(waitFor([&] { return list->phoneListDataType() == PhoneGameListViewController::kNinePicks; }));
    ASSERT_TRUE(rowsShown(*list, 10));
    EXPECT_EQ(list->gameDataArray()[0]["gameId"].longValue(), 1201);

    // A subscription the store refuses (the game went in meanwhile) says so.
    layOut();
    auto third = std::dynamic_pointer_cast<GameTableViewCell>(list->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 2)));
    ASSERT_TRUE(third);
    ASSERT_TRUE(DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe("星际远征", "", 1203, 1, true));
    toasts.clear();
    ASSERT_TRUE(driver.tap(third->downloadButton()));
    // The toasts were cleared just before, so this one message is all the tap produced, and the
    // button stays usable for another try.
    EXPECT_EQ(toasts, std::vector<std::string> { "订阅失败!" });
    EXPECT_TRUE(third->downloadButton()->isEnabled());

    addRoute(R"({"name": "nine.down", "path": "/mgame/qg/v1/rank/ninenine", "status": 500, "body": {}})");
    size_t asked = requestsTo("/mgame/qg/v1/rank/ninenine").size();
    pullDownToRefresh(*list->tableView());
    // A new request and an ended refresh together show that the failed answer has been handled;
    // the row count would be 10 even before it.
    ASSERT_TRUE(waitFor([&] { return requestsTo("/mgame/qg/v1/rank/ninenine").size() > asked && !list->tableView()->isRefreshing(); }));
    EXPECT_EQ(list->gameDataArray().size(), 10u);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 10);

    // The list settles back before a finger can pick a row.
    driver.advance(1);
    layOut();
    auto row = list->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 1));
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.tap(row));
    layOut();
    auto* detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 1202);
}

TEST_F(GameLibraryScreenTest, TheFilterChoiceAsksItsListAndADragClosesThePanel)
{
    // The route goes in before the screen opens, so the options are built from these categories
    // whenever they are asked for. The closing brace completes the JSON begun before kCategories.
    addRoute(std::string(R"({"name": "types", "method": "*", "path": "/mgame/qg/v1/classify/newTypes", "body": )") + kCategories + "}");
    auto screen = openLibrary();
    auto list = screen->phoneGameListVC();
    ASSERT_TRUE(rowsShown(*list, 10));
    auto& bar = *list->gameSystemView();
    tap(bar.zhaoGameBtn());
    EXPECT_TRUE(bar.zhaoGameBtn()->isSelected());
    EXPECT_EQ(list->phoneListDataType(), PhoneGameListViewController::kFindGames);
    EXPECT_EQ(list->tableView()->tableRefreshID(), "qg_classify_table_refresh_id_xxoo");
    ASSERT_TRUE(waitFor([&] { return list->zhaoyouxiItems().size() == 4 && !requestsTo("/mgame/qg/v1/classify/list").empty(); }));
    // Before any choice, row 0 of each group applies: ids 6, -2, 4 and 1 in group order, sent as
    // level, id, class and type.
    EXPECT_EQ(queryOf(requestsTo("/mgame/qg/v1/classify/list").back()), (std::vector<std::string> { "6", "1", "-2", "4" }));
    EXPECT_EQ(Value(list->zhaoyouxiItems()[1]), JSON::parseOrNull(R"([{"全部类型": -2}, {"休闲益智": 11}, {"动作冒险": 12}])"));
    auto& panel = *list->selectView();
    EXPECT_TRUE(panel.isShow());
    EXPECT_EQ(list->tableView_viewForHeaderInSection(*list->tableView(), 0), list->selectView());

    // 90+, 动作冒险 (12), 网游, 下载最多.
    const std::pair<size_t, size_t> choices[] = { { 0, 1 }, { 1, 2 }, { 2, 2 }, { 3, 1 } };
    for (const auto& [section, row] : choices) {
        // A list answer redraws the table, panel and all: a choice lifted
        // off the panel put away in between is made again.
        ASSERT_TRUE(waitFor([&] {
            layOut();
            // Buttons can be missing while the panel is away; returning false makes waitFor try
            // again instead of reading past the end.
            if (section >= panel.buttonArray().size() || row >= panel.buttonArray()[section].size())
                return false;
            // The tap's result is not looked at; what counts is that the row number, not the id,
            // has been stored for this section.
            driver.tap(panel.buttonArray()[section][row]);
            const Array& chosen = list->userSelectArray();
            return section < chosen.size() && chosen[section].longValue() == static_cast<long>(row);
        })) << section << " " << row;
    }
    // Each choice asks anew (dropping the earlier ask); the asks may reach
    // the stand-in in any order.
    ASSERT_TRUE(waitFor([&] {
        auto sent = requestsTo("/mgame/qg/v1/classify/list");
        // Rows 1, 2, 2, 1 stand for the ids 1, 12, 3, 2 in group order, and queryOf puts the
        // fourth of them second, as type.
        return std::any_of(sent.begin(), sent.end(), [](const auto& each) { return queryOf(each) == std::vector<std::string> { "1", "2", "12", "3" }; });
    }));
    EXPECT_EQ(list->urlORcacheKey(false), "classify/list?level=1&type=2&id=12&class=3");
    // The cache key keeps the group order, level, id, class, type, while the address above puts
    // type second. The request must carry the very same key.
    EXPECT_EQ(list->urlORcacheKey(true), "1_12_3_2");
    EXPECT_EQ(list->phoneListRequest()->cacheKey, "1_12_3_2");
    ASSERT_TRUE(rowsShown(*list, 6));

    // Dragging the table closes the panel and turns the toggle off with it, so the two must change
    // together.
    pullUpToLoadMore(*list->tableView());
    EXPECT_FALSE(panel.isShow());
    EXPECT_FALSE(bar.zhaoGameBtn()->isSelected());
}

TEST_F(GameLibraryScreenTest, TheLibraryTabsSwitchBetweenTheMobileAndPCLists)
{
    auto screen = openLibrary();
    // Both lists belong to the one screen and only the chosen one's view is in the tree, so
    // superview tells which is showing.
    EXPECT_TRUE(screen->phoneGameListVC()->view()->superview());
    ASSERT_TRUE(driver.tap(screen->segmentControl()->segmentAtIndex(1)));
    layOut();
    auto pc = screen->pcGameListVC();
    EXPECT_TRUE(pc->view()->superview());
    EXPECT_FALSE(screen->phoneGameListVC()->view()->superview());
    EXPECT_EQ(pc->gameSystemView()->btnTitleArray(), (std::vector<std::string> { "网游总榜", "新游排行", "正式运营" }));
    EXPECT_FALSE(pc->gameSystemView()->zhaoGameBtn()->isHidden());
}

TEST_F(GameLibraryScreenTest, TheTabbedLibraryPagesToFindGamesUnderItsPanel)
{
    // This screen asks classify/types, not newTypes as the other library does, but builds the same
    // groups from the answer.
    addRoute(std::string(R"({"name": "types", "path": "/mgame/qg/v1/classify/types", "body": )") + kCategories + "}");
    auto screen = std::make_shared<SSGameLibrayViewController>();
    push(screen);
    layOut();
    auto& logic = *screen->phoneViewLogic();
    ASSERT_TRUE(waitFor([&] { return !logic.phoneDataItemsIndex(0).empty() && logic.zhaoyouxiItems().size() == 4; }));
    EXPECT_EQ(Value(logic.zhaoyouxiItems()[1]), JSON::parseOrNull(R"([{"全部类型": -2}, {"休闲益智": 11}, {"动作冒险": 12}])"));
    ASSERT_TRUE(waitFor([&] { return !logic.phoneDataItemsIndex(3).empty(); }));
    EXPECT_EQ(logic.phoneTableViewIndex(3)->tableRefreshID(), "qg_classify_table_refresh_id_xxoo");

    auto& qg = *screen->qgSystemView();
    UIButton* findGames = qg.headView()->zhaoButton();
    ASSERT_TRUE(findGames);
    EXPECT_EQ(findGames, qg.headView()->buttonAtIndex(3));
    ASSERT_TRUE(driver.tap(findGames->sharedView()));
    layOut();
    // Pages lie side by side, each as wide as the scroll view, so button 3 leads to an offset of
    // three widths.
    EXPECT_DOUBLE_EQ(qg.scrollView()->contentOffset().x, 3 * qg.scrollView()->frame().size.width);
    EXPECT_EQ(logic.tableView_viewForHeaderInSection(*logic.phoneTableViewIndex(3), 0), logic.selectView());

    // Events pile up over the test; the mark is the index of the first one the next tap causes.
    size_t mark = reportedEvents().size();
    ASSERT_TRUE(driver.tap(qg.headView()->buttonAtIndex(1)->sharedView()));
    layOut();
    EXPECT_DOUBLE_EQ(qg.scrollView()->contentOffset().x, qg.scrollView()->frame().size.width);
    auto events = reportedEvents();
    ASSERT_GT(events.size(), mark);
    EXPECT_EQ(events[mark], Value::dictionary({ { "event", "3级tab-头条排行榜头条排行榜手游_总排行" } }));

    ASSERT_TRUE(driver.tap(screen->segmentControl()->segmentAtIndex(1)));
    layOut();
    auto& pc = *screen->pcSystemView();
    EXPECT_TRUE(pc.superview());
    EXPECT_FALSE(qg.superview());
    EXPECT_EQ(pc.headView()->buttonAtIndex(3)->titleForState(UIControlStateNormal), "找游戏");
    EXPECT_EQ(screen->pcTableViewIndex(0)->tableRefreshID(), "pc_game_wang_table_refresh_id_xxoo");
    EXPECT_EQ(screen->pcTableViewIndex(3)->tableRefreshID(), "pc_game_zhao_table_refresh_id_xxoo");
    // No PC button has been pressed yet, so the key names the first PC list.
    EXPECT_EQ(screen->shangbaoKey(), "头条/排行榜/端游/网游总榜");
}
