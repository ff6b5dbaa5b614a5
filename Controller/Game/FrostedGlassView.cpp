/*
 * Draws a single centred line of text itself in drawRect, over a 90 percent white background, and
 * cuts a title that is too long with an ellipsis.
 */
#include "Controller/Game/FrostedGlassView.h"

#include "platform/ui/NSStringDrawing.h"

FrostedGlassView::FrostedGlassView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::colorWithWhite_alpha(1, 0.9));
}

void FrostedGlassView::drawRect(const CGRect& rect)
{
    NSParagraphStyle style;
    style.alignment = NSTextAlignment::Center;
    style.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    style.numberOfLines = 1;
    TextAttributes attributes { .font = UIFont::systemFontOfSize(12),
        .foregroundColor = UIColor::colorWithRed_green_blue_alpha(72 / 255.0, 66 / 255.0, 60 / 255.0, 1), .paragraphStyle = style };
    // Only the top is inset, by 4 points, which places the 12-point line near the middle of a
    // 20-point strip.
    drawInRect_withAttributes(m_title, CGRectMake(0, 4, rect.size.width, rect.size.height), attributes);
}
