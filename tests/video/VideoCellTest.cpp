/*
 * Puts grid cells and a row of live rooms into a real window and checks what they show for a video
 * or a live room, and what a tap does. Two cells are set up side by side, so a test can change the
 * state behind one and see that the other stays as it was. The read mark is judged by the title's
 * colour, and it is reached in two ways: a video is marked by its play history, a live room by a
 * tap that has a handler.
 */
#include "tests/video/VideoTestSupport.h"

#include "Controller/Video/OtherLiveTableViewCell.h"
#include "Controller/Video/VideoCell.h"
#include "Model/Video/Column.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/LiveDetail.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

// Grid cells in a window, tapped like a finger.
class VideoCellTest : public VideoTableTest {
protected:
    void SetUp() override
    {
        VideoTableTest::SetUp();
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        for (int index = 0; index < 2; ++index) {
            cells[index] = VideoCell::loadFromXib();
            CGRect frame = cells[index]->frame();
            // The cells stand at x = 10 and x = 10 + 170 = 180 on the same height, so that a tap
            // aimed at one doesn't land on the other.
            frame.origin = CGPointMake(10 + index * 170, 100);
            cells[index]->setFrame(frame);
            window->addSubview(cells[index]);
        }
    }

    void TearDown() override
    {
        UIWindow::hideAllWindows();
        window.reset();
        RunLoop::main().runUntilIdle();
        VideoTableTest::TearDown();
    }

    // The cell's title colour is what a reader sees, so the mark is read from there and not from
    // the database.
    static bool isRead(VideoCell& cell) { return cell.titleLabel()->textColor() == colorWithHex(VideoCell::readTitleColor); }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<VideoCell> cells[2];
    UITestDriver driver;
};

TEST_F(VideoCellTest, VideoTagsDependOnTheListKind)
{
    auto fromColumn = video(1, R"("gameName": "王者", "playedTimes": 12345, "source": 1)");
    cells[0]->setData(fromColumn);
    EXPECT_FALSE(cells[0]->nameLableView()->isHidden());
    EXPECT_EQ(cells[0]->nameLabel()->text(), "王者");
    // Counts from ten thousand on are shortened: 12345 / 10000 = 1.2345, shown as 1.2万.
    EXPECT_EQ(cells[0]->numberLabel()->text(), "1.2万");
    EXPECT_FALSE(cells[0]->statusView()->isHidden());
    EXPECT_TRUE(cells[0]->adImageView()->isHidden());

    cells[1]->setData(video(2, R"("gameName": "王者", "source": 2)"));
    // The same game name with another source hides the tag and also empties its label, so no name
    // is left in the hidden view.
    EXPECT_TRUE(cells[1]->nameLableView()->isHidden());
    EXPECT_EQ(cells[1]->nameLabel()->text(), "");
}

TEST_F(VideoCellTest, PlayingAVideoGreysOnlyItsCells)
{
    auto played = video(1);
    cells[0]->setData(played);
    cells[1]->setData(video(2));
    EXPECT_FALSE(isRead(*cells[0]));
    // The cell is not given its data again. Storing the play has to reach the cell that already
    // shows this video.
    played->addHistoryWithColumn_playedTime(std::make_shared<Column>(), 3);
    EXPECT_TRUE(isRead(*cells[0]));
    EXPECT_FALSE(isRead(*cells[1]));
}

TEST_F(VideoCellTest, LiveRoomsAndTheirReadMark)
{
    // The cell shows a video first, so that the live room has to replace what a reused cell still
    // holds.
    cells[0]->setData(video(1));
    auto room = ModelBase::createWithJson<LiveDetail>(R"({"id": 808, "liveTitle": "直播", "liveType": 1, "nickname": "主播", "viewSum": 12})");
    cells[0]->setData(room);
    EXPECT_FALSE(cells[0]->jigouView()->isHidden());
    EXPECT_FALSE(cells[0]->adImageView()->isHidden());
    EXPECT_EQ(cells[0]->nameLabel()->text(), "主播");
    EXPECT_EQ(cells[0]->numberLabel()->text(), "12");

    // Without a tap action a tap marks nothing.
    ASSERT_TRUE(driver.tap(cells[0]->btn()));
    EXPECT_FALSE(DatabaseManager::sharedDatabaseManager()->liveHasReaded(808));
    EXPECT_FALSE(isRead(*cells[0]));

    std::vector<std::shared_ptr<LiveDetail>> tapped;
    // any_cast needs the exact stored type and throws otherwise. This also fixes that the handler
    // gets the room as a shared pointer to LiveDetail.
    cells[0]->setDidTapCell([&](const std::any& item) { tapped.push_back(std::any_cast<std::shared_ptr<LiveDetail>>(item)); });
    ASSERT_TRUE(driver.tap(cells[0]->btn()));
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], room);
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->liveHasReaded(808));
    EXPECT_TRUE(isRead(*cells[0]));

    cells[0]->prepareForReuse();
    EXPECT_FALSE(cells[0]->cellData().has_value());
}

TEST_F(VideoCellTest, LiveRoomRowsReportTheTappedItem)
{
    // The row covers y = 20 to 310 and the two cells begin at y = 100, so they are taken away to
    // leave the row alone under the taps.
    cells[0]->removeFromSuperview();
    cells[1]->removeFromSuperview();
    auto row = std::make_shared<OtherLiveTableViewCell>();
    row->setFrame(CGRectMake(0, 20, window->bounds().size.width, 290));
    window->addSubview(row);
    driver.runUntilIdle();
    std::vector<long> taps;
    // Without a handler the number is still noted.
    UIView* thirdButton = row->subItemView(3)->viewWithTag(23);
    ASSERT_TRUE(thirdButton);
    ASSERT_TRUE(driver.tap(std::static_pointer_cast<UIView>(thirdButton->shared_from_this())));
    EXPECT_EQ(row->lastTapedItemIndex(), 3);
    row->setDidTapCell([&](LiveItemsTableViewCell& cell) { taps.push_back(cell.lastTapedItemIndex()); });
    ASSERT_TRUE(driver.tap(std::static_pointer_cast<UIView>(row->subItemView(2)->viewWithTag(22)->shared_from_this())));
    // Just the second tap is in the list, because the handler was set after the first.
    EXPECT_EQ(taps, std::vector<long> { 2 });
    EXPECT_DOUBLE_EQ(row->topTitleLine()->frame().size.height, UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1);
}

// The lists give a cell half their width, wider than it was made on a large screen.
TEST_F(VideoCellTest, ACellSizedByItsListFillsItAndKeepsItsCountTagWhole)
{
    const CGFloat listWidths[] = { 320, 375, 414 };
    for (CGFloat listWidth : listWidths) {
        SCOPED_TRACE(listWidth);
        CGRect frame = cells[0]->frame();
        // Two cells share the list's width less 20 points, which gives 150, 177.5 and 197 for the
        // three lists.
        frame.size.width = (listWidth - 20) / 2;
        cells[0]->setFrame(frame);
        auto room = ModelBase::createWithJson<LiveDetail>(R"({"id": 9, "liveTitle": "直播", "userName": "主播", "viewSum": 123456789})");
        // Both kinds of item are tried with very large counts, since a long number makes the count
        // tag wide and could push it over the cell's edge.
        for (const std::any& item : { std::any(video(1, R"("playedTimes": 98765432)")), std::any(room) }) {
            cells[0]->setData(item);
            EXPECT_DOUBLE_EQ(cells[0]->videoImageView()->frame().size.width, frame.size.width);
            EXPECT_DOUBLE_EQ(cells[0]->statusView()->frame().size.width, frame.size.width);
            EXPECT_DOUBLE_EQ(cells[0]->titleLabel()->frame().size.width, frame.size.width);
            CGRect tag = cells[0]->playCountView()->frame();
            EXPECT_GE(tag.origin.x, 0);
            EXPECT_LE(tag.origin.x + tag.size.width, frame.size.width);
        }
    }
}
