#include "GameScreenTest.h"

#include "Controller/Game/QGDownloadButton.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/QGGameTopTableViewCell.h"
#include "Controller/Game/QGRankViewController.h"
#include "Controller/Game/QGViewLogic.h"
#include "Controller/Game/SSGameSystemView.h"
#include "Controller/Game/SSHeadView.h"
#include "Model/Game/Game.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace {

// Adds nothing to the fixture but a suite name of its own, so even the tests that only build a
// view run after a full launch of the app.
class ListBarScreenTest : public GameScreenTest {
};

} // namespace

TEST_F(ListBarScreenTest, ARankRowShowsEverySizeTextAsGiven)
{
    auto cell = std::make_shared<QGGameTopTableViewCell>(UITableViewCellStyle::Default, QGGameTopTableViewCell::kReuseIdentifier);
    // One cell takes all sizes in turn, as a reused row does. The empty text comes after "未知" on
    // purpose of the check: a cell that skipped empty sizes would still show the text before it.
    const char* sizes[] = { "12MB", "5M", "未知", "", "大", "1.5GB" };
    for (const char* size : sizes) {
        cell->setModel(ModelBase::createWithDictionary<Game>(Value::dictionary({ { "gameName", "甲" }, { "gameSize", size } })));
        EXPECT_EQ(cell->sizeLabel()->text(), size);
    }
}

TEST_F(ListBarScreenTest, ARankRowsButtonHoldsItsTitleWhole)
{
    auto cell = std::make_shared<QGGameTopTableViewCell>(UITableViewCellStyle::Default, QGGameTopTableViewCell::kReuseIdentifier);
    cell->setModel(ModelBase::createWithDictionary<Game>(Value::dictionary({ { "gameName", "甲" }, { "packageUrl", "https://apps.example/id1" } })));
    auto& button = *cell->downloadButton();
    const std::string title = button.titleForState(UIControlStateNormal).value_or("");
    // Stops here if the title is missing, since an empty title would fit any button and the width
    // check below would prove nothing.
    ASSERT_EQ(title, "免费下载");
    EXPECT_LE(sizeWithFont(title, button.titleLabel()->font()).width, button.frame().size.width - 4);
    // It keeps the row's right margin.
    EXPECT_EQ(CGRectGetMaxX(button.frame()), UIScreen::mainScreen().bounds().size.width - 18);
}

TEST_F(ListBarScreenTest, TheBarSelectsAListOrTogglesFindGames)
{
    auto bar = std::make_shared<SSHeadView>(CGRectMake(0, 0, 320, 35));
    bar->loadButtonTitles({ "一", "二", "三" });
    // Three titles share the 320 points evenly, so the second button starts at 320 / 3 = 106.67.
    EXPECT_NEAR(bar->buttonAtIndex(1)->frame().origin.x, 106.67, 0.01);
    EXPECT_EQ(bar->buttonAtIndex(2)->frame().size.height, 34);

    bar->loadButtonTitles({ "99精品", "总排行", "上升最快", "找游戏" });
    ASSERT_EQ(bar->zhaoButton(), bar->buttonAtIndex(3));
    std::vector<long> pressed;
    bar->gameSystemButtonPressedBlock = [&](UIButton& button) { pressed.push_back(button.tag()); };
    // Choosing the same button twice must report both times, and the second choice undoes the
    // first. The block receives the button's tag, 102 here, not the index 3.
    bar->selectIndex_animated(3, true);
    driver.runUntilIdle();
    bar->selectIndex_animated(3, true);
    driver.runUntilIdle();
    EXPECT_FALSE(bar->zhaoButton()->isSelected());
    EXPECT_EQ(pressed, (std::vector<long> { 102, 102 }));
    // An ordinary list button is disabled while it is the selected one; the others, the toggle
    // included, stay enabled.
    bar->selectIndex_animated(1, false);
    EXPECT_FALSE(bar->buttonAtIndex(1)->isEnabled());
    EXPECT_TRUE(bar->buttonAtIndex(0)->isEnabled());
    EXPECT_TRUE(bar->buttonAtIndex(3)->isEnabled());
}

TEST_F(ListBarScreenTest, TheRankScreenRunsItsListsThroughTheLogic)
{
    auto screen = std::make_shared<QGRankViewController>();
    push(screen);
    auto& logic = screen->qgLogic();
    // The answers come in real time, so both lists must hold items before any row is looked up.
    ASSERT_TRUE(waitFor([&] { return !logic->qgDataItemsIndex(0).empty() && !logic->qgDataItemsIndex(2).empty(); }));
    EXPECT_EQ(screen->title(), "排行榜");
    EXPECT_FALSE(requestsTo("/mgame/qg/v1/rank/await").empty());
    layOut();
    auto row = std::dynamic_pointer_cast<QGGameTopTableViewCell>(logic->nineTableView()->cellForRowAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->numLabel()->text(), "01");
    EXPECT_FALSE(row->icon()->isHidden());
    EXPECT_EQ(row->nameLabel()->text(), "仙剑奇缘");
    EXPECT_EQ(row->valueLabel()->text(), "热度: 9860");
    EXPECT_EQ(row->downloadButton()->reportPositon, "排行榜手游99精品-1位");
    // The rank is the row plus one, padded to two digits: row 0 gives "01", row 3 gives "04". The
    // first row shows its icon, the fourth no longer does.
    auto fourth = std::dynamic_pointer_cast<QGGameTopTableViewCell>(logic->nineTableView()->cellForRowAtIndexPath(NSIndexPath(0, 3)));
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->numLabel()->text(), "04");
    EXPECT_TRUE(fourth->icon()->isHidden());

    ASSERT_TRUE(driver.tap(screen->systemView()->headView()->buttonAtIndex(1)->sharedView()));
    driver.runUntilIdle();
    // One page to the right on a page 375 points wide.
    EXPECT_DOUBLE_EQ(screen->systemView()->scrollView()->contentOffset().x, 375);
    EXPECT_TRUE(hasPlainEvent("3级tab-游戏排行榜游戏排行榜手游_期待排行榜"));
    layOut();
    auto awaited = std::dynamic_pointer_cast<QGGameTopTableViewCell>(logic->mainTableView()->cellForRowAtIndexPath(NSIndexPath(0, 1)));
    ASSERT_TRUE(awaited);
    EXPECT_EQ(awaited->valueLabel()->text(), "期待值: 8530");
    EXPECT_EQ(screen->shangbaoKey(), "游戏/排行榜/期待排行榜");

    logic->tableView_didSelectRowAtIndexPath(*logic->mainTableView(), NSIndexPath(0, 0));
    driver.runUntilIdle();
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 1210);
}
