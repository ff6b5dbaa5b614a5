/*
 * Builds a text overlay with a background picture and a close button, sized for the screen's
 * width. The constructor lays out picture and button, setText() adds the label on first use, and a
 * tap on the button runs whatever block is set at that moment.
 */
#include "Controller/Strategy/TransparentWindowView.h"

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// Sizes are written for a screen 320 points wide. On one of 375 points the factor is about 1.17,
// so the button's 11-point title becomes about 12.9.
CGFloat scale()
{
    return UIScreen::mainScreen().bounds().size.width / 320;
}

} // namespace

TransparentWindowView::TransparentWindowView(const CGRect& frame)
    : UIView(frame)
{
    CGFloat s = scale();
    setBackgroundColor(UIColor::clearColor());
    m_bgImage = std::make_shared<UIImageView>(bounds());
    m_bgImage->setImage(UIImage::imageNamed("floatinlayer"));
    addSubview(m_bgImage);
    // The offsets from the bottom right corner are fixed while the size scales. At factor 1 the
    // button leaves 21 points to its right and 15 below.
    m_closeButton = std::make_shared<UIButton>(CGRectMake(frame.size.width - 60, frame.size.height - 37, 39 * s, 22 * s));
    m_closeButton->setBackgroundImage_forState(UIImage::imageNamed("closeFloatinlayer_btn_normal"), UIControlStateNormal);
    m_closeButton->setBackgroundImage_forState(UIImage::imageNamed("closeFloatinlayer_btn_pressed"), UIControlStateHighlighted);
    m_closeButton->setTitle_forState(std::string("关闭"), UIControlStateNormal);
    m_closeButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    m_closeButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(11 * s));
    m_closeButton->addTarget_action_forControlEvents(this, [this](UIControl&) {
        // The block is copied before it is called, so it may replace m_block1 while it runs. With
        // no block set, a tap does nothing.
        if (auto block = m_block1)
            block();
    }, UIControlEventTouchUpInside);
    addSubview(m_closeButton);
}

void TransparentWindowView::setText(const std::string& text)
{
    CGFloat s = scale();
    // The label exists only after the first text; until then label() returns null. Later calls
    // reuse it and change just font and text.
    if (!m_label) {
        m_label = std::make_shared<UILabel>(CGRectMake(15, 10 * s, bounds().size.width - 20, 60 * s));
        m_label->setBackgroundColor(UIColor::clearColor());
        m_label->setTextColor(UIColor::whiteColor());
        m_label->setTextAlignment(NSTextAlignment::Left);
        m_label->setNumberOfLines(0);
        addSubview(m_label);
    }
    m_label->setFont(UIFont::systemFontOfSize(13 * s));
    m_label->setText(text);
}

void TransparentWindowView::setIsBestStrategy(bool best)
{
    if (best == m_isBestStrategy)
        return;
    m_isBestStrategy = best;
    // This frame is narrower than the one from setText(): in a view 320 points wide the label
    // spans 25 to 300 instead of 15 to 315.
    if (m_label)
        m_label->setFrame(CGRectMake(25, 10, bounds().size.width - 45, 60 * scale()));
}
