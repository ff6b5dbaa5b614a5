/*
 * Static helpers for a strip of column names: they measure a name, build its tappable label and
 * give the bar's colours and hairline. The caller measures first and puts the width into the frame
 * it passes on; a tap later hands the label back to the caller, who reads the index from its tag.
 */
#include "UIHelper/ColumnBarItems.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

CGFloat ColumnBarItems::hairlineThickness()
{
    // At scale 2, half a point is exactly one device pixel.
    return UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1;
}

CGRect ColumnBarItems::hairlineFrame()
{
    CGFloat thickness = hairlineThickness();
    // With a thickness of 0.5 the line starts at y 34.5 and ends flush with the bar's bottom at
    // 35.
    return CGRectMake(0, kBarHeight - thickness, kBarWidth, thickness);
}

CGFloat ColumnBarItems::nameWidth(const std::string& name, CGFloat barHeight)
{
    return sizeWithFont_constrainedToSize(name, UIFont::systemFontOfSize(15), CGSizeMake(200, barHeight)).width;
}

UIColor ColumnBarItems::normalNameColor()
{
    return *colorWithHexString("5d5d5d");
}

UIColor ColumnBarItems::selectedNameColor()
{
    return *colorWithHexString("ff9308");
}

void ColumnBarItems::setUpNameLabel(UILabel& label, const std::string& name, long index, const CGRect& frame, std::function<void(UIView&)> tapped)
{
    label.setFrame(frame);
    label.setText(name);
    label.setTextAlignment(NSTextAlignment::Center);
    label.setTextColor(normalNameColor());
    label.setBackgroundColor(UIColor::clearColor());
    // A label ignores touches by default, so without this the recognizer below would not fire.
    label.setUserInteractionEnabled(true);
    label.setTag(kItemTagBase + index);
    label.addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([tapped = std::move(tapped)](UIGestureRecognizer& recognizer) {
        if (recognizer.view())
            tapped(*recognizer.view());
    }));
}

CGRect ColumnBarItems::widenedFrame(const CGRect& frame)
{
    // A label at x 100, 60 wide, becomes x 50, 160 wide.
    return CGRectMake(frame.origin.x - kSelectionMargin, frame.origin.y, frame.size.width + 2 * kSelectionMargin, frame.size.height);
}
