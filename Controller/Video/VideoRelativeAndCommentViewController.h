#pragma once

#include "Controller/Video/VideoCommentListViewController.h"

class VideoRelativeViewController;

// The pane under the video player: the optional row of game offers, the
// related videos under their head (with "more" unless local ads are
// hidden), then the hot comments under theirs, or one status row while
// there are none. A pull refreshes the offers, the topic with its first
// page and, through the delegate, the related videos. Main thread.
class VideoRelativeAndCommentViewController : public VideoCommentListViewController {
public:
    static constexpr const char* relatedTitle = "相关视频";
    static constexpr const char* commentsTitle = "热门评论";
    static constexpr CGFloat headRowHeight = 40;

    VideoRelativeAndCommentViewController();
    ~VideoRelativeAndCommentViewController() override;

    // The related-videos grid, made on first use.
    const std::shared_ptr<VideoRelativeViewController>& relativeViewController();
    const std::shared_ptr<PullTableView>& commentTableView() const { return listView(); }
    // The row of the first comment (or of the status row).
    long firstCommentRow();

    void viewDidLoad() override;
    void pullTableViewDidTriggerRefresh(PullTableView&) override;
    void GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    enum class Row { Ad, RelatedHead, RelatedGrid, CommentsHead, Comment };
    Row rowKind(long row);
    bool hasRelatedVideos();
    std::shared_ptr<UITableViewCell> headCell(UITableView& tableView, Row kind);
    std::shared_ptr<UITableViewCell> gridCell(UITableView& tableView);

    std::shared_ptr<VideoRelativeViewController> m_relativeViewController;
};
