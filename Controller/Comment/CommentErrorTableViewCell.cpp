/*
 * Fills a table row with a status picture and text when there are no comments or loading failed.
 * showNoData and showLoadFail both go through showPage, which makes the status view on first use.
 * After a failure a clear button covers the whole row, and a tap on it is passed to the delegate.
 */
#include "Controller/Comment/CommentErrorTableViewCell.h"

#include "UIHelper/StatusView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

std::shared_ptr<CommentErrorTableViewCell> CommentErrorTableViewCell::loadFromXib()
{
    return std::make_shared<CommentErrorTableViewCell>();
}

CommentErrorTableViewCell::CommentErrorTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "CommentErrorTableViewCell")
{
    setFrame(CGRectMake(0, 0, 375, 200));
    contentView()->setFrame(bounds());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

StatusView& CommentErrorTableViewCell::shownStatusView()
{
    if (!m_statusView) {
        m_statusView = std::make_shared<StatusView>(contentView()->bounds());
        m_statusView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        contentView()->addSubview(m_statusView);
    }
    return *m_statusView;
}

void CommentErrorTableViewCell::showPage(const char* text)
{
    StatusView& status = shownStatusView();
    // The view may still be running from an earlier call, so it is stopped before its picture and
    // text change.
    status.stopLoading();
    status.setTipImages_withTipMessage({ UIImage::imageNamed("emptyOrFailState") }, text);
    status.startLoading();
}

void CommentErrorTableViewCell::showNoData()
{
    showPage(noCommentsText);
}

void CommentErrorTableViewCell::showLoadFail()
{
    // isFromRelativeVideo is read here, so it has to be set before this call.
    showPage(isFromRelativeVideo ? noRelatedVideosText : loadFailedText);
    if (!m_refreshButton) {
        m_refreshButton = UIButton::buttonWithType(UIButtonType::Custom);
        m_refreshButton->setBackgroundColor(UIColor::clearColor());
        m_refreshButton->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_refreshButton->addTarget_action_forControlEvents(this, [this](UIControl&) { refreshButtonPressed(); }, UIControlEventTouchUpInside);
    }
    // The frame is set on each call because the row may have been resized since. The button is
    // added after showPage has added the status view, so it lies on top and gets the taps.
    m_refreshButton->setFrame(contentView()->bounds());
    contentView()->addSubview(m_refreshButton);
}

void CommentErrorTableViewCell::refreshButtonPressed()
{
    // The delegate is held weakly; if it is gone, the tap does nothing.
    if (auto owner = delegate.lock())
        owner->refreshButtonClicked(*this);
}
