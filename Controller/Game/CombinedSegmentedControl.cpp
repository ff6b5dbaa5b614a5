/*
 * Draws a row of equal items and turns short touches into a selection. The setters store a value
 * and ask for a redraw; drawRect then works out the item width from the bounds and keeps it in
 * m_itemWidth. The touch methods divide by that same width to find the item, so a tap has an
 * effect only after a first draw with titles. Taps and code both go through setSelectedIndex,
 * which tells the delegate.
 */
#include "Controller/Game/CombinedSegmentedControl.h"

#include "foundation/Category/NSString+gameExtension.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"

#include <cmath>

namespace {

// In seconds. A touch held this long or longer selects nothing.
constexpr double kLongPress = 1;

UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

// Serves both as the normal colour set in the constructor and as the answer of colorFor for a
// state without an entry. It is built once, at first use.
const UIColor& titleFallback()
{
    static const UIColor colour = rgb(93, 93, 93);
    return colour;
}

const UIColor& subTitleFallback()
{
    static const UIColor colour = rgb(195, 195, 195);
    return colour;
}

void drawText(const std::string& text, const CGRect& rect, const UIFont& font, const UIColor& color, NSTextAlignment alignment)
{
    NSParagraphStyle style;
    style.alignment = alignment;
    style.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    style.numberOfLines = 1;
    drawInRect_withAttributes(text, rect, TextAttributes { .font = font, .foregroundColor = color, .paragraphStyle = style });
}

} // namespace

CombinedSegmentedControl::CombinedSegmentedControl(const CGRect& frame)
    : UIControl(frame)
    , m_textFont(UIFont::systemFontOfSize(15))
    , m_subTextFont(UIFont::systemFontOfSize(13))
    , m_borderColor(rgb(219, 218, 211))
{
    m_textColors = { { UIControlStateNormal, titleFallback() }, { UIControlStateSelected, rgb(255, 147, 8) } };
    // Both states start with the same colour, so selecting an item recolours its title alone until
    // setSubTextColor_forState gives another.
    m_subTextColors = { { UIControlStateNormal, subTitleFallback() }, { UIControlStateSelected, subTitleFallback() } };
    setBackgroundColor(UIColor::whiteColor());
}

void CombinedSegmentedControl::setTitles(Titles titles)
{
    m_titles = std::move(titles);
    setNeedsDisplay();
}

void CombinedSegmentedControl::setTextColor_forState(const UIColor& color, unsigned state)
{
    m_textColors[state] = color;
    setNeedsDisplay();
}

void CombinedSegmentedControl::setSubTextColor_forState(const UIColor& color, unsigned state)
{
    m_subTextColors[state] = color;
    setNeedsDisplay();
}

void CombinedSegmentedControl::setTextFont_subTextFont(const UIFont& textFont, const UIFont& subTextFont)
{
    m_textFont = textFont;
    m_subTextFont = subTextFont;
    setNeedsDisplay();
}

void CombinedSegmentedControl::setBorderColor(const UIColor& color)
{
    m_borderColor = color;
    setNeedsDisplay();
}

void CombinedSegmentedControl::setSelectedIndex(long index)
{
    // An index outside the items keeps the old selection, and the delegate is then told that kept
    // index, not the one passed in. With three titles and item 1 selected, 5 reports 1.
    if (index >= 0 && static_cast<size_t>(index) < m_titles.size())
        m_selectedIndex = index;
    if (auto listener = delegate())
        listener->segmentedControlSelected_atIndex(*this, m_selectedIndex);
    setNeedsDisplay();
}

UIColor CombinedSegmentedControl::colorFor(const std::map<unsigned, UIColor>& colors, unsigned state, const UIColor& fallback) const
{
    // The state is matched as a whole number, not bit by bit, so a combination of flags without
    // its own entry gets the fallback.
    auto found = colors.find(state);
    return found == colors.end() ? fallback : found->second;
}

CGRect CombinedSegmentedControl::rectForTextItemAtIndex_text_withItemWidth_inRect(long index, const std::string& text, double itemWidth,
    const CGRect& rect) const
{
    // The measured height centres the text: in a rectangle at y 0 with height 40, text 18 high
    // starts at y 11. Horizontally each item is followed by a gap of 0.5, so at width 100 item 2
    // starts at x 201.
    double textHeight = compatibleSizeWithFont_width_lineBreakMode(text, m_textFont, itemWidth, NSLineBreakMode::ByTruncatingTail).height;
    return CGRectMake(rect.origin.x + static_cast<double>(index) * (itemWidth + 0.5), (rect.origin.y + rect.size.height - textHeight) / 2,
        itemWidth, rect.size.height);
}

CGRect CombinedSegmentedControl::rectForSeparatorLineAtIndex_withItemWidth_inRect(long index, double itemWidth, const CGRect& rect) const
{
    double x = rect.origin.x + static_cast<double>(index + 1) * itemWidth + static_cast<double>(index) * 0.5;
    return CGRectMake(x, rect.origin.y, 0.5, rect.size.height);
}

void CombinedSegmentedControl::drawRect(const CGRect&)
{
    // The layout uses the bounds, not the rectangle passed in, so a partial redraw places
    // everything the same way.
    CGRect rect = bounds();
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context || rect.size.width <= 1 || m_titles.empty())
        return;
    auto count = static_cast<double>(m_titles.size());
    double line = UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1;
    // The separators are taken off before dividing: 301 points with three items and lines of 0.5
    // give (301 - 1) / 3 = 100 for each item. A very narrow control is held at 0 instead of going
    // negative.
    m_itemWidth = std::max(0.0, (rect.size.width - line * (count - 1)) / count);
    context->setStrokeColor(m_borderColor);
    context->setLineWidth(line);
    for (long index = 0; index + 1 < static_cast<long>(m_titles.size()); ++index) {
        CGRect separator = rectForSeparatorLineAtIndex_withItemWidth_inRect(index, m_itemWidth, rect);
        context->beginPath();
        context->moveToPoint(separator.origin.x, rect.origin.y);
        context->addLineToPoint(separator.origin.x, rect.origin.y + rect.size.height);
        context->strokePath();
    }
    // A stroke is centred on its path, so the outer half of the border falls outside the bounds.
    // Doubling the width leaves an inner edge as thick as the separators.
    context->setLineWidth(2 * line);
    context->strokeRect(rect);
    for (long index = 0; index < static_cast<long>(m_titles.size()); ++index)
        drawItem(index, rect);
}

void CombinedSegmentedControl::drawItem(long index, const CGRect& rect)
{
    const auto& item = m_titles[index];
    // An item without strings is left blank but keeps its place, so the items after it do not
    // shift.
    if (item.empty())
        return;
    unsigned state = index == m_selectedIndex ? UIControlStateSelected : UIControlStateNormal;
    UIColor titleColor = colorFor(m_textColors, state, titleFallback());
    CGRect textRect = rectForTextItemAtIndex_text_withItemWidth_inRect(index, item[0], m_itemWidth, rect);
    if (item.size() < 2 || item[1].empty()) {
        drawText(item[0], textRect, m_textFont, titleColor, NSTextAlignment::Center);
        return;
    }
    // With a sub-title the pair meets near the middle. At an item width of 100 the title ends
    // against x 54 of the item and the sub-title starts at 57.
    drawText(item[0], CGRectMake(textRect.origin.x, textRect.origin.y, m_itemWidth * 0.54, rect.size.height), m_textFont, titleColor,
        NSTextAlignment::Right);
    // Lowers the smaller text by half the difference in point size: 1 point for the default fonts
    // of 15 and 13.
    double subY = textRect.origin.y + (m_textFont.pointSize() - m_subTextFont.pointSize()) / 2;
    drawText(item[1], CGRectMake(textRect.origin.x + m_itemWidth * 0.54 + 3, subY, m_itemWidth * 0.46, rect.size.height), m_subTextFont,
        colorFor(m_subTextColors, state, subTitleFallback()), NSTextAlignment::Left);
}

bool CombinedSegmentedControl::beginTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent*)
{
    // Holds the start time while the finger is down; endTrackingWithTouch_withEvent replaces it
    // with the elapsed time.
    m_touchDuration = touch.timestamp();
    return true;
}

void CombinedSegmentedControl::endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent*)
{
    m_touchDuration = touch.timestamp() - m_touchDuration;
    // The width is 0 until the first draw, and this check also keeps the division below from
    // dividing by zero.
    if (m_touchDuration >= kLongPress || m_itemWidth <= 0)
        return;
    double x = touch.locationInView(this).x;
    // At an item width of 100, x 250 gives item 2. A lift slightly left of the control truncates
    // to item 0, while one past the last item is out of range and leaves the selection to
    // setSelectedIndex's check.
    setSelectedIndex(static_cast<long>(std::trunc(x / m_itemWidth)));
}
