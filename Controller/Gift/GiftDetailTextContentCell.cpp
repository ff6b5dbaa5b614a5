/*
 * One table cell with two faces: a web view for HTML text and a button that reports how the
 * loading of comments stands. Both fill the content view, and each of the two show methods reveals
 * one and hides the other, so a reused cell needs no reset between them. No action is attached to
 * the button here; the owner has to add the one for a retry.
 */
#include "Controller/Gift/GiftDetailTextContentCell.h"

#include "foundation/Category/UIWebView+Extension.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/UIWebView.h"

std::shared_ptr<GiftDetailTextContentCell> GiftDetailTextContentCell::loadFromXib()
{
    return std::make_shared<GiftDetailTextContentCell>(UITableViewCellStyle::Default, "GiftDetailTextContentCell");
}

GiftDetailTextContentCell::GiftDetailTextContentCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::colorWithWhite_alpha(245 / 255.0, 1));
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The height of 44 is only a start value; layoutSubviews replaces it.
    m_detailWebView = std::make_shared<UIWebView>(CGRectMake(0, 0, width, 44));
    m_detailWebView->setBackgroundColor(UIColor::clearColor());
    makeBodyBackgoundTransparent(*m_detailWebView);
    // Drags then move the surrounding table. Text taller than the cell is cut off, so the row has
    // to be made high enough for it.
    m_detailWebView->scrollView()->setScrollEnabled(false);
    // The text is the server's HTML: it is shown, never run.
    m_detailWebView->setPageScriptsEnabled(false);
    m_commentsLoadingButton = std::make_shared<UIButton>(CGRectMake(0, 0, width, 44));
    m_commentsLoadingButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_commentsLoadingButton->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.47, 1), UIControlStateNormal);
    // The button is disabled in two of its three states but should still read as ordinary text,
    // hence the same colour.
    m_commentsLoadingButton->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.47, 1), UIControlStateDisabled);
    m_commentsLoadingButton->setHidden(true);
    contentView()->addSubview(m_detailWebView);
    contentView()->addSubview(m_commentsLoadingButton);
}

// The web view is shared and may outlive the cell, so its delegate is cleared here.
GiftDetailTextContentCell::~GiftDetailTextContentCell()
{
    m_detailWebView->setDelegate({});
}

void GiftDetailTextContentCell::layoutSubviews()
{
    // The base class goes first because it sizes the content view, whose bounds are used next.
    UITableViewCell::layoutSubviews();
    m_detailWebView->setFrame(contentView()->bounds());
    m_commentsLoadingButton->setFrame(contentView()->bounds());
}

void GiftDetailTextContentCell::loadHTMLTextContent(const std::string& html)
{
    m_commentsLoadingButton->setHidden(true);
    m_detailWebView->setHidden(false);
    m_detailWebView->loadHTMLString_baseURL(html, URL());
}

// Each title is set for the state that the button is in afterwards: disabled while loading or when
// there are no comments, normal after a failure, the one case that accepts a tap. An unknown state
// shows the button with its previous title.
void GiftDetailTextContentCell::showCommentRequestState(long state)
{
    m_commentsLoadingButton->setHidden(false);
    m_detailWebView->setHidden(true);
    switch (state) {
    case kCommentsLoading:
        m_commentsLoadingButton->setTitle_forState("内容获取中...", UIControlStateDisabled);
        m_commentsLoadingButton->setEnabled(false);
        break;
    case kNoComments:
        m_commentsLoadingButton->setTitle_forState("暂时还没有评论~快来抢沙发~", UIControlStateDisabled);
        m_commentsLoadingButton->setEnabled(false);
        break;
    case kCommentsFailed:
        m_commentsLoadingButton->setTitle_forState("加载失败，点击这里重新试试", UIControlStateNormal);
        m_commentsLoadingButton->setEnabled(true);
        break;
    default:
        break;
    }
}
