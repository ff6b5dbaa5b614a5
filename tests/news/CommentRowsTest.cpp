/*
 * Checks comment records and their table rows without a window or a service. JSON literals become
 * records, the records are loaded into cells, and the tests read back label texts and frames.
 * There is no fixture, so a test that changes shared state, such as the clock, puts it back
 * itself.
 */
#include "Controller/Comment/CommentCell.h"
#include "Controller/Comment/CommentErrorTableViewCell.h"
#include "Controller/Comment/CommentViewCell.h"
#include "Model/Comment/CommentList.h"
#include "UIHelper/StatusView.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TestClock.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <gtest/gtest.h>

namespace {

// Keys may be left out of the literal: a record without ip_location, for one, gives a row with an
// empty area.
std::shared_ptr<Comment> commentOf(std::string_view json)
{
    return ModelBase::createWithDictionary<Comment>(JSON::parseOrNull(json));
}

class RecordingErrorCellOwner : public CommentErrorTableViewCellDelegate {
public:
    void refreshButtonClicked(CommentErrorTableViewCell&) override { ++taps; }
    int taps = 0;
};

}

// Times are milliseconds: 1400000000000 is 16:53:20 UTC on 13 May 2014, and eight hours more give
// 00:53:20 on the 14th. Zero means no time and yields no text.
TEST(CommentRows, ACommentRecordReadsTheServicesKeys)
{
    auto comment = commentOf(R"({"comment_id": 5, "create_time": 1400000000000, "content": "好", "ip_location": "北京市", "nickname": "甲"})");
    EXPECT_EQ(comment->commentID, 5);
    EXPECT_EQ(comment->createTime, 1400000000000.0);
    EXPECT_EQ(comment->IPLocation, "北京市");
    EXPECT_EQ(comment->nickname, "甲");
    // Shanghai time, as the tests pin it.
    EXPECT_EQ(Comment::timeTextOfMilliseconds(comment->createTime), "2014-05-14 00:53:20");
    EXPECT_FALSE(Comment::timeTextOfMilliseconds(0));
}

// Of the four elements "x" is no object and is skipped, which leaves three in their order. A
// missing passport and a null nickname both take the name passed in.
TEST(CommentRows, AnAnswersCommentsTakeTheirNicknameFromThePassport)
{
    auto comments = CommentList::commentsOfAnswer(JSON::parseOrNull(R"({"comments": [
        {"content": "a", "passport": {"nickname": "甲"}}, {"content": "b"}, "x", {"content": "c", "passport": {"nickname": null}}]})"), "无名");
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(comments[0]->nickname, "甲");
    EXPECT_EQ(comments[1]->nickname, "无名");
    EXPECT_EQ(comments[2]->nickname, "无名");
}

TEST(CommentRows, ALocalCommentIsDatedNowWithTheAppsNickname)
{
    // Half a second is exact in binary, so 1400000000.5 seconds become exactly 1400000000500
    // milliseconds and can be compared with equality.
    Clock::setCurrent(std::make_shared<TestClock>(1400000000.5, 0));
    auto comment = Comment::localCommentWithContent("刚写的");
    // The clock is shared by the whole process, so later tests would otherwise still run on this
    // one.
    Clock::setCurrent(nullptr);
    EXPECT_EQ(comment->nickname, "orvik手机用户");
    EXPECT_EQ(comment->content, "刚写的");
    EXPECT_EQ(comment->createTime, 1400000000500.0);
    EXPECT_EQ(comment->IPLocation, "");
    EXPECT_EQ(comment->commentID, 0);
}

// Names and areas may have ten characters; an eleventh is replaced, with what follows, by "...".
// The brackets around the area are added after the cut and don't count.
TEST(CommentRows, TheRowCutsLongNamesAndAreasAndShowsTheTime)
{
    auto cell = CommentViewCell::loadFromXib();
    cell->loadDataWithModel(commentOf(R"({"nickname": "一二三四五六七八九十", "ip_location": "一二三四五六七八九十一", "create_time": 0, "content": "内容"})"));
    EXPECT_EQ(cell->nickNameLabel()->text(), "一二三四五六七八九十");
    EXPECT_EQ(cell->areaLabel()->text(), "【一二三四五六七八九十...】");
    EXPECT_EQ(cell->timeLabel()->text(), "");
    // The area has no fixed place: it starts 15 points after the measured width of the name.
    EXPECT_DOUBLE_EQ(cell->areaLabel()->frame().origin.x, CommentViewCell::labelWidthWithContent("一二三四五六七八九十") + 15);

    // Loads the same cell again, as a reused row would be, so the missing area must clear the text
    // left by the first record.
    cell->loadDataWithModel(commentOf(R"({"nickname": "一二三四五六七八九十一", "create_time": 1400000000000, "content": "内容"})"));
    EXPECT_EQ(cell->nickNameLabel()->text(), "一二三四五六七八九十...");
    EXPECT_EQ(cell->areaLabel()->text(), "");
    EXPECT_EQ(cell->timeLabel()->text(), "2014-05-14 00:53:20");
}

TEST(CommentRows, TheSameCommentTwiceIsNotLaidOutAgain)
{
    auto cell = CommentViewCell::loadFromXib();
    auto comment = commentOf(R"({"nickname": "甲", "content": "一条很长很长的评论内容，会换行的那种，一直写到第二行去。"})");
    cell->loadDataWithModel(comment);
    CGRect laidOut = cell->contentLabel()->frame();
    EXPECT_DOUBLE_EQ(laidOut.size.height, CommentViewCell::cellHeightWithContent(comment->content) + 3);
    // A wrong frame serves as a marker: a second layout would overwrite the height of 10. Both
    // loads pass the same pointer, so this says nothing about two equal records.
    cell->contentLabel()->setFrame(CGRectMake(0, 0, 10, 10));
    cell->loadDataWithModel(comment);
    EXPECT_DOUBLE_EQ(cell->contentLabel()->frame().size.height, 10);
    EXPECT_EQ(cell->comment(), comment);
}

TEST(CommentRows, HeightsAndWidthsOfTheRowRule)
{
    EXPECT_EQ(CommentViewCell::cellHeightWithContent(""), 15);
    EXPECT_EQ(CommentViewCell::labelWidthWithContent(""), 0);
    CGFloat oneLine = CommentViewCell::cellHeightWithContent("短");
    // The 400 letters have no space between them, so the height must also count lines broken
    // inside a word.
    CGFloat manyLines = CommentViewCell::cellHeightWithContent(std::string(400, 'w') + " end");
    EXPECT_GT(oneLine, 10);
    EXPECT_GT(manyLines, 3 * oneLine);
    EXPECT_LE(CommentViewCell::labelWidthWithContent(std::string(100, 'w')), 200);
}

// This row hides an empty area label, where CommentViewCell keeps it and empties its text. The
// area follows the name directly, with no gap.
TEST(CommentRows, TheVideoRowPutsTheAreaAfterTheName)
{
    auto cell = CommentCell::loadFromXib();
    cell->loadDataWithModel(commentOf(R"({"nickname": "甲乙", "ip_location": "上海市", "content": "好看", "create_time": 1400000000000})"));
    EXPECT_FALSE(cell->areaLabel()->isHidden());
    EXPECT_EQ(cell->areaLabel()->text(), "【上海市】");
    EXPECT_DOUBLE_EQ(cell->areaLabel()->frame().origin.x, cell->userLabel()->frame().origin.x + cell->userLabel()->frame().size.width);
    EXPECT_EQ(cell->timeLabel()->text(), "2014-05-14 00:53:20");

    cell->loadDataWithModel(commentOf(R"({"nickname": "甲乙", "ip_location": "", "content": "好看", "create_time": 0})"));
    EXPECT_TRUE(cell->areaLabel()->isHidden());
    EXPECT_EQ(cell->timeLabel()->text(), "");
    EXPECT_EQ(CommentCell::getCommentDate(-5), std::nullopt);
}

TEST(CommentRows, TheStateRowShowsEmptyOrFailedPagesAndRetriesOnATap)
{
    auto owner = std::make_shared<RecordingErrorCellOwner>();
    auto cell = CommentErrorTableViewCell::loadFromXib();
    cell->delegate = owner;
    cell->showNoData();
    EXPECT_EQ(cell->statusView()->tipLabel()->text(), "暂时还没有评论哦~快来抢沙发~");
    EXPECT_FALSE(cell->refreshButton());

    cell->showLoadFail();
    EXPECT_EQ(cell->statusView()->tipLabel()->text(), "加载失败，点击这里重新试试");
    ASSERT_TRUE(cell->refreshButton());
    cell->refreshButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Exactly one, so a button wired twice would show up as two taps.
    EXPECT_EQ(owner->taps, 1);

    cell->isFromRelativeVideo = true;
    // Kept to show that a second failure reuses the button instead of adding another on top.
    auto button = cell->refreshButton();
    cell->showLoadFail();
    EXPECT_EQ(cell->statusView()->tipLabel()->text(), "暂时没有相关视频哦~");
    EXPECT_EQ(cell->refreshButton(), button);
}
