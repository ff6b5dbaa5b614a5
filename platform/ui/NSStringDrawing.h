#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIFont.h"

#include <string>

// The platform's string measuring and drawing, receiver first. Measuring goes
// through TextLayout (Pango); drawing goes into the current graphics context
// (UIGraphicsGetCurrentContext()) in its fill colour unless the attributes
// give one. The older "WithFont" forms answer sizes rounded up to whole
// points, as they did on the platform; the attribute forms answer exact
// sizes.

enum NSStringDrawingOptions : unsigned {
    NSStringDrawingTruncatesLastVisibleLine = 1 << 5,
    // Without this option the text is measured as a single line.
    NSStringDrawingUsesLineFragmentOrigin = 1 << 0,
    NSStringDrawingUsesFontLeading = 1 << 1,
};

// One line, no width limit.
CGSize sizeWithFont(const std::string& text, const UIFont& font);
CGSize sizeWithFont_forWidth_lineBreakMode(const std::string& text, const UIFont& font, CGFloat width, NSLineBreakMode mode);
CGSize sizeWithFont_constrainedToSize(const std::string& text, const UIFont& font, CGSize size);
CGSize sizeWithFont_constrainedToSize_lineBreakMode(const std::string& text, const UIFont& font, CGSize size, NSLineBreakMode mode);
CGSize sizeWithAttributes(const std::string& text, const TextAttributes& attributes);
CGRect boundingRectWithSize_options_attributes(const std::string& text, CGSize size, unsigned options, const TextAttributes& attributes);
CGRect boundingRectWithSize_options(const NSAttributedString& text, CGSize size, unsigned options);

CGSize drawAtPoint_withFont(const std::string& text, CGPoint point, const UIFont& font);
CGSize drawInRect_withFont(const std::string& text, const CGRect& rect, const UIFont& font);
CGSize drawInRect_withFont_lineBreakMode(const std::string& text, const CGRect& rect, const UIFont& font, NSLineBreakMode mode);
CGSize drawInRect_withFont_lineBreakMode_alignment(const std::string& text, const CGRect& rect, const UIFont& font,
    NSLineBreakMode mode, NSTextAlignment alignment);
void drawAtPoint_withAttributes(const std::string& text, CGPoint point, const TextAttributes& attributes);
void drawInRect_withAttributes(const std::string& text, const CGRect& rect, const TextAttributes& attributes);
void drawAtPoint(const NSAttributedString& text, CGPoint point);
void drawInRect(const NSAttributedString& text, const CGRect& rect);
