/*
 * Splits the bar's width into four equal columns and draws one centred caption near the bottom of
 * each.
 */
#include "Controller/Game/QGSecondView.h"

#include "platform/ui/NSStringDrawing.h"

QGSecondView::QGSecondView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::clearColor());
}

CGRect QGSecondView::captionRect(long index) const
{
    CGFloat width = bounds().size.width / 4;
    // In a bar 320 wide, caption 1 starts at x 80 and is 80 wide, its top 26 above the bottom
    // edge.
    return CGRectMake(static_cast<CGFloat>(index) * width, bounds().size.height - 26, width, 13);
}

void QGSecondView::drawRect(const CGRect&)
{
    UIColor::blackColor().setFill();
    for (long index = 0; index < 4; ++index) {
        drawInRect_withFont_lineBreakMode_alignment(kCaptions[index], captionRect(index), UIFont::systemFontOfSize(12),
            NSLineBreakMode::ByTruncatingTail, NSTextAlignment::Center);
    }
}
