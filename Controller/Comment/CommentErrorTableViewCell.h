#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class CommentErrorTableViewCell;
class StatusView;
class UIButton;

class CommentErrorTableViewCellDelegate {
public:
    virtual ~CommentErrorTableViewCellDelegate() = default;
    // The failed page was tapped.
    virtual void refreshButtonClicked(CommentErrorTableViewCell&) { }
};

// The row a comment list (or a related-videos list) shows while it has
// nothing: its empty page, or its failed page that retries on a tap.
class CommentErrorTableViewCell : public UITableViewCell {
public:
    static constexpr const char* noCommentsText = "暂时还没有评论哦~快来抢沙发~";
    static constexpr const char* loadFailedText = "加载失败，点击这里重新试试";
    static constexpr const char* noRelatedVideosText = "暂时没有相关视频哦~";

    static std::shared_ptr<CommentErrorTableViewCell> loadFromXib();
    CommentErrorTableViewCell();

    void showNoData();
    void showLoadFail();
    void refreshButtonPressed();

    bool isFromRelativeVideo = false;
    std::weak_ptr<CommentErrorTableViewCellDelegate> delegate;

    const std::shared_ptr<StatusView>& statusView() const { return m_statusView; }
    const std::shared_ptr<UIButton>& refreshButton() const { return m_refreshButton; }

private:
    StatusView& shownStatusView();
    void showPage(const char* text);

    std::shared_ptr<StatusView> m_statusView;
    std::shared_ptr<UIButton> m_refreshButton;
};
