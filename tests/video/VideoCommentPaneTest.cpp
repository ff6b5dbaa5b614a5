#include "tests/foundation/DatabaseTestSupport.h"
#include "tests/news/CommentTestSupport.h"

#include "Controller/Comment/CommentCell.h"
#include "Controller/Comment/CommentErrorTableViewCell.h"
#include "Controller/Comment/CommentViewController.h"
#include "Controller/Comment/SendCommentView.h"
#include "Controller/Comment/ZRVariableHeightTextView.h"
#include "Controller/FrontPage/HeadCell.h"
#include "Controller/Video/VideoCommentViewController.h"
#include "Controller/Video/VideoPlayerController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Controller/Video/VideoRelativeAndCommentViewController.h"
#include "Controller/Video/VideoRelativeViewController.h"
#include "Model/Activity/ActivityListModel.h"
#include "Model/Video/Column.h"
#include "Model/Video/Video.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/StatusView.h"
#include "UIHelper/ToastView.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Config.h"
#include "shell/MultiAdvertisementTableViewCell.h"
#include "shell/ShareActinSheetView.h"

// The related videos and the comments under the video player, and a
// video's comment list on its own screen, against the stand-in's content
// and comment services. The videos do not play by themselves here.
class VideoCommentPaneTest : public CommentScreenTest {
protected:
    void SetUp() override
    {
        // Done ahead of the base setup, so that favourites and history of an earlier test are gone
        // before the screens' services come up.
        resetDatabaseSandbox();
        CommentScreenTest::SetUp();
        Config::setEnableAD(false);
        Config::setIsAutoPlayVideo(false);
    }

    void TearDown() override
    {
        // The screens are popped while the base fixture still stands, and the run loop then works
        // off what they left. The navigation may be null if setup stopped early.
        if (navigation)
            navigation->popToRootViewControllerAnimated(false);
        RunLoop::main().runUntilIdle();
        CommentScreenTest::TearDown();
    }

    std::shared_ptr<Video> video(int32_t id)
    {
        return ModelBase::createWithJson<Video>(R"({"id": )" + std::to_string(id) + R"(, "title": "视频)" + std::to_string(id)
            + R"(", "uri": "/ops/video/", "m3u8Info": [{"url": ")" + url("/media/video/clip-1.m3u8") + R"(", "quality": "1"}]})");
    }

    // Makes the inside of a JSON object without its braces, so callers can put other fields in
    // front. The total is independent of the number of comments given, which lets a first page of
    // 20 claim 41. With first = 20 and count = 20, the ids run from 5020 to 5039 and the texts
    // from 评论20 to 评论39.
    static std::string commentsBody(int count, int total, int first = 0)
    {
        std::string list;
        for (int index = first; index < first + count; ++index) {
            // The comma goes in front of each entry but the first, so the list has none at its
            // end, which JSON would not allow.
            list += std::string(list.empty() ? "" : ",") + R"({"comment_id": )" + std::to_string(5000 + index)
                + R"(, "create_time": 1400000000000, "content": "评论)" + std::to_string(index)
                + R"(", "ip_location": "广东省", "passport": {"nickname": "读者)" + std::to_string(index) + R"("}})";
        }
        return R"("cmt_sum": )" + std::to_string(total) + R"(, "comments": [)" + list + "]";
    }

    // The topic of video `id` with its first page; a held one comes once
    // the stand-in lets it go.
    void answerTopic(int32_t id, int count, int total, bool held = false)
    {
        // The route matches on the video's id in the query, for example "1001_V_90008", so the
        // topic of another video is not answered by it.
        addCommentRoute("test.topic" + std::to_string(id), "GET", "2/topic/load",
            R"("query": {"topic_source_id": ")" + std::to_string(id) + R"(_V_90008"}, "body": {"mode": 1, "topic_id": 8100, )"
                + commentsBody(count, total) + "}" + (held ? R"(, "fault": {"kind": "hold"})" : ""));
    }

    // A page holds 20 comments, so page 2 begins at (2 - 1) * 20 = 20 and follows on from the
    // topic's first page without repeating an id.
    void answerPage(int pageNo, int count, int total)
    {
        addCommentRoute("test.page" + std::to_string(pageNo), "GET", "2/topic/comments",
            R"("query": {"topic_id": "8100", "page_no": ")" + std::to_string(pageNo) + R"("}, "body": {)"
                + commentsBody(count, total, (pageNo - 1) * 20) + "}");
    }

    std::shared_ptr<VideoPlayerViewController> openScreen(int32_t id)
    {
        auto screen = std::make_shared<VideoPlayerViewController>();
        // Game offers would add a row on top and shift the row numbers the tests rely on. The one
        // test that wants them hands them in itself.
        screen->setIsNeedGetGameRelate(false);
        screen->playVideo_channel_playerType_entranceType(video(id), nullptr, 0, 0);
        push(screen);
        return screen;
    }

    // Reads the count button, the second of the two items on the right, where the first is the
    // menu. "(none)" stands for a missing button and so differs from a button whose title is
    // blank.
    static std::string countTitle(VideoPlayerViewController& screen)
    {
        const auto& items = screen.navigationItem()->rightBarButtonItems();
        if (items.size() != 2)
            return "(none)";
        auto button = std::dynamic_pointer_cast<UIButton>(items[1]->customView());
        return button ? button->titleForState(UIControlStateNormal).value_or("") : "(none)";
    }

    template<typename Cell>
    static std::shared_ptr<Cell> cellAt(VideoCommentListViewController& list, long row)
    {
        // Asks the data source directly, so the row need not be scrolled into view. A row with
        // another kind of cell gives null, which lets tests check the kind by the result alone.
        return std::dynamic_pointer_cast<Cell>(list.tableView_cellForRowAtIndexPath(*list.listView(), NSIndexPath(0, row)));
    }

    static std::string toast() { return ToastView::sharedInstance().hud() ? ToastView::sharedInstance().hud()->message() : ""; }

    // Waits until the pane has shown every answer it asked for: the video's
    // detail and coming back to the screen each refresh it again, by
    // scrolling the list to its pull distance first, so until nothing moves,
    // nothing refreshes and no request is left out. A refresh answered late
    // would make the bar's items anew under the finger.
    void settlePane(VideoCommentListViewController& pane)
    {
        PullTableView& list = *pane.listView();
        auto idle = [&] { return !list.isMoving() && !list.isRefreshing(); };
        // Settling can let an answer in that starts another refresh, so the list is looked at
        // again afterwards and the round repeated if it moves. The fatal check only leaves this
        // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        do {
            ASSERT_TRUE(runUntil(idle));
            settle();
        } while (!idle());
    }
};

TEST_F(VideoCommentPaneTest, RelatedVideosThenTheCommentsWhichTheBarCountsAndAWrittenOneJoins)
{
    // The topic's answer is held back so that the bar can be seen before any count is known.
    answerTopic(1001, 3, 3, true);
    auto screen = openScreen(1001);
    auto pane = screen->commentViewController();
    ASSERT_TRUE(pane);
    // Before any answer the count is a blank.
    EXPECT_EQ(countTitle(*screen), " ");
    portal().releaseHeldReply();
    // Comments and related videos come from separate requests and can arrive in either order. The
    // row numbers below need both.
    ASSERT_TRUE(runUntil([&] { return pane->commentsArray().size() == 3 && !pane->relativeViewController()->relativeVideoArray().empty(); }));
    EXPECT_EQ(pane->topicId(), "8100");
    EXPECT_EQ(countTitle(*screen), "3");

    // Related head, the grid, the comments head, then the three comments.
    UITableView& table = *pane->commentTableView();
    // One head, one grid row, one more head and three comments make six. The comments therefore
    // begin at row 3, and the loop below takes 3 off the row to get the number of the text.
    ASSERT_EQ(pane->tableView_numberOfRowsInSection(table, 0), 6);
    auto related = cellAt<HeadCell>(*pane, 0);
    ASSERT_TRUE(related);
    EXPECT_EQ(related->titleLabel()->text(), "相关视频");
    EXPECT_EQ(cellAt<HeadCell>(*pane, 2)->titleLabel()->text(), "热门评论");
    EXPECT_TRUE(cellAt<HeadCell>(*pane, 2)->moreView()->isHidden());
    for (long row = 3; row < 6; ++row)
        EXPECT_EQ(cellAt<CommentCell>(*pane, row)->commnetLabel()->text(), "评论" + std::to_string(row - 3));
    // The grid shows two rows of two, the first item 5 points in.
    auto grid = pane->relativeViewController();
    UITableView& gridTable = *grid->relativeTabView();
    ASSERT_EQ(grid->tableView_numberOfRowsInSection(gridTable, 0), 2);
    auto firstRow = std::dynamic_pointer_cast<GridViewRow>(grid->tableView_cellForRowAtIndexPath(gridTable, NSIndexPath(0, 0)));
    ASSERT_TRUE(firstRow);
    // Checked before front() is used, which needs a view to be there.
    ASSERT_FALSE(firstRow->contentView()->subviews().empty());
    EXPECT_DOUBLE_EQ(firstRow->contentView()->subviews().front()->frame().origin.x, 5);

    // A comment written on the screen shows first at once and counts.
    ASSERT_TRUE(driver.tap(screen->commentButton()));
    auto input = screen->sendCommentView();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->topicId(), "8100");
    auto field = input->variableHeightTextView()->textView()->internalTextView();
    // A message of blanks alone is not a comment: after sending it the list still has its three
    // entries.
    type(*field, "   ");
    input->variableHeightTextView()->sendMessage();
    driver.runUntilIdle();
    EXPECT_EQ(pane->commentsArray().size(), 3u);
    ASSERT_TRUE(driver.tap(screen->commentButton()));
    // The blanks around the text are cut off, so " 好看 " is stored as "好看".
    type(*field, " 好看 ");
    input->variableHeightTextView()->sendMessage();
    driver.runUntilIdle();
    // The list grows before the submit request has been waited for, so the new comment is put in
    // by the app itself and does not depend on the service's answer.
    ASSERT_EQ(pane->commentsArray().size(), 4u);
    EXPECT_EQ(pane->commentsArray()[0]->content, "好看");
    EXPECT_EQ(pane->commentsArray()[0]->nickname, "orvik手机用户");
    EXPECT_EQ(pane->tableView_numberOfRowsInSection(table, 0), 7);
    EXPECT_EQ(countTitle(*screen), "4");
    // Last of all, the comment must also have been sent and not just shown.
    ASSERT_TRUE(runUntil([&] { return !commentRequests("2/comment/submit").empty(); }));
}

TEST_F(VideoCommentPaneTest, TheCountItemOpensTheCommentListAndTheMenuGoesHome)
{
    answerTopic(1001, 0, 0);
    auto screen = openScreen(1001);
    auto pane = screen->commentViewController();
    ASSERT_TRUE(runUntil([&] { return pane->bGetCommentSucceed(); }));
    // Coming on screen and the video's detail can both refresh the pane, and each refresh may
    // renew the bar. The count item is tapped only after that has ended.
    ASSERT_NO_FATAL_FAILURE(settlePane(*pane));
    // After an answer without comments: the digit between blanks and the
    // status row in its empty look.
    EXPECT_EQ(countTitle(*screen), " 0 ");
    long rows = pane->tableView_numberOfRowsInSection(*pane->commentTableView(), 0);
    // The status row takes the place of the comments and is the last row, wherever the rows before
    // it end.
    auto status = cellAt<CommentErrorTableViewCell>(*pane, rows - 1);
    ASSERT_TRUE(status && status->statusView());
    EXPECT_EQ(status->statusView()->tipLabel()->text(), CommentErrorTableViewCell::noCommentsText);

    const auto& items = screen->navigationItem()->rightBarButtonItems();
    ASSERT_TRUE(driver.tap(items[1]->customView()));
    auto* list = dynamic_cast<CommentViewController*>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->commentId, "8100");
    // Counted before going back, so that the wait below sees a new request and not the ones from
    // opening the screen.
    size_t loads = commentRequests("2/topic/load").size();
    navigation->popViewControllerAnimated(false);
    driver.runUntilIdle();
    // Back from the list, the pane asks again.
    ASSERT_TRUE(runUntil([&] { return commentRequests("2/topic/load").size() > loads; }));
    ASSERT_NO_FATAL_FAILURE(settlePane(*pane));

    window->layoutIfNeeded();
    // Looks the item up anew for each tap, because a view kept from before a refresh may no longer
    // be the one in the bar.
    auto menu = [&] { return screen->navigationItem()->rightBarButtonItems()[0]->customView(); };
    ASSERT_TRUE(driver.tap(menu()));
    EXPECT_TRUE(screen->isMenuPoped());
    ASSERT_TRUE(driver.tap(menu()));
    EXPECT_FALSE(screen->isMenuPoped());
    ASSERT_TRUE(driver.tap(menu()));
    // The text is matched with its blanks, just as the menu has it. The menu was opened by a third
    // tap, after the first opened it and the second closed it.
    auto home = driver.findByText("  首页 ");
    ASSERT_TRUE(home);
    ASSERT_TRUE(driver.tap(home));
    // Home leaves the root controller alone on the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(VideoCommentPaneTest, CountTitles)
{
    struct Case {
        int32_t total;
        bool fetched;
        const char* title;
    };
    // Zero has two looks: a blank while no answer has come, and a digit between blanks once one
    // has. Counts such as 1 and 99 are written out, and 150 becomes "99+", which keeps the button
    // narrow.
    for (const auto& row : { Case { 0, false, " " }, Case { 0, true, " 0 " }, Case { 1, true, "1" }, Case { 99, true, "99" },
             Case { 150, true, "99+" } })
        EXPECT_EQ(VideoPlayerViewController::commentCountTitle(row.total, row.fetched), row.title) << row.total;
}

TEST_F(VideoCommentPaneTest, FavouriteTogglesWithItsToastAndStoresTheChannel)
{
    auto screen = std::make_shared<VideoPlayerViewController>();
    screen->setIsNeedGetGameRelate(false);
    auto channel = ModelBase::createWithJson<Column>(R"({"id": 77, "name": "精彩集锦"})");
    // Built here and not with openScreen, which passes no channel.
    screen->playVideo_channel_playerType_entranceType(video(1001), channel, 0, 0);
    push(screen);
    ASSERT_FALSE(screen->favoriteButton()->isHidden());
    ASSERT_TRUE(driver.tap(screen->favoriteButton()));
    // The stored state and the toast are checked after each tap, so a toast without the change
    // behind it would be noticed.
    EXPECT_TRUE(Video::isFavoriteForVideoID(1001));
    EXPECT_EQ(toast(), VideoPlayerViewController::favoriteAddedToast);
    ASSERT_TRUE(driver.tap(screen->favoriteButton()));
    EXPECT_FALSE(Video::isFavoriteForVideoID(1001));
    EXPECT_EQ(toast(), VideoPlayerViewController::favoriteRemovedToast);
}

TEST_F(VideoCommentPaneTest, ASharePausesThePlayingVideoUntilTheSheetIsCancelled)
{
    auto screen = openScreen(1001);
    auto control = screen->videoPlayerControl();
    // Setup turned playing by itself off, so the video is started here. The share can only pause
    // what is playing.
    control->playVideo(screen->video());
    ASSERT_TRUE(runUntil([&] { return control->isPlaying(); }, 30));
    ASSERT_TRUE(driver.tap(screen->shareButton()));
    EXPECT_TRUE(ShareActinSheetView::isShareViewShown());
    // The screen notes that the share made the pause. This note decides whether closing the sheet
    // starts the video again, and it is cleared once the sheet has gone.
    EXPECT_TRUE(screen->isPauseByShared());
    EXPECT_EQ(control->curPlayerState(), VideoPlayerController::Paused);
    auto sheet = driver.findByText("取消");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(driver.tap(sheet));
    driver.runUntilIdle();
    EXPECT_FALSE(screen->isPauseByShared());
    EXPECT_TRUE(runUntil([&] { return control->isPlaying(); }, 30));

    // Paused by the user, a share leaves it paused.
    control->pauseVideo();
    ASSERT_TRUE(driver.tap(screen->shareButton()));
    // The video was already paused, so the share has nothing to note, and cancelling must not
    // start it against the user's wish.
    EXPECT_FALSE(screen->isPauseByShared());
    ASSERT_TRUE(driver.tap(driver.findByText("取消")));
    driver.runUntilIdle();
    EXPECT_EQ(control->curPlayerState(), VideoPlayerController::Paused);
}

// A video opened by its id, as a link opens it, shares the address of the
// service it came from, which its detail does not name.
TEST_F(VideoCommentPaneTest, AVideoOpenedByIdSharesTheSourceItWasOpenedFrom)
{
    struct Case {
        int32_t sourceType;
        const char* source;
    };
    // Each source type stands for one service path. For example, a video opened with 7 must be
    // shared with "/cont/popgame/video/".
    for (const Case& each : { Case { 7, "/cont/popgame/video/" }, Case { 6, "/cont/strategy/video/" }, Case { 8, "/ops/video/" } }) {
        SCOPED_TRACE(each.sourceType);
        auto screen = std::make_shared<VideoPlayerViewController>();
        screen->playVideoWithVideoID_sourceType(1001, each.sourceType);
        push(screen);
        ASSERT_TRUE(runUntil([&] { return screen->video() != nullptr; }));
        // The detail that came back has no uri, so the shared path can't have been taken from it
        // and must come from the source type.
        ASSERT_TRUE(screen->video()->uri.empty());
        ASSERT_TRUE(driver.tap(screen->shareButton()));
        auto sheet = std::dynamic_pointer_cast<ShareActinSheetView>(driver.findWhere([](UIView& view) {
            return dynamic_cast<ShareActinSheetView*>(&view) != nullptr;
        }));
        ASSERT_TRUE(sheet);
        auto items = URL(sheet->shareUrl()).queryItems();
        // The path travels as the query item "s" of the shared address. It is compared after
        // parsing, so the encoding inside the address doesn't matter.
        auto source = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.first == "s"; });
        // The iterator is used on the next line, so a missing item has to end the test here.
        ASSERT_NE(source, items.end());
        EXPECT_EQ(source->second, each.source);
        // The sheet is closed and the screen popped before the next case, so that the search by
        // type can't find the sheet of the last one.
        ASSERT_TRUE(driver.tap(driver.findByText("取消")));
        navigation->popViewControllerAnimated(false);
        driver.runUntilIdle();
    }
}

// The comment list screen of one video: no related videos, no heads.
TEST_F(VideoCommentPaneTest, TheCommentScreenPagesStepsBackOnAFailureAndRefreshesAKnownTopicByPage)
{
    // 41 comments at 20 a page make three pages: 20, 20 and 1. After page 2 there must still be
    // more to load.
    answerTopic(1001, 20, 41);
    answerPage(2, 20, 41);
    auto screen = std::make_shared<VideoCommentViewController>();
    screen->setVideo(video(1001));
    push(screen);
    UITableView& table = *screen->listView();
    // No answer yet: no rows, the list's own page.
    EXPECT_EQ(screen->tableView_numberOfRowsInSection(table, 0), 0);
    screen->fetchComments();
    ASSERT_TRUE(runUntil([&] { return screen->commentsArray().size() == 20; }));
    EXPECT_EQ(screen->tableView_numberOfRowsInSection(table, 0), 20);
    EXPECT_FALSE(screen->listView()->loadMoreViewHidden());
    screen->pullTableViewDidTriggerLoadMore(*screen->listView());
    ASSERT_TRUE(runUntil([&] { return screen->commentsArray().size() == 40; }));
    EXPECT_EQ(screen->pageIndex(), 2);
    // 41 comments: a third page is left.
    EXPECT_FALSE(screen->listView()->loadMoreViewHidden());

    addCommentRoute("test.page3", "GET", "2/topic/comments", R"("query": {"topic_id": "8100", "page_no": "3"}, "fault": {"kind": "status", "status": 500}, "body": {})");
    screen->pullTableViewDidTriggerLoadMore(*screen->listView());
    // The page number was already 2 before the failed load, so it alone would prove nothing. The
    // failure flag shows that page 3 was tried and the number then stepped back, which lets the
    // next pull ask for page 3 again.
    ASSERT_TRUE(runUntil([&] { return screen->pageIndex() == 2 && screen->lastLoadFailed(); }));
    EXPECT_EQ(screen->commentsArray().size(), 40u);

    // A known topic refreshes by its first page, without a topic load.
    size_t topicLoads = commentRequests("2/topic/load").size();
    // The total drops from 41 to 40, so the wait for totalCount() == 40 can end only with the
    // answer to this refresh.
    answerPage(1, 20, 40);
    answerPage(2, 20, 40);
    screen->pullTableViewDidTriggerRefresh(*screen->listView());
    ASSERT_TRUE(runUntil([&] { return !commentRequests("2/topic/comments").empty() && screen->totalCount() == 40; }));
    screen->pullTableViewDidTriggerLoadMore(*screen->listView());
    // The refresh starts again at page 1, so loading more asks for page 2 and the list is back at
    // 40 comments, not 60.
    ASSERT_TRUE(runUntil([&] { return screen->pageIndex() == 2 && screen->commentsArray().size() == 40; }));
    // 40 comments: page 2 is the last.
    EXPECT_TRUE(screen->listView()->loadMoreViewHidden());
    // The count of topic loads has not moved since before the refresh, so the known topic id was
    // used again.
    EXPECT_EQ(commentRequests("2/topic/load").size(), topicLoads);
}

// Offers of the video's games: the row on top, once comments were answered.
TEST_F(VideoCommentPaneTest, GameOffersTakeTheFirstRowOnceTheCommentsHaveAnswered)
{
    answerTopic(1001, 0, 0);
    auto offer = std::make_shared<ActivityListModel>();
    offer->name = "星海远征";
    auto screen = std::make_shared<VideoCommentViewController>();
    screen->setVideo(video(1001));
    push(screen);
    UITableView& table = *screen->listView();
    screen->GameRelateRequestFinishedWithData({ offer });
    // Offers that come before the comments have answered show no row, and the list keeps its empty
    // page.
    EXPECT_EQ(screen->tableView_numberOfRowsInSection(table, 0), 0);

    screen->fetchComments();
    ASSERT_TRUE(runUntil([&] { return screen->bGetCommentSucceed(); }));
    screen->GameRelateRequestFinishedWithData({ offer });
    // The offer and the status row for no comments. The offers are handed in again after the
    // answer, so the test doesn't depend on the earlier ones being kept.
    ASSERT_EQ(screen->tableView_numberOfRowsInSection(table, 0), 2);
    EXPECT_TRUE(cellAt<MultiAdvertisementTableViewCell>(*screen, 0));
    EXPECT_DOUBLE_EQ(screen->tableView_heightForRowAtIndexPath(table, NSIndexPath(0, 0)), VideoCommentListViewController::adRowHeight);
    EXPECT_TRUE(cellAt<CommentErrorTableViewCell>(*screen, 1));
    // An empty answer takes the row away again.
    screen->GameRelateRequestFinishedWithData({});
    // With neither offers nor comments the status row goes as well, so the two rows become none.
    EXPECT_EQ(screen->tableView_numberOfRowsInSection(table, 0), 0);

    // On the video screen's pane the row leads, and the grid row is lower.
    auto player = openScreen(1001);
    auto pane = player->commentViewController();
    ASSERT_TRUE(runUntil([&] { return pane->bGetCommentSucceed() && !pane->relativeViewController()->relativeVideoArray().empty(); }));
    pane->GameRelateRequestFinishedWithData({ offer });
    UITableView& paneTable = *pane->commentTableView();
    EXPECT_TRUE(cellAt<MultiAdvertisementTableViewCell>(*pane, 0));
    EXPECT_TRUE(cellAt<HeadCell>(*pane, 1));
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The grid row is now the third, after the offer and the head. Its height grows with the
    // screen: 270 at a width of 320, and 316.40625 at 375.
    EXPECT_DOUBLE_EQ(pane->tableView_heightForRowAtIndexPath(paneTable, NSIndexPath(0, 2)), width / 320 * 270);
    // Offer, head, grid and head take rows 0 to 3, so the comments begin at 4. With none of them,
    // the status row stands there and makes five rows.
    EXPECT_EQ(pane->firstCommentRow(), 4);
    EXPECT_EQ(pane->tableView_numberOfRowsInSection(paneTable, 0), 5);
}

TEST_F(VideoCommentPaneTest, ASwipeToTheLeftOverThePaneOpensTheFullCommentList)
{
    answerTopic(1001, 3, 3);
    auto screen = openScreen(1001);
    auto pane = screen->commentViewController();
    // The full list is opened with the topic's id, so that must be known first. A refresh still
    // running would move the list under the finger.
    ASSERT_TRUE(runUntil([&] { return pane->topicId().has_value() && !pane->listView()->isRefreshing(); }));
    driver.runUntilIdle();
    CGRect area = pane->view()->convertRect_toView(pane->view()->bounds(), nullptr);
    CGFloat y = CGRectGetMidY(area);
    // The finger goes across at the pane's mid height, from 30 points inside the right edge to 30
    // points inside the left. The points are window coordinates, hence the conversion above.
    driver.drag(CGPointMake(CGRectGetMaxX(area) - 30, y), CGPointMake(area.origin.x + 30, y));
    driver.runUntilIdle();
    auto* list = dynamic_cast<CommentViewController*>(navigation->topViewController());
    ASSERT_TRUE(list);
    // The list must open on the topic the pane had loaded, not on the video's own id.
    EXPECT_EQ(list->commentId, "8100");
}
