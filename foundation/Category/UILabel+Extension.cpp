/*
 * Fits a label's frame to the height of its text, and builds plain single-style labels. The three
 * alignment functions measure through one helper and then change the frame, not the text.
 */
#include "foundation/Category/UILabel+Extension.h"

#include "foundation/Category/NSString+Extension.h"
#include "platform/ui/UILabel.h"

#include <algorithm>

namespace {

// Far taller than ordinary label text, so that the width and the line limit decide the measured
// height.
constexpr CGFloat kMeasuringHeight = 333333;

CGFloat textHeight(const UILabel& label)
{
    return heightForString_Size_Font_Lines(label.text(), { label.frame().size.width, kMeasuringHeight }, label.font(), label.numberOfLines()).size.height;
}

}

void verticalAlignmentCerter(UILabel& label)
{
    CGRect frame = label.frame();
    frame.size.height = textHeight(label);
    label.setFrame(frame);
}

void verticalAlignmentTop(UILabel& label)
{
    CGRect frame = label.frame();
    // Shrinks but never grows the frame; the top edge stays put.
    frame.size.height = std::min(textHeight(label), frame.size.height);
    label.setFrame(frame);
}

void verticalAlignmentBottom(UILabel& label)
{
    CGRect frame = label.frame();
    CGFloat text = textHeight(label);
    if (text >= frame.size.height)
        return;
    // The bottom edge stays put: y 10, height 40 and text 16 give y 34 and height 16, still ending
    // at 50.
    frame.origin.y += frame.size.height - text;
    frame.size.height = text;
    label.setFrame(frame);
}

std::shared_ptr<UILabel> rowLabel(const CGRect& frame, CGFloat fontSize, const UIColor& colour)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(colour);
    label->setBackgroundColor(UIColor::clearColor());
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    return label;
}
