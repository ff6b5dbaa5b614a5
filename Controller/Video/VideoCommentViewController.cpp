/*
 * Lays out a video's comments on their own screen and serves the rows to the table. The rows
 * follow from two facts, whether offers are held and whether comments are held, so the three table
 * methods must agree on them. A pull sends out requests, and the offers come back here.
 */
#include "Controller/Video/VideoCommentViewController.h"

#include "Controller/Comment/CommentBarView.h"
#include "platform/ui/UIButton.h"

#include <algorithm>

VideoCommentViewController::VideoCommentViewController() = default;

void VideoCommentViewController::loadView()
{
    VideoCommentListViewController::loadView();
    CGRect bounds = view()->bounds();
    CGRect list = listView()->frame();
    list.size.height = bounds.size.height - CommentBarView::kHeight;
    listView()->setFrame(list);
    auto bar = std::make_shared<CommentBarView>(bounds);
    view()->addSubview(bar);
    m_commentButton = bar->commentButton();
    m_commentButton->addTarget_action_forControlEvents(this, [this](UIControl&) { sendCommentButtonClicked(); }, UIControlEventTouchUpInside);
}

void VideoCommentViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    getGameRelateAdvertisement();
    // Set before the request goes out, since the reply replaces the list on page 1.
    setPageIndex(1);
    if (topicId())
        getCommentsRequest();
    else
        getTopicIdRequest();
}

void VideoCommentViewController::GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers)
{
    if (!bGetCommentSucceed())
        return;
    // An empty answer still goes through when offers are listed, so that the old row disappears.
    if (!offers.empty() || !advertisementDataArray().empty())
        replaceAdvertisements(offers);
}

long VideoCommentViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    long comments = static_cast<long>(commentsArray().size());
    if (!hasAdRow())
        return comments;
    // Five comments give 6 rows with offers; none gives 2, the offers and the status row.
    return 1 + std::max<long>(1, comments);
}

CGFloat VideoCommentViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    long first = hasAdRow() ? 1 : 0;
    if (indexPath.row() < first)
        return adRowHeight;
    if (commentsArray().empty())
        return statusRowHeight;
    // With the offers in row 0, row 3 shows comment 2.
    return commentRowHeight(static_cast<size_t>(indexPath.row() - first));
}

std::shared_ptr<UITableViewCell> VideoCommentViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    long first = hasAdRow() ? 1 : 0;
    if (indexPath.row() < first)
        return adCell(tableView);
    if (commentsArray().empty())
        return statusCell(tableView);
    return commentCell(tableView, static_cast<size_t>(indexPath.row() - first));
}
