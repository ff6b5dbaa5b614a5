/*
 * Scrolls a text that is too wide for its box, using two labels that move together. setText
 * measures the text, and either widens both labels and starts the run or centres the first label
 * and hides the second. The measured width also sets the duration, so speed does not depend on
 * length. Font and colour go to both labels to keep the copies identical.
 */
#include "UIHelper/LampText.h"

#include "platform/ui/NSStringDrawing.h"

#include <cmath>

LampText::LampText(const CGRect& frame)
    : UIView(frame)
    , m_label1(std::make_shared<UILabel>())
    , m_label2(std::make_shared<UILabel>())
{
    awakeFromNib();
}

void LampText::awakeFromNib()
{
    setClipsToBounds(true);
    CGSize size = bounds().size;
    m_label1->setFrame(CGRectMake(0, 0, size.width, size.height));
    m_label2->setFrame(CGRectMake(size.width, 0, size.width, size.height));
    for (const auto& label : { m_label1, m_label2 }) {
        label->setBackgroundColor(UIColor::clearColor());
        addSubview(label);
    }
    // Must precede any measuring, since widthOfText reads the first label's font.
    setFont(UIFont::systemFontOfSize(18));
}

CGFloat LampText::widthOfText(const std::string& text) const
{
    return sizeWithFont(text, m_label1->font()).width;
}

bool LampText::willAnimationForText(const std::string& text) const
{
    return widthOfText(text) > bounds().size.width;
}

void LampText::setText(const std::string& text)
{
    m_text = text;
    m_label1->setText(text);
    m_label2->setText(text);
    CGFloat width = widthOfText(text);
    CGSize size = bounds().size;
    if (width > size.width) {
        CGRect first = m_label1->frame();
        first.size.width = width;
        m_label1->setFrame(first);
        // The copy keeps its old x for now; lampAnimation puts it right behind the first label.
        m_label2->setFrame(CGRectMake(m_label2->frame().origin.x, 0, width, size.height));
        // A text 400 points wide takes 400 * 0.025 = 10 seconds per pass.
        m_animationTime = static_cast<float>(width * kSecondsPerPoint);
        m_label2->setHidden(false);
        lampAnimation();
        return;
    }
    m_label1->setFrame(CGRectMake(0, 0, size.width, size.height));
    m_label1->setTextAlignment(NSTextAlignment::Center);
    m_label2->setHidden(true);
}

void LampText::setFont(const UIFont& font)
{
    m_font = font;
    m_label1->setFont(font);
    m_label2->setFont(font);
}

void LampText::setTextColor(const UIColor& color)
{
    m_textColor = color;
    m_label1->setTextColor(color);
    m_label2->setTextColor(color);
}

void LampText::setTextAlignment(NSTextAlignment alignment)
{
    m_textAlignment = alignment;
    m_label1->setTextAlignment(alignment);
    m_label2->setTextAlignment(alignment);
}

void LampText::startLampAnimation()
{
    // Restarts with the widths and duration left by the last setText, so a text must have been set
    // before.
    if (!willAnimationForText(m_label1->text()))
        return;
    setTextAlignment(NSTextAlignment::Left);
    lampAnimation();
}

// Each pass starts again from the text at the left edge and its copy right
// behind it, so the run goes on without a jump.
void LampText::lampAnimation()
{
    CGFloat width = m_label1->frame().size.width;
    auto placeAt = [](UILabel& label, CGFloat x) {
        CGRect frame = label.frame();
        frame.origin.x = x;
        label.setFrame(frame);
    };
    placeAt(*m_label1, 0);
    placeAt(*m_label2, width);
    // Frames set from here to the commit are the end of a pass: at width 400 the text goes from 0
    // to -400 and its copy from 400 to 0, which looks like the start again.
    UIView::beginAnimations_context(" testAnimation ", nullptr);
    UIView::setAnimationDuration(m_animationTime);
    UIView::setAnimationCurve(UIViewAnimationCurve::Linear);
    UIView::setAnimationRepeatAutoreverses(false);
    // Two to the power of 63 repeats, in practice endless.
    UIView::setAnimationRepeatCount(std::ldexp(1.0f, 63));
    placeAt(*m_label1, -width);
    placeAt(*m_label2, 0);
    UIView::commitAnimations();
}
