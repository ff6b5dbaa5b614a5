/*
 * Holds a text and its look, measures it through TextLayout and draws it centred vertically.
 * Setters for text, font, line count and line breaking go through textChanged(), which also asks
 * the superview for layout; the others only ask for a redraw. Measuring and drawing share
 * paragraphStyle() and prefer the attributed string when there is one. Drawing first picks a font
 * with fontForDrawing(), then measures in that font to place the text.
 */
#include "platform/ui/UILabel.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

#include <algorithm>
#include <cmath>

namespace {

CGSize ceilSize(CGSize size)
{
    return { std::ceil(size.width), std::ceil(size.height) };
}

// The smallest step by which an adjusting label shrinks its font.
constexpr CGFloat kFontSizeStep = 0.5;

}

UILabel::UILabel()
    : UILabel(CGRectZero)
{
}

UILabel::UILabel(const CGRect& frame)
    : UIView(frame)
{
    setUserInteractionEnabled(false);
    setOpaque(false);
}

const std::string& UILabel::text() const
{
    return m_attributedText ? m_attributedText->string() : m_text;
}

void UILabel::setText(const std::string& text)
{
    // Copied before the reset below, since the argument may refer to the attributed string's own
    // text, as in setText(label.text()).
    m_text = text;
    m_attributedText.reset();
    textChanged();
}

void UILabel::setAttributedText(const std::optional<NSAttributedString>& text)
{
    m_attributedText = text;
    // Passing nothing empties the label; an earlier plain text does not come back.
    m_text = text ? text->string() : std::string();
    textChanged();
}

void UILabel::textChanged()
{
    setNeedsDisplay();
    if (superview())
        superview()->setNeedsLayout();
}

void UILabel::setFont(const UIFont& font)
{
    m_font = font;
    textChanged();
}

void UILabel::setTextColor(const UIColor& color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void UILabel::setHighlightedTextColor(const std::optional<UIColor>& color)
{
    m_highlightedTextColor = color;
    setNeedsDisplay();
}

void UILabel::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void UILabel::setEnabled(bool enabled)
{
    m_enabled = enabled;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(long lines)
{
    m_numberOfLines = std::max(0L, lines);
    textChanged();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode)
{
    m_lineBreakMode = mode;
    textChanged();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    // sizeThatFits() measures with the unshrunk m_font, so its answer does not depend on this and
    // the superview needs no new layout.
    m_adjustsFontSize = adjusts;
    setNeedsDisplay();
}

void UILabel::setMinimumScaleFactor(CGFloat factor)
{
    m_minimumScaleFactor = std::clamp(factor, 0.0, 1.0);
    setNeedsDisplay();
}

void UILabel::setShadowColor(const std::optional<UIColor>& color)
{
    m_textShadowColor = color;
    setNeedsDisplay();
}

void UILabel::setShadowOffset(CGSize offset)
{
    m_textShadowOffset = offset;
    setNeedsDisplay();
}

NSParagraphStyle UILabel::paragraphStyle(long numberOfLines) const
{
    NSParagraphStyle style;
    style.alignment = m_alignment;
    style.lineBreakMode = m_lineBreakMode;
    style.numberOfLines = numberOfLines;
    if (m_attributedText)
        return TextLayout::effectiveStyle(*m_attributedText, style);
    return style;
}

TextLayout::Metrics UILabel::measure(CGSize bounds, long numberOfLines, const UIFont& font) const
{
    NSParagraphStyle style = paragraphStyle(numberOfLines);
    if (m_attributedText)
        return TextLayout::measure(*m_attributedText, font, bounds, style);
    return TextLayout::measure(m_text, font, bounds, style);
}

CGSize UILabel::sizeThatFits(CGSize size) const
{
    if (text().empty())
        return CGSizeZero;
    // A one-line label is as wide as its text, whatever width is offered.
    CGFloat width = m_numberOfLines == 1 ? 0 : size.width;
    return ceilSize(measure({ width, 0 }, m_numberOfLines, m_font).size);
}

CGRect UILabel::textRectForBounds_limitedToNumberOfLines(const CGRect& bounds, long numberOfLines) const
{
    if (text().empty())
        return { bounds.origin, CGSizeZero };
    // Measures in the shrunk font, unlike sizeThatFits(), and keeps the origin of the bounds,
    // without the vertical centring that drawTextInRect() adds.
    return { bounds.origin, ceilSize(measure(bounds.size, numberOfLines, fontForDrawing()).size) };
}

bool UILabel::fits(CGSize bounds, const UIFont& font) const
{
    // A width of 0 sets no limit, so the text's full width comes back to be compared with the room
    // there is.
    if (m_numberOfLines == 1)
        return measure({ 0, 0 }, 1, font).size.width <= bounds.width;
    // Wraps at the real width with the height left open. The truncated check is needed because a
    // text cut at the line limit can be low enough and still not show in full.
    TextLayout::Metrics metrics = measure({ bounds.width, 0 }, m_numberOfLines, font);
    return metrics.size.height <= bounds.height && !metrics.truncated;
}

UIFont UILabel::fontForDrawing() const
{
    if (!m_adjustsFontSize || m_minimumScaleFactor <= 0 || text().empty())
        return m_font;
    CGSize area = bounds().size;
    if (fits(area, m_font))
        return m_font;
    CGFloat smallest = m_font.pointSize() * m_minimumScaleFactor;
    // With a 17 point font and a factor of 0.5 the floor is 8.5: the loop tries 16.5, 16 and so on
    // down to 9. If none fits, 8.5 is used without a test. A factor of 1 makes the floor 17, so
    // the loop does not run.
    for (CGFloat size = m_font.pointSize() - kFontSizeStep; size > smallest; size -= kFontSizeStep) {
        UIFont candidate = m_font.fontWithSize(size);
        if (fits(area, candidate))
            return candidate;
    }
    return m_font.fontWithSize(smallest);
}

void UILabel::drawRect(const CGRect& rect)
{
    drawTextInRect(rect);
}

void UILabel::drawTextInRect(const CGRect& rect)
{
    if (text().empty())
        return;
    UIFont font = fontForDrawing();
    NSParagraphStyle style = paragraphStyle(m_numberOfLines);
    CGSize textSize = measure(rect.size, m_numberOfLines, font).size;
    // Text 20 high in a rect 40 high starts 10 lower; text higher than the rect gets a negative
    // offset and sticks out equally above and below. The full rect size is kept so that alignment
    // has the whole width.
    CGRect placed { { rect.origin.x, rect.origin.y + (rect.size.height - textSize.height) / 2 }, rect.size };
    if (m_textShadowColor) {
        // Drawn first so that the text lies over it.
        CGRect shadow = CGRectOffset(placed, m_textShadowOffset.width, m_textShadowOffset.height);
        drawText(shadow, font, *m_textShadowColor, style);
    }
    const UIColor& color = m_highlighted && m_highlightedTextColor ? *m_highlightedTextColor : m_textColor;
    drawText(placed, font, color, style);
}

void UILabel::drawText(const CGRect& rect, const UIFont& font, const UIColor& color, const NSParagraphStyle& style)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    if (m_attributedText)
        TextLayout::draw(*context, *m_attributedText, font, color, rect, style);
    else
        TextLayout::draw(*context, m_text, font, color, rect, style);
}
