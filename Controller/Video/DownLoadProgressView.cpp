/*
 * Draws a progress from 0 to 1 with two bars on one strip: a full-width done bar, and on top of it
 * a remainder bar that setProgress shortens from the left to uncover it. The mask is switched both
 * by setProgress and by its own setter, so the later call wins.
 */
#include "Controller/Video/DownLoadProgressView.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UILabel.h"

#include <cmath>
#include <string>

namespace {

// The tolerance for meeting 0 and 1, which a computed float may miss by a rounding error.
constexpr float nearlyNothing = 0.00001f;

} // namespace

DownLoadProgressView::DownLoadProgressView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::clearColor());
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
    CGSize size = frame.size;
    m_mask = std::make_shared<UIView>(bounds());
    m_mask->setBackgroundColor(UIColor(0, 0, 0, 0.7));
    m_mask->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(m_mask);
    m_doneBar = std::make_shared<UIView>(CGRectMake(0, size.height - 2, size.width, 2));
    m_doneBar->setBackgroundColor(colorWithHexString("#ffb108").value_or(UIColor::orangeColor()));
    m_doneBar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    addSubview(m_doneBar);
    m_remainderBar = std::make_shared<UIView>(CGRectMake(0, size.height - 2, size.width, 2));
    m_remainderBar->setBackgroundColor(colorWithHexString("#a5a4a4").value_or(UIColor::grayColor()));
    // No flexible width here: setProgress works out the left edge and width.
    m_remainderBar->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    addSubview(m_remainderBar);
    m_percentLabel = std::make_shared<UILabel>(CGRectMake(0, (size.height - 40) / 2, size.width, 40));
    m_percentLabel->setTextAlignment(NSTextAlignment::Center);
    m_percentLabel->setTextColor(UIColor::whiteColor());
    m_percentLabel->setFont(UIFont::systemFontOfSize(19));
    m_percentLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    addSubview(m_percentLabel);
}

void DownLoadProgressView::setProgress(float progress)
{
    m_progress = progress;
    // Near 1 the whole overlay goes, and a lower value brings it back. Near 0 it stays, but
    // without mask and bars.
    setHidden(std::fabs(progress - 1) <= nearlyNothing);
    bool nothing = std::fabs(progress) <= nearlyNothing;
    m_mask->setHidden(nothing);
    m_doneBar->setHidden(nothing);
    m_remainderBar->setHidden(nothing);
    // The cast cuts the fraction off, so 0.999 reads 99%.
    m_percentLabel->setText(std::to_string(static_cast<int>(progress * 100)) + "%");
    CGFloat width = bounds().size.width;
    // At 0.25 and a width of 146 the remainder starts at 36.5 and is 109.5 wide.
    m_remainderBar->setFrame(CGRectMake(progress * width, bounds().size.height - 2, (1 - progress) * width, 2));
}

void DownLoadProgressView::setPercentLabelHidden(bool hidden)
{
    m_percentLabel->setHidden(hidden);
}

void DownLoadProgressView::setDownloadMaskHidden(bool hidden)
{
    m_mask->setHidden(hidden);
}
