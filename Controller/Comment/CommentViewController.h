#pragma once

#include "Controller/Comment/CommentListBaseViewController.h"
#include "Controller/Comment/CommentService.h"

#include <memory>
#include <string>

// The comments of one comment-service topic whose id the opener knows
// (videos, PC games, picture groups), through a comment list service, with
// the comment input panel.
class CommentViewController : public CommentListBaseViewController, public CommentServiceDelegate {
public:
    static constexpr const char* kInterfaceFile = "CommentViewController";
    static constexpr const char* refreshKeyFormatHead = "Awzdkke_nway_vzpyaxj_yuzz_edl_";
    static constexpr const char* refreshKeyFormatTail = "-qajqldqsb";

    CommentViewController();
    ~CommentViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The topic to list; set by the opener.
    std::string commentId;
    std::string navTitle = "评论";
    // Kept for openers that know them; the list needs only the topic id.
    std::string topicTitle;
    std::string topicSourceId;

    const std::shared_ptr<CommentService>& commentService() const { return m_commentService; }
    std::string description() const { return pageName; }
    // The key under which the list's refresh time is kept.
    std::string refreshKey() const;

    void commentBtnClick();

    void getCommentDataSuccess(bool success) override;
    void pullTableViewDidTriggerRefresh(PullTableView&) override;
    void pullTableViewDidTriggerLoadMore(PullTableView&) override;
    void sendButtonClickedWithString(const std::string& text) override;

protected:
    std::shared_ptr<CommentInputOverlay> makeCommentInput() override;

private:
    void askForPage();

    std::shared_ptr<CommentService> m_commentService;
};
