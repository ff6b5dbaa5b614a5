/*
 * Measures and draws strings by choosing a paragraph style and passing the work to TextLayout. The
 * functions taking a font build their style from the arguments, while those taking attributes
 * derive it from the paragraph style and the drawing options. Drawing goes to the current graphics
 * context, and without one nothing is drawn. Font-based sizes are rounded up to whole points;
 * attribute-based ones are returned as measured.
 */
#include "platform/ui/NSStringDrawing.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIGraphics.h"

#include <cmath>

namespace {

CGSize ceilSize(CGSize size)
{
    // Rounding up means a view given this size is not smaller than its text: 20.3 becomes 21.
    return { std::ceil(size.width), std::ceil(size.height) };
}

NSParagraphStyle singleLine()
{
    NSParagraphStyle style;
    style.numberOfLines = 1;
    style.lineBreakMode = NSLineBreakMode::ByClipping;
    return style;
}

// The line count stays at 0, no limit. Despite the name, `mode` may also be one of the clipping or
// truncating modes.
NSParagraphStyle wrapping(NSLineBreakMode mode, NSTextAlignment alignment = NSTextAlignment::Natural)
{
    NSParagraphStyle style;
    style.lineBreakMode = mode;
    style.alignment = alignment;
    return style;
}

NSParagraphStyle styleFor(const TextAttributes& attributes, unsigned options)
{
    NSParagraphStyle style = attributes.paragraphStyle.value_or(NSParagraphStyle {});
    // Without the line fragment option the text is one clipped line, whatever its paragraph style
    // asks for. With it, a truncating or clipping mode survives only if the truncation option is
    // set too; otherwise it turns into word wrapping. Character wrapping is kept either way.
    if (!(options & NSStringDrawingUsesLineFragmentOrigin)) {
        style.numberOfLines = 1;
        style.lineBreakMode = NSLineBreakMode::ByClipping;
    } else if (!(options & NSStringDrawingTruncatesLastVisibleLine) && style.lineBreakMode != NSLineBreakMode::ByCharWrapping) {
        style.lineBreakMode = NSLineBreakMode::ByWordWrapping;
    }
    return style;
}

// The font a text is laid out in when its attributes name none.
UIFont fontOf(const TextAttributes& attributes)
{
    return attributes.font.value_or(UIFont());
}

CGSize drawPlain(const std::string& text, const CGRect& rect, const UIFont& font, const NSParagraphStyle& style)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    TextLayout::Metrics metrics = TextLayout::measure(text, font, rect.size, style);
    // The size is measured and returned even when there is no context to draw in. The text takes
    // the context's fill colour.
    if (context)
        TextLayout::draw(*context, text, font, context->fillColor(), rect, style);
    return ceilSize(metrics.size);
}

}

CGSize sizeWithFont(const std::string& text, const UIFont& font)
{
    return ceilSize(TextLayout::measure(text, font, CGSizeZero, singleLine()).size);
}

CGSize sizeWithFont_forWidth_lineBreakMode(const std::string& text, const UIFont& font, CGFloat width, NSLineBreakMode mode)
{
    NSParagraphStyle style = wrapping(mode);
    // Only one line is measured, so `mode` decides how text wider than `width` is cut, not where
    // it continues.
    style.numberOfLines = 1;
    return ceilSize(TextLayout::measure(text, font, { width, 0 }, style).size);
}

CGSize sizeWithFont_constrainedToSize(const std::string& text, const UIFont& font, CGSize size)
{
    return sizeWithFont_constrainedToSize_lineBreakMode(text, font, size, NSLineBreakMode::ByWordWrapping);
}

CGSize sizeWithFont_constrainedToSize_lineBreakMode(const std::string& text, const UIFont& font, CGSize size, NSLineBreakMode mode)
{
    return ceilSize(TextLayout::measure(text, font, size, wrapping(mode)).size);
}

CGSize sizeWithAttributes(const std::string& text, const TextAttributes& attributes)
{
    // No options are passed, so this measures a single line, and unlike sizeWithFont it does not
    // round.
    return boundingRectWithSize_options_attributes(text, CGSizeZero, 0, attributes).size;
}

CGRect boundingRectWithSize_options_attributes(const std::string& text, CGSize size, unsigned options, const TextAttributes& attributes)
{
    NSAttributedString attributed(text, attributes);
    // Font and style are taken from `attributes` directly, since an empty text keeps no run to
    // carry them.
    return { CGPointZero, TextLayout::measure(attributed, fontOf(attributes), size, styleFor(attributes, options)).size };
}

CGRect boundingRectWithSize_options(const NSAttributedString& text, CGSize size, unsigned options)
{
    // One style serves the whole text, that of its first run. An empty text has no runs, so
    // front() must not be reached and default attributes stand in.
    TextAttributes first = text.runs().empty() ? TextAttributes {} : text.runs().front().attributes;
    return { CGPointZero, TextLayout::measure(text, UIFont(), size, styleFor(first, options)).size };
}

CGSize drawAtPoint_withFont(const std::string& text, CGPoint point, const UIFont& font)
{
    // Only the origin of this rectangle means anything; the single clipped line does not wrap to
    // its zero width.
    return drawPlain(text, { point, CGSizeZero }, font, singleLine());
}

CGSize drawInRect_withFont(const std::string& text, const CGRect& rect, const UIFont& font)
{
    return drawPlain(text, rect, font, wrapping(NSLineBreakMode::ByWordWrapping));
}

CGSize drawInRect_withFont_lineBreakMode(const std::string& text, const CGRect& rect, const UIFont& font, NSLineBreakMode mode)
{
    return drawPlain(text, rect, font, wrapping(mode));
}

CGSize drawInRect_withFont_lineBreakMode_alignment(const std::string& text, const CGRect& rect, const UIFont& font,
    NSLineBreakMode mode, NSTextAlignment alignment)
{
    return drawPlain(text, rect, font, wrapping(mode, alignment));
}

void drawAtPoint_withAttributes(const std::string& text, CGPoint point, const TextAttributes& attributes)
{
    drawAtPoint(NSAttributedString(text, attributes), point);
}

void drawInRect_withAttributes(const std::string& text, const CGRect& rect, const TextAttributes& attributes)
{
    drawInRect(NSAttributedString(text, attributes), rect);
}

void drawAtPoint(const NSAttributedString& text, CGPoint point)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    TextAttributes first = text.runs().empty() ? TextAttributes {} : text.runs().front().attributes;
    // The font and black are for runs that name none of their own. Options of 0 make it one
    // clipped line.
    TextLayout::draw(*context, text, UIFont(), UIColor::blackColor(), { point, CGSizeZero }, styleFor(first, 0));
}

void drawInRect(const NSAttributedString& text, const CGRect& rect)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    TextAttributes first = text.runs().empty() ? TextAttributes {} : text.runs().front().attributes;
    // Lines wrap within the rectangle. The truncation option is not passed, so a style that
    // truncates its tail is drawn word-wrapped instead.
    TextLayout::draw(*context, text, UIFont(), UIColor::blackColor(), rect, styleFor(first, NSStringDrawingUsesLineFragmentOrigin));
}
