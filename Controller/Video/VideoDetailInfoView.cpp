/*
 * Builds a fixed-size dark panel of three stacked labels in a scroll view, with a close button
 * above it. The constructor sets the widths and provisional positions; fitTitle then has to run
 * after the title's text is set, because the lower labels move with the title's height. The
 * description's height is left to the caller.
 */
#include "Controller/Video/VideoDetailInfoView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kInset = 10;
constexpr CGFloat kCloseSide = 30;
constexpr CGFloat kTitleLineHeight = 20;
constexpr CGFloat kAuthorHeight = 18;
constexpr CGFloat kInfoGap = 4;

std::shared_ptr<UILabel> detailLabel(const CGRect& frame, CGFloat fontSize, const UIColor& color)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

} // namespace

VideoDetailInfoView::VideoDetailInfoView()
    : UIView(CGRectMake(0, 0, kWidth, kHeight))
{
    setBackgroundColor(UIColor(0, 0, 0, 0.8));
    setCornerRadius(5);
    setClipsToBounds(true);
    CGFloat inner = kWidth - 2 * kInset;
    m_scrollView = std::make_shared<UIScrollView>(CGRectMake(kInset, kInset, inner, kHeight - 2 * kInset));
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    // The title is 200 - 30 = 170 points wide, which keeps its lines clear of the close button.
    m_titleLabel = detailLabel(CGRectMake(0, 0, inner - kCloseSide, kTitleLineHeight), 14, UIColor::whiteColor());
    m_titleLabel->setNumberOfLines(0);
    m_authorLabel = detailLabel(CGRectMake(0, kTitleLineHeight, inner, kAuthorHeight), 11, UIColor(0.7, 0.7, 0.7, 1));
    m_infoLabel = detailLabel(CGRectMake(0, kTitleLineHeight + kAuthorHeight + kInfoGap, inner, 0), 12, UIColor::whiteColor());
    m_infoLabel->setNumberOfLines(0);
    for (const auto& label : { m_titleLabel, m_authorLabel, m_infoLabel })
        m_scrollView->addSubview(label);
    addSubview(m_scrollView);
    m_closeButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_closeButton->setFrame(CGRectMake(kWidth - kCloseSide, 0, kCloseSide, kCloseSide));
    m_closeButton->setTitle_forState("×", UIControlStateNormal);
    m_closeButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    // Added after the scroll view, which it overlaps, so that it lies on top and gets the taps.
    addSubview(m_closeButton);
}

void VideoDetailInfoView::fitTitle()
{
    CGRect title = m_titleLabel->frame();
    // Rounding up keeps the last line whole, and an empty title still takes one line. A text 33.4
    // points high gives 34, so the author starts at 34 and the description at 34 + 18 + 4 = 56.
    title.size.height = std::max(kTitleLineHeight, std::ceil(m_titleLabel->sizeThatFits(CGSizeMake(title.size.width, 0)).height));
    m_titleLabel->setFrame(title);
    CGRect author = m_authorLabel->frame();
    author.origin.y = CGRectGetMaxY(title);
    m_authorLabel->setFrame(author);
    CGRect info = m_infoLabel->frame();
    info.origin.y = CGRectGetMaxY(author) + kInfoGap;
    m_infoLabel->setFrame(info);
}
