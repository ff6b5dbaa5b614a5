#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class UIButton;
class UIWebView;

// The one row of the gift detail's text tabs: the content or the usage rule
// as HTML in a web view that does not scroll by itself, or, on the
// comments tab, a state button while the comments load, fail or are
// missing.
class GiftDetailTextContentCell : public UITableViewCell {
public:
    // The comment states the detail screen hands over.
    static constexpr long kCommentsLoaded = 0;
    static constexpr long kCommentsFailed = 1;
    static constexpr long kNoComments = 2;
    static constexpr long kCommentsLoading = 3;

    static std::shared_ptr<GiftDetailTextContentCell> loadFromXib();
    GiftDetailTextContentCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~GiftDetailTextContentCell() override;

    void loadHTMLTextContent(const std::string& html);
    void showCommentRequestState(long state);
    void showCommentsLoading() { showCommentRequestState(kCommentsLoading); }
    void showCommentsLoadedFail() { showCommentRequestState(kCommentsFailed); }
    void showNoComments() { showCommentRequestState(kNoComments); }

    void layoutSubviews() override;

    const std::shared_ptr<UIWebView>& detailWebView() const { return m_detailWebView; }
    const std::shared_ptr<UIButton>& commentsLoadingButton() const { return m_commentsLoadingButton; }

private:
    std::shared_ptr<UIWebView> m_detailWebView;
    std::shared_ptr<UIButton> m_commentsLoadingButton;
};
