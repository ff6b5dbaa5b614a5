#pragma once

#include "Controller/Video/VideoCommentListViewController.h"

// One video's comments on a screen of their own: the optional row of game
// offers, then the comments, above a bar with the comment button. A
// refresh asks for the first page of a known topic, else loads the topic.
// Offers count only once comments have been answered. Main thread.
class VideoCommentViewController : public VideoCommentListViewController {
public:
    VideoCommentViewController();

    const std::shared_ptr<UIButton>& commentButton() const { return m_commentButton; }

    void loadView() override;
    void pullTableViewDidTriggerRefresh(PullTableView&) override;
    void GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<UIButton> m_commentButton;
};
