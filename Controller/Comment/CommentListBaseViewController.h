#pragma once

#include "Controller/Comment/SendCommentDelegate.h"
#include "Model/Comment/Comment.h"
#include "UIHelper/PullTableView.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <vector>

class CommentInputOverlay;
class UIButton;

// What the two comment list screens share: the pull-to-refresh list of
// comment rows above a comment button, the empty and failed pages, the
// comment input laid over the screen, and a written comment shown at the
// top at once (the service confirms it later). The subclasses fetch the
// comments and make the input. Main thread.
class CommentListBaseViewController : public BaseUIViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public PullTableViewDelegate,
                                      public SendCommentDelegate {
public:
    static constexpr const char* pageName = "评论列表页";

    explicit CommentListBaseViewController(std::string nibName);
    ~CommentListBaseViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willRotateToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double duration) override;
    void navigationBackItemPressed() override;

    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UIButton>& commentButton() const { return m_commentButton; }
    const std::vector<std::shared_ptr<Comment>>& comments() const { return m_comments; }
    const std::shared_ptr<CommentInputOverlay>& sendCommentView() const { return m_sendCommentView; }
    bool isComment() const { return m_isComment; }
    bool lastLoadFailed() const { return m_lastLoadFailed; }

    // The table.
    bool respondsToSelector(std::string_view selector) const override;
    long tableView_numberOfRowsInSection(UITableView&, long) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return m_lastLoadFailed; }
    std::string tipMessage() override;

    // The comment input.
    void hideSendCommentView() override { m_isComment = false; }

protected:
    // Opens the input on the screen's topic, making it the first time.
    void openCommentInput(const std::optional<std::string>& topicId);
    virtual std::shared_ptr<CommentInputOverlay> makeCommentInput() = 0;
    // Lists a comment written here at the top, when the text holds any.
    std::shared_ptr<Comment> insertLocalComment(const std::string& typed);
    void setTitleText(const std::string& title);

    std::vector<std::shared_ptr<Comment>> m_comments;
    bool m_lastLoadFailed { false };
    bool m_isComment { false };

private:
    std::shared_ptr<PullTableView> m_tableView;
    std::shared_ptr<UIButton> m_commentButton;
    std::shared_ptr<CommentInputOverlay> m_sendCommentView;
};
