/*
 * Pins down how the status panel turns a state number and an optional tip into text, picture and
 * animation, and how a table cell wraps that panel. The views are built directly, with no app or
 * screen around them, so frames are valid only after an explicit layoutIfNeeded.
 */
#include "Controller/Game/JumboStatusView.h"
#include "Controller/Game/TableStatusViewCell.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <gtest/gtest.h>

TEST(JumboStatusView, ShowsEachStateWithItsPictureAndTip)
{
    auto panel = std::make_shared<JumboStatusView>(CGRectMake(0, 0, 320, 400));
    EXPECT_EQ(panel->dataState(), JumboStatusView::kNone);

    // A missing tip and an empty one both fall back to the state's own text, as the rows for 1 and
    // the first 3 show. State 7 is not one the panel has a text for, so even a given tip is
    // dropped.
    struct Case {
        long state;
        std::optional<std::string> tip;
        std::string shown;
    };
    const Case cases[] = {
        { 1, std::nullopt, "加载失败，点击这里重新试试" },
        { 3, std::string(), "内容暂时为空，敬请期待～" },
        { 3, std::string("暂无评论"), "暂无评论" },
        { 2, std::nullopt, "内容获取中……" },
        { 0, std::string("忽略"), "忽略" },
        { 7, std::string("七"), "" },
    };
    for (const auto& expected : cases) {
        // Clears the previous row's state and tip, so that each row is judged from the same start.
        panel->setViewState_withTip(JumboStatusView::kNone, std::nullopt);
        panel->setViewState_withTip(expected.state, expected.tip);
        EXPECT_EQ(panel->dataState(), expected.state);
        EXPECT_EQ(panel->labelTip()->text(), expected.shown) << expected.state;
    }
}

TEST(JumboStatusView, LoadingRunsOneAnimationUntilTheStateChanges)
{
    auto panel = std::make_shared<JumboStatusView>(CGRectMake(0, 0, 320, 400));
    panel->setViewState(JumboStatusView::kLoading);
    // Entering the loading state twice must leave the animation running. Its seven pictures over
    // 0.7 seconds give each 0.1 seconds.
    panel->setViewState(JumboStatusView::kLoading);
    EXPECT_TRUE(panel->imageView()->isAnimating());
    EXPECT_EQ(panel->imageView()->animationImages().size(), 7u);
    EXPECT_DOUBLE_EQ(panel->imageView()->animationDuration(), 0.7);
    panel->stopLoading();
    EXPECT_FALSE(panel->imageView()->isAnimating());
    // The state is still loading after stopLoading, so the animation can be resumed. Once the
    // state is kNone, the same call further down must do nothing.
    panel->startLoading();
    EXPECT_TRUE(panel->imageView()->isAnimating());

    panel->setViewState(JumboStatusView::kNone);
    EXPECT_FALSE(panel->imageView()->isAnimating());
    EXPECT_FALSE(panel->imageView()->image());
    panel->startLoading();
    EXPECT_FALSE(panel->imageView()->isAnimating());
}

TEST(JumboStatusView, CentresThePictureAboveTheTip)
{
    auto panel = std::make_shared<JumboStatusView>(CGRectMake(0, 0, 320, 400));
    panel->setViewState_withTip(JumboStatusView::kFailed, std::nullopt);
    panel->layoutIfNeeded();
    CGRect picture = panel->imageView()->frame();
    CGRect tip = panel->labelTip()->frame();
    // A picture of no size could be centred just as well and would prove nothing.
    ASSERT_GT(picture.size.width, 0);
    EXPECT_DOUBLE_EQ(picture.origin.x + picture.size.width / 2, 160);
    // Picture, gap of 20 and tip are centred as one block. With a tip 40 high the picture's centre
    // lies at (400 - 40 - 20) / 2 = 170.
    EXPECT_DOUBLE_EQ(picture.origin.y + picture.size.height / 2, (400 - tip.size.height - 20) / 2);
    EXPECT_DOUBLE_EQ(tip.origin.x, 10);
    EXPECT_DOUBLE_EQ(tip.size.width, 300);
    EXPECT_DOUBLE_EQ(tip.origin.y, CGRectGetMaxY(picture) + 20);
}

TEST(TableStatusViewCell, AReusedCellStartsEmptyAndTapsReachTheOwner)
{
    int taps = 0;
    int owner = 0;
    auto cell = std::make_shared<TableStatusViewCell>(UITableViewCellStyle::Default, "jumboStatusViewCell", &owner,
        [&](UIControl&) { ++taps; });
    cell->setDataState_withTip(3, std::string("暂时还没有评论哦~快来抢沙发~"));
    EXPECT_EQ(cell->jumboStatusView()->labelTip()->text(), "暂时还没有评论哦~快来抢沙发~");
    cell->prepareForReuse();
    EXPECT_EQ(cell->jumboStatusView()->dataState(), 0);
    EXPECT_EQ(cell->jumboStatusView()->labelTip()->text(), "");
    // Sent after the reuse on purpose: resetting the cell clears state and tip but must keep the
    // tap callback.
    cell->jumboStatusView()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
}
