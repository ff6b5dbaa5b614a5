/*
 * Paints one truncated line of text behind a small picture, both placed from the bottom edge of
 * the rectangle being drawn. A new title marks the view for redrawing.
 */
#include "Controller/Game/ClassifyTitleView.h"

#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIImage.h"

ClassifyTitleView::ClassifyTitleView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::clearColor());
}

void ClassifyTitleView::setTitle(std::string title)
{
    m_title = std::move(title);
    setNeedsDisplay();
}

void ClassifyTitleView::drawRect(const CGRect& rect)
{
    CGFloat height = rect.size.height;
    // At a height of 30 the mark spans y 12 to 19 and the text box 7.5 to 19.5. Without the
    // picture the text still draws in the same place.
    if (auto mark = UIImage::imageNamed("game_title_head_icon"))
        mark->drawInRect(CGRectMake(9.5, height - 18, 7, 7));
    NSParagraphStyle style;
    style.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    style.numberOfLines = 1;
    drawInRect_withAttributes(m_title, CGRectMake(20, height - 22.5, rect.size.width - 40, 12),
        TextAttributes { .font = UIFont::systemFontOfSize(12),
            .foregroundColor = UIColor::colorWithRed_green_blue_alpha(71 / 255.0, 71 / 255.0, 71 / 255.0, 1), .paragraphStyle = style });
}
